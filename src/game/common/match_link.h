#pragma once
// What the match asks of the service client and of the chat. The game plugs the real client in;
// the match sees only these few operations.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/colour.h"
#include "platform/base/ids.h"
#include "platform/base/value.h"
#include "service/wire/player_id.h"

namespace cf {

class Instance;

enum class SyncKind : std::uint8_t { Onetime = 1, Extended = 3, Full = 7 };

class MatchService {
 public:
  virtual ~MatchService() = default;
  virtual void self_set(std::string_view name, const Value& value) = 0;
  virtual std::string self_name() const = 0;
  virtual PlayerId self_id() const = 0;
  virtual bool self_is_master() const = 0;
  // A variable of another player; 0 when the player or the variable is not held.
  virtual Value other_get(PlayerId player, std::string_view name) const = 0;
  virtual int other_count() const = 0;
  // Sends the instance's kind, position, speed and direction; an extended one ends everywhere
  // when any copy ends.
  virtual void instance_sync(Instance& inst, SyncKind kind) = 0;
  virtual double statistic_get(std::string_view name) const = 0;
  virtual void statistic_set(std::string_view name, double value) = 0;
  virtual void p2p_send(PlayerId to, int message) = 0;
  // The script that peer-to-peer messages run with (message id, sender id as text).
  virtual void set_p2p_script(ScriptId script) = 0;
  virtual void logout() = 0;
  // Whether the connection to the service is up.
  virtual bool connected() const = 0;
};

class MatchChat {
 public:
  virtual ~MatchChat() = default;
  virtual void chat(std::string_view text, Colour colour) = 0;
  virtual void chat_toggle(bool shown) = 0;
  virtual void chat_set_font(FontId font) = 0;
  virtual void chat_colors(Colour text, Colour back, double back_alpha) = 0;
  virtual void chat_bind_pos(double x1, double y1, double x2, double y2) = 0;
  // The client's message toast.
  virtual void show_message(std::string_view text) = 0;
  // The area in the room that the client's windows and toast are laid out in.
  virtual void show_set_position(double x1, double y1, double x2, double y2) = 0;
};

}  // namespace cf
