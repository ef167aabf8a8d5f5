#pragma once
// The match's services over the real service client. The match's kinds need it when they are
// registered, before the client exists, so it is pointed at the client once that is made.
#include "game/common/match_link.h"
#include "service/client.h"

namespace cf::match {

class ClientLink final : public MatchService {
 public:
  void bind(service::Client& client) { client_ = &client; }

  void self_set(std::string_view name, const Value& value) override;
  std::string self_name() const override { return client_->self.orv_self_name(); }
  PlayerId self_id() const override { return client_->self.orv_self_playerid(); }
  bool self_is_master() const override { return client_->self.orv_self_ismaster(); }
  Value other_get(PlayerId player, std::string_view name) const override;
  int other_count() const override { return client_->others.orv_other_count(); }
  void instance_sync(Instance& inst, SyncKind kind) override;
  double statistic_get(std::string_view name) const override;
  void statistic_set(std::string_view name, double value) override;
  void p2p_send(PlayerId to, int message) override { client_->p2p.orv_p2p_send(message, to); }
  void set_p2p_script(ScriptId script) override;
  void logout() override { client_->login.orv_logout(); }
  bool connected() const override { return client_->login.orv_info_isconnected(); }

 private:
  service::Client* client_ = nullptr;
};

}  // namespace cf::match
