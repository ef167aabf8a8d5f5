#include "service/core/login.h"

#include <stdexcept>

#include "platform/base/base64.h"
#include "service/core/whole_number.h"
#include "service/wire/message_ids.h"
#include "service/wire/sha512.h"

namespace cf::service {

namespace {

struct CodeText {
  int code;
  std::string_view text;
};

constexpr CodeText kLoginErrors[] = {
    {0, "Server is not responding to login request. Please try again."},
    {1, "A password is required when logging in to an account!"},
    {2, "You can't login with a password when the account doesn't exists. Please register first!"},
    {3, "Wrong password!"},
    {4, "Server full: there's too many people playing!"},
    {5, "You can't login twice with the same name!"},
    {6, "You're already logged in! (Please contact the developer)"},
    {7, "You have been banned from this game! (contact admin/developer for more info)"},
    {11, "Username contains invalid characters"},
    {12, "The username has already been used in the highscores"},
    {13, "Could not connect to server"},
};
constexpr int kLoginErrorBanned = 8;

constexpr CodeText kRegisterStatuses[] = {
    {1, "Registration succesful"},
    {2, "The passwords aren't the same"},
    {3, "E-Mail is not valid"},
    {4, "Username has already been taken"},
    {5, "E-Mail has already been taken"},
    {6, "Username needs to be at least 4 characters"},
    {7, "Password needs to be at least 6 characters"},
    {8, "Username contains invalid characters"},
    {9, "You cannot register more than 5 accounts on the same IP-address"},
};

template <std::size_t N>
std::string code_text(const CodeText (&table)[N], int code) {
  for (const auto& row : table) {
    if (row.code == code) return std::string(row.text);
  }
  return "Unknown errorcode " + std::to_string(code);
}

enum class LoginMode : std::uint8_t { name_only = 0, password = 1, token = 2 };
enum class ReplyStatus : std::uint8_t { refused = 0, logged_in = 1, save_code = 2 };

}  // namespace

Login::Login(LoginDeps deps) : deps_(deps) {
  if (!base64_decode(deps_.settings.login_salt_a)) {
    throw std::invalid_argument("login_salt_a is not base64");
  }
  deps_.actions.on(action::kLoginResult, [this](const ActionRecord&) {
    run_result(finish_script_, orv_login_errorcode(), true);
  });
  deps_.actions.on(action::kRegisterResult, [this](const ActionRecord&) {
    run_result(register_finish_script_, register_status_, false);
  });
}

void Login::register_handlers(MessageTable& messages) {
  messages.on(wire::msg::kLoginReply, [this](std::uint8_t, wire::Reader& r) { on_login_reply(r); });
  messages.on(wire::msg::kHasAccountReply,
              [this](std::uint8_t, wire::Reader& r) { on_has_account_reply(r); });
  messages.on(wire::msg::kRegisterReply,
              [this](std::uint8_t, wire::Reader& r) { on_register_reply(r); });
}

void Login::run_result(int script, int code, bool builtin_login) {
  if (script == kBuiltinWindowCallback) {
    if (builtin_login) {
      deps_.windows.login_result(code);
    } else {
      deps_.windows.register_result(code);
    }
    return;
  }
  deps_.callbacks.run_script(script, {Value(code)});
}

void Login::orv_login_execute(const Value& result_script) {
  if (!result_script.is_number()) {
    deps_.errors.error(
        "server_login_execute: Expected the first argument to be a real, but found a string. "
        "Please note there should be no quotes around the scripts' name.");
    return;
  }
  deps_.notices.hold_back(2 * deps_.host.frame_rate());
  finish_script_ = checked_whole(result_script.number()).value_or(-1);
  login_execute();
}

void Login::login_execute() {
  deps_.identity.guest = false;
  if (!deps_.connection.connected()) {
    deps_.connection.orv_connect();
    deps_.scripts.push(kQueuedLogin);
    return;
  }
  send_login();
}

void Login::send_login() {
  const std::string username = username_, password = password_, token = token_;
  deps_.identity.name = username_;
  username_.clear();
  password_.clear();
  token_.clear();
  deps_.connection.send(wire::msg::kLogin, [&](Outgoing& out) {
    auto& w = out.payload;
    if (!token.empty()) {
      w.u8(static_cast<std::uint8_t>(LoginMode::token));
      w.string(username);
      w.string(token);
    } else if (!password.empty()) {
      const std::string salt_a = base64_decode(deps_.settings.login_salt_a).value_or("");
      w.u8(static_cast<std::uint8_t>(LoginMode::password));
      w.string(username);
      w.string(wire::orv_sha512(password + salt_a));
      w.u8(static_cast<std::uint8_t>(wire::character_count(password)));
      w.string(wire::orv_sha512(password + username + deps_.settings.login_salt_b));
    } else {
      w.u8(static_cast<std::uint8_t>(LoginMode::name_only));
      w.string(username);
    }
  });
}

void Login::on_login_reply(wire::Reader& r) {
  const auto status = static_cast<ReplyStatus>(r.u8());
  int code = 0;
  if (status == ReplyStatus::refused) code = r.u8();
  if (status == ReplyStatus::save_code) r.nul_terminated();
  if (!r.ok()) return;
  if (status == ReplyStatus::refused) login_error_ = code;
  if (status == ReplyStatus::logged_in) {
    logged_in_ = true;
    login_error_ = 0;
  }
  deps_.actions.orv_action_push(action::kLoginResult, 0);
}

int Login::orv_login_errorcode() const {
  return deps_.connection.connected() ? login_error_ : kLoginErrorNotConnected;
}

std::string Login::orv_login_error_tostring(int code) const {
  deps_.errors.verify();
  if (code == kLoginErrorBanned) {
    return "You've been banned from Orvane Server (For more info, see " +
           deps_.settings.web_address + ")";
  }
  return code_text(kLoginErrors, code);
}

void Login::orv_register(std::string_view name, std::string_view password,
                         std::string_view password_again, std::string_view mail,
                         const Value& result_script) {
  if (!result_script.is_number()) {
    deps_.errors.error(
        "server_register: Got a string as register script, but it should be a real.");
    return;
  }
  register_finish_script_ = checked_whole(result_script.number()).value_or(-1);
  deps_.connection.send(wire::msg::kRegister, [&](Outgoing& out) {
    for (const std::string_view text : {name, password, password_again, mail}) {
      out.payload.string(text);
    }
  });
}

void Login::on_register_reply(wire::Reader& r) {
  const std::uint8_t status = r.u8();
  if (!r.ok()) return;
  register_status_ = status;
  deps_.actions.orv_action_push(action::kRegisterResult, 0);
  if (deps_.errors.debugging()) deps_.errors.debug("Register status: " + std::to_string(status));
}

std::string Login::orv_register_error_tostring(int code) const {
  deps_.errors.verify();
  return code_text(kRegisterStatuses, code);
}

int Login::orv_login_player_has_account(const std::string& name) {
  deps_.errors.verify();
  if (name.empty()) return 0;
  const auto it = accounts_.find(name);
  if (it != accounts_.end()) return it->second;
  deps_.connection.send(wire::msg::kHasAccount, [&](Outgoing& out) { out.payload.string(name); });
  accounts_[name] = kHasAccountPending;
  return kHasAccountPending;
}

void Login::on_has_account_reply(wire::Reader& r) {
  std::string name = r.string();
  const std::int32_t answer = r.s32();
  if (!r.ok()) return;
  accounts_[std::move(name)] = answer;
}

void Login::orv_logout() {
  for (const auto& hook : deps_.logout_hooks.before_send)
    hook();
  deps_.connection.send(wire::msg::kLogout);
  deps_.connection.flush();
  for (const auto& hook : deps_.logout_hooks.forget)
    hook();
  logged_in_ = false;
}

bool Login::validate_mail(std::string_view text) {
  const auto at = text.find('@');
  return at != std::string_view::npos && text.find('.', at) != std::string_view::npos;
}

bool Login::validate_name(std::string_view text) {
  for (const char c : text) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace cf::service
