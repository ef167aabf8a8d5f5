/*
 * Stands in for the match's service and chat when a picture is made: map_shot and match_shot hand
 * one object to MatchContext for both interfaces. It has no fields, so whatever is set, sent or
 * said is dropped and each question has a fixed answer.
 */
#pragma once
// A match service and chat that do nothing: a lone player's match with no one to talk to.
#include "game/match/context.h"

namespace cf::pictures {

class NoService final : public MatchService, public MatchChat {
 public:
  void self_set(std::string_view, const Value&) override {}
  std::string self_name() const override { return {}; }
  PlayerId self_id() const override { return {}; }
  // With other_count() at 0, the lone player is the master.
  bool self_is_master() const override { return true; }
  Value other_get(PlayerId, std::string_view) const override { return {}; }
  int other_count() const override { return 0; }
  void instance_sync(Instance&, SyncKind) override {}
  // Stays 0 even after statistic_set, which stores nothing.
  double statistic_get(std::string_view) const override { return 0; }
  void statistic_set(std::string_view, double) override {}
  void p2p_send(PlayerId, int) override {}
  void set_p2p_script(ScriptId) override {}
  void logout() override {}
  bool connected() const override { return true; }
  void chat(std::string_view, Colour) override {}
  void chat_toggle(bool) override {}
  void chat_set_font(FontId) override {}
  void chat_colors(Colour, Colour, double) override {}
  void chat_bind_pos(double, double, double, double) override {}
  void show_message(std::string_view) override {}
  void show_set_position(double, double, double, double) override {}
};

}  // namespace cf::pictures
