#pragma once
// The windows' view of the service client: its errors, scripts, login, registration, own player
// and chat messages; and of its lists and updates.
#include "service/client.h"
#include "ui/windows/list_source.h"
#include "ui/windows/service_port.h"
#include "ui/windows/update_operations.h"

namespace cf::windows {

class ClientPort final : public ServicePort {
 public:
  ClientPort(service::Client& client, service::Host& host) : client_(client), host_(host) {}

  std::int64_t millis() const override { return host_.millis(); }
  int frame_rate() const override { return host_.frame_rate(); }
  void debug(std::string_view line) override { client_.errors.debug(line); }
  void error(std::string_view text) override { client_.errors.error(text); }
  void error_always(std::string_view text) override { host_.error_dialog(text); }
  [[noreturn]] void fatal(std::string_view text) override { client_.errors.fatal(text); }
  void verify() override { client_.errors.verify(); }

  int chat_verify_script() const override {
    return client_.callbacks.get(service::Callback::chat_verify);
  }
  int chat_draw_script() const override {
    return client_.callbacks.get(service::Callback::draw_chat);
  }
  bool script_exists(int script) const override { return client_.callbacks.names_script(script); }
  Value run_script(int script, const std::vector<Value>& args) override {
    return client_.callbacks.run_script(script, args);
  }

  void login_set_username(std::string name) override {
    client_.login.orv_login_set_username(std::move(name));
  }
  void login_set_password(std::string password) override {
    client_.login.orv_login_set_password(std::move(password));
  }
  void login_execute_for_window() override {
    client_.login.orv_login_execute(Value(service::kBuiltinWindowCallback));
  }
  int has_account(const std::string& name) override {
    return client_.login.orv_login_player_has_account(name);
  }
  std::string login_error_text(int code) const override {
    return client_.login.orv_login_error_tostring(code);
  }
  void register_account(std::string_view name, std::string_view password,
                        std::string_view password_again, std::string_view mail) override {
    client_.login.orv_register(name, password, password_again, mail,
                               Value(service::kBuiltinWindowCallback));
  }
  std::string register_error_text(int code) const override {
    return client_.login.orv_register_error_tostring(code);
  }
  bool logged_in() const override { return client_.login.orv_info_isloggedin(); }
  bool connected() const override { return client_.login.orv_info_isconnected(); }

  std::string self_name() const override { return client_.self.orv_self_name(); }
  std::int64_t self_player_id() const override {
    return static_cast<std::int64_t>(client_.identity.player_id.value);
  }
  void send_chat(std::string_view text, std::uint32_t colour) override {
    client_.chat_messages.send_message(std::string(text), colour);
  }
  void send_chat_mode(bool team_only) override { client_.chat_messages.set_mode(team_only); }

 private:
  service::Client& client_;
  service::Host& host_;
};

// The lists that the client holds, as the list windows read them.
class ClientLists final : public ListSource {
 public:
  explicit ClientLists(service::Client& client) : client_(client) {}

  bool highscore_list_exists(int list) const override {
    return list >= 0 &&
           client_.highscores.orv_highscore_list_exists(static_cast<std::uint32_t>(list));
  }
  std::string highscore_list_title(int list) const override {
    return client_.highscores.orv_highscore_list_title(static_cast<std::uint32_t>(list));
  }
  int highscore_count(int list) const override {
    return client_.highscores.orv_highscore_count(static_cast<std::uint32_t>(list));
  }
  std::string highscore_name(int list, int position) const override {
    return client_.highscores.orv_highscore_name(static_cast<std::uint32_t>(list), position);
  }
  double highscore_score(int list, int position) const override {
    return client_.highscores.orv_highscore_score(static_cast<std::uint32_t>(list), position)
        .number();
  }
  int achievement_count() const override { return client_.achievements.orv_achievement_count(); }
  std::string achievement_find(int i) const override {
    return client_.achievements.orv_achievement_find(i);
  }
  std::string achievement_description(const std::string& s) const override {
    return client_.achievements.orv_achievement_description(s);
  }
  bool achievement_isreached(const std::string& s) const override {
    return client_.achievements.orv_achievement_isreached(s);
  }
  int statistic_count() const override { return client_.statistics.orv_statistic_count(); }
  std::string statistic_find(int i) const override {
    return client_.statistics.orv_statistic_find(i);
  }
  std::string statistic_description(const std::string& s) const override {
    return client_.statistics.orv_statistic_description(s);
  }
  double statistic_get(const std::string& s) const override {
    return client_.statistics.orv_statistic_get(s);
  }
  int friend_count() const override { return client_.friends.orv_friend_count(); }
  std::int64_t friend_get(int i) const override {
    return static_cast<std::int64_t>(client_.friends.orv_friend_get(i));
  }
  std::string friend_name(std::int64_t id) const override {
    return client_.friends.orv_friend_name(static_cast<double>(id));
  }
  bool friend_isonline(std::int64_t id) const override {
    return client_.friends.orv_friend_isonline(static_cast<double>(id));
  }

 private:
  service::Client& client_;
};

// The client's own update operations; in this client starting an update and asking for its
// progress end the game with their fatal errors.
class ClientUpdates final : public UpdateOperations {
 public:
  explicit ClientUpdates(service::Client& client) : client_(client) {}
  int check() override { return client_.updates.orv_update_check(); }
  void start() override { client_.updates.orv_update_start(); }
  double progress() override { client_.updates.orv_update_progress(); }
  void apply() override { client_.updates.orv_update_apply(); }

 private:
  service::Client& client_;
};

}  // namespace cf::windows
