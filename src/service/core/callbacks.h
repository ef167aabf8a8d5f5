#pragma once
// The game's callbacks, kept as script numbers (-1 none) and run only when they name a script.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/ids.h"
#include "platform/base/value.h"
#include "service/core/errors.h"
#include "service/core/host.h"

namespace cf::service {

enum class Callback : std::uint8_t {
  chat_receive,
  chat_verify,
  kick,
  connection_lost,
  draw_chat,
  login,
  logout,
  p2p,
  room_id,
  session_change,
  vs_end,
  vs_begin,
  data_update_result,
  auth_token,
};
inline constexpr std::size_t kCallbackCount = 14;

// A result script: a script number, or the built-in windows.
inline constexpr int kBuiltinWindowCallback = -5;

class Callbacks final {
 public:
  Callbacks(Host& host, Errors& errors) : host_(host), errors_(errors) {}

  // The registration operations: a text or a number that names no script is refused.
  void set(Callback slot, const Value& script);
  void orv_script_set_chat_receive(const Value& s) { set(Callback::chat_receive, s); }
  void orv_script_set_chat_verify(const Value& s) { set(Callback::chat_verify, s); }
  void orv_script_set_kick(const Value& s) { set(Callback::kick, s); }
  void orv_script_set_connection_lost(const Value& s) { set(Callback::connection_lost, s); }
  void orv_script_set_drawchat(const Value& s) { set(Callback::draw_chat, s); }
  void orv_script_set_login(const Value& s) { set(Callback::login, s); }
  void orv_script_set_logout(const Value& s) { set(Callback::logout, s); }
  void orv_script_set_p2p(const Value& s) { set(Callback::p2p, s); }
  void orv_script_set_roomid(const Value& s) { set(Callback::room_id, s); }
  void orv_script_set_session_change(const Value& s) { set(Callback::session_change, s); }
  void orv_script_set_vs_end(const Value& s) { set(Callback::vs_end, s); }
  void orv_script_set_vs_begin(const Value& s) { set(Callback::vs_begin, s); }
  void orv_script_set_data_update_result(const Value& s) { set(Callback::data_update_result, s); }
  void orv_script_set_authentication_token_received(const Value& s) {
    set(Callback::auth_token, s);
  }

  int get(Callback slot) const { return slots_[static_cast<std::size_t>(slot)]; }
  bool names_script(int script) const;
  bool is_set(Callback slot) const { return names_script(get(slot)); }
  // Runs the callback when it names a script; nothing otherwise.
  Value run(Callback slot, const std::vector<Value>& args = {});
  // Runs any script number when it names a script.
  Value run_script(int script, const std::vector<Value>& args = {});

 private:
  Host& host_;
  Errors& errors_;
  std::array<int, kCallbackCount> slots_ = [] {
    std::array<int, kCallbackCount> a{};
    a.fill(-1);
    return a;
  }();
};

}  // namespace cf::service
