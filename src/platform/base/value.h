#pragma once
// Value: a number or a text, the one dynamic type of the game's scripts. Operations that the game
// may call with the wrong kind take a Value so that the wrong-kind error can really happen.
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace cf {

class Value {
 public:
  Value() : v_(0.0) {}
  Value(double n) : v_(n) {}                          // NOLINT(google-explicit-constructor)
  Value(int n) : v_(static_cast<double>(n)) {}        // NOLINT(google-explicit-constructor)
  Value(long long n) : v_(static_cast<double>(n)) {}  // NOLINT(google-explicit-constructor)
  Value(std::string s) : v_(std::move(s)) {}          // NOLINT(google-explicit-constructor)
  Value(std::string_view s) : v_(std::string(s)) {}   // NOLINT(google-explicit-constructor)
  Value(const char* s) : v_(std::string(s)) {}        // NOLINT(google-explicit-constructor)

  bool is_number() const { return std::holds_alternative<double>(v_); }
  bool is_text() const { return std::holds_alternative<std::string>(v_); }

  // The number, or 0 for a text.
  double number() const { return is_number() ? std::get<double>(v_) : 0.0; }
  // The text, or "" for a number.
  const std::string& text() const;
  // A condition: true when a number above 0.5; a text is false.
  bool truthy() const { return is_number() && number() > 0.5; }

  // Equal in kind and value: a text never equals a number.
  friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

 private:
  std::variant<double, std::string> v_;
};

// A number as the game shows it: no decimals when whole, else two decimals; a text as it is.
std::string to_display(double n);
std::string to_display(const Value& v);

}  // namespace cf
