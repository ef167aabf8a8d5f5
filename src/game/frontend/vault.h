/*
 * The code table and the button's grants are tied by position: entry i supplies the text, skin and
 * reply for grant i. The box holds the typed text, the button judges it on Enter or through its
 * own action, and the popup runs on its own phase counter once show() is called.
 */
#pragma once
// The vault: five typed codes each grant one hidden cube skin once; any other text is refused.
#include <array>
#include <optional>

#include "game/frontend/box_field.h"
#include "game/frontend/button.h"
#include "game/frontend/skin_grant.h"

namespace cf::front {

inline constexpr int kVaultBox = 5;

struct VaultCode {
  std::string_view text;
  int skin;
  std::string_view reply;
};
// The button indexes this table by the size of its grant array, so both must keep the same length.
inline constexpr std::array kVaultCodes{
    VaultCode{"plim", 39, "He is better than garvik"},
    VaultCode{"tarpoly", 40, "mmm, maybe in an future update.."},
    VaultCode{"glumf", 41, "i hate glumfs, i could kill everyone"},
    VaultCode{"zap zip zop", 42, "thats what im talking about soldier"},
    VaultCode{"frobex", 43, "where?!"},
};
inline constexpr std::array<std::string_view, 5> kRefusals{
    "what are you saying soldier", "I dont understand", "Tell me something else",
    "this havent sense to me", "thats not what i want to hear"};

class VaultBox final : public BoxField {
 public:
  VaultBox() : BoxField(kVaultBox, 64, "") {}
  void on_create() override;
  void on_draw() override;
};

class VaultButton final : public Button {
 public:
  void on_create() override;
  void on_step() override;
  void on_key_released(Key k) override {
    if (k == Key::Enter) act();
  }
  void on_draw() override;
  const std::string& reply() const { return log_; }

 protected:
  void act() override;

 private:
  std::string log_;
  Colour colour_ = colours::yellow;
  // SkinGrant has no default constructor, so these start empty and on_create() fills them; the
  // step and the action use them unchecked and must come after it.
  std::array<std::optional<SkinGrant>, 5> grants_;
};

class VaultPopup final : public FrontInstance {
 public:
  void on_step() override;
  void on_draw() override;
  // Restarts the fade from nothing, even when an earlier skin is still showing.
  void show(int skin) {
    skin_ = skin;
    phase_ = 1;
    alpha_ = 0;
  }

 private:
  double alpha_ = 0;
  int skin_ = 39;
  int phase_ = 0;
};

}  // namespace cf::front
