/*
 * Builds the registration page as one HTML string and sets up the routes that show it and take its
 * form. A GET gives the empty form and the root redirects to it; a POST tests both passwords,
 * calls the registration callback and renders the same page with the result. The name, the mail
 * and the message pass through `escape_html` on their way into the page. Routes are set in the
 * constructor, before `start` lets requests in.
 */
#include "server/web_page.h"

#include <optional>
#include <stdexcept>

#include "server/own_addresses.h"
#include "server/register_texts.h"
#include "server/web_front.h"

namespace cf::server {

namespace {
constexpr std::string_view kPath = "/en/register/";

constexpr std::string_view kStyle = R"css(
body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;
background:linear-gradient(160deg,#2b1055,#7597de);font-family:"DejaVu Sans",Arial,sans-serif}
main{background:#fff;border-radius:14px;box-shadow:0 12px 40px #0005;padding:32px 40px;width:340px}
h1{margin:0 0 4px;font-size:26px;color:#2b1055}p.lead{margin:0 0 20px;color:#666;font-size:14px}
label{display:block;font-size:13px;color:#444;margin:12px 0 4px}
input{width:100%;box-sizing:border-box;padding:10px 12px;border:1px solid #bbb;border-radius:8px;
font-size:15px;font-family:inherit}input:focus{outline:none;border-color:#7597de;box-shadow:0 0 0 3px #7597de44}
button{margin-top:22px;width:100%;padding:12px;border:0;border-radius:8px;background:#2b1055;
color:#fff;font-size:16px;cursor:pointer}button:hover{background:#40207a}
.msg{margin-top:16px;padding:10px 12px;border-radius:8px;font-size:14px}
.bad{background:#fde8e8;color:#a11}.good{background:#e6f6ea;color:#176b2c}
small{color:#888;font-size:12px}
)css";
}  // namespace

// Reads each input character once, so an ampersand it has written is not escaped again. Both kinds
// of quote are covered because the result also stands inside quoted attributes; other bytes, UTF-8
// included, pass unchanged.
std::string escape_html(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<std::string> game_typed_password(const std::string& typed) {
  // The game's box takes printable characters and never two spaces in a row, and counts a "#"
  // twice (it keeps it escaped for drawing); the game logs in with the password as typed.
  std::size_t counted = 0;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    // The bytes of a non-ASCII character fail here whether `char` is signed or not: they are
    // either negative or above 126.
    if (c < 32 || c > 126) return std::nullopt;
    if (c == ' ' && i > 0 && typed[i - 1] == ' ') return std::nullopt;
    // Only the count doubles, not the text: "a#b" counts as 4 and is returned as its three
    // characters. An empty password counts 0 and passes, which leaves it to the registration
    // callback.
    counted += c == '#' ? 2 : 1;
  }
  if (counted > kMaxPasswordLength) return std::nullopt;
  return typed;
}

std::string registration_address(const std::string& host, int port) {
  return "http://" + host_and_port(host, port) + std::string(kPath);
}

std::string registration_page(const std::string& name, const std::string& mail,
                              const std::string& message, bool success) {
  std::string page =
      "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
      "<title>Cubefall - Register</title><style>";
  page += kStyle;
  page += "</style></head><body><main><h1>Cubefall</h1><p class=\"lead\">Create your account</p>";
  page += "<form method=\"post\" action=\"" + std::string(kPath) + "\">";
  // The pattern and the length limits act in the browser only; the POST route tests the passwords
  // itself and hands name and mail to the callback as they came. The password fields are not
  // filled again after a failure.
  page +=
      "<label for=\"name\">Username</label><input id=\"name\" name=\"name\" maxlength=\"20\" "
      "pattern=\"[A-Za-z0-9_]{4,20}\" required value=\"" +
      escape_html(name) + "\">";
  page += "<small>4 to 20 letters, digits or _</small>";
  page +=
      "<label for=\"password\">Password</label><input id=\"password\" name=\"password\" "
      "type=\"password\" maxlength=\"20\" required>";
  page +=
      "<label for=\"again\">Password again</label><input id=\"again\" name=\"again\" "
      "type=\"password\" maxlength=\"20\" required>";
  page +=
      "<label for=\"mail\">E-Mail</label><input id=\"mail\" name=\"mail\" type=\"email\" "
      "maxlength=\"100\" required value=\"" +
      escape_html(mail) + "\">";
  page += "<button type=\"submit\">Register</button></form>";
  if (!message.empty()) {
    page += "<div class=\"msg " + std::string(success ? "good" : "bad") + "\">" +
            escape_html(message) + "</div>";
  }
  page += "</main></body></html>";
  return page;
}

// The front keeps a reference to `*http_`, so the routes must outlive it. The handlers run on the
// front's workers, so `register_` can be called from several threads at once and has to allow for
// that.
WebPage::WebPage(RegisterFn register_fn)
    : register_(std::move(register_fn)),
      http_(std::make_unique<WebRoutes>()),
      front_(std::make_unique<WebFront>(*http_)) {
  http_->Get(std::string(kPath), [](const httplib::Request&, httplib::Response& res) {
    res.set_content(registration_page("", "", "", false), "text/html; charset=utf-8");
  });
  http_->Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(std::string(kPath));
  });
  http_->Post(std::string(kPath), [this](const httplib::Request& req, httplib::Response& res) {
    Registration r;
    r.name = req.get_param_value("name");
    r.mail = req.get_param_value("mail");
    const auto password = game_typed_password(req.get_param_value("password"));
    const auto again = game_typed_password(req.get_param_value("again"));
    std::string message;
    bool success = false;
    // A missing field reads as an empty text, not as nullopt, so this branch means that a password
    // was refused; the callback is then not called.
    if (!password || !again) {
      message = "Password can hold at most 20 characters that the game can type";
    } else {
      r.password = *password;
      r.password_again = *again;
      const RegisterStatus status = register_(r, req.remote_addr);
      message = std::string(register_text(status));
      success = status == RegisterStatus::ok;
    }
    // After a success the fields come back empty; after a failure the name and mail are kept, so
    // that only the passwords have to be typed again.
    res.set_content(
        registration_page(success ? "" : r.name, success ? "" : r.mail, message, success),
        "text/html; charset=utf-8");
  });
}

WebPage::~WebPage() {
  // Joins the workers while `register_` and the routes, which their handlers use, still exist.
  stop();
}

void WebPage::start(const std::string& host, int port) {
  const asio::error_code ec = front_->bind(host, port);
  // A failed bind is reported before any thread has started, so the `stop` of the destructor then
  // has nothing to end.
  if (ec) {
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) +
                             " for the registration page: " + ec.message());
  }
  port_ = front_->port();
  front_->run_in_background();
}

void WebPage::stop() {
  front_->stop();
}

}  // namespace cf::server
