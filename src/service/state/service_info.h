#pragma once
// Small service features: the names of the game's resources on request, whether an update
// exists, where the player is, the sending policy and data updates. Downloads and update
// downloads are not supported: they end the game.
#include <array>
#include <cstdint>
#include <string>

#include "service/core/actions.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/message_table.h"
#include "service/state/scene.h"

namespace cf::service {

class Resources final {
 public:
  Resources(Connection& connection, Errors& errors, Scene& scene)
      : connection_(connection), errors_(errors), scene_(scene) {}
  void register_handlers(MessageTable& messages, ActionQueue& actions);

  void set_resource(int kind, std::int32_t index, const std::string& name);
  void set_resource_spritename(std::string name) { sprite_name_ = std::move(name); }
  void set_resource_sprite(std::int32_t index, const std::array<std::int32_t, 8>& geometry);
  [[noreturn]] void orv_request_resource();
  // The names of one kind of resource, every index from 0 to 999 that exists.
  void report(int kind);

 private:
  Connection& connection_;
  Errors& errors_;
  Scene& scene_;
  std::string sprite_name_;
};

class Updates final {
 public:
  Updates(Errors& errors, Scene& scene) : errors_(errors), scene_(scene) {}
  void register_handlers(MessageTable& messages);

  int orv_update_check() const { return received_ ? (available_ ? 1 : 0) : -1; }
  void orv_update_apply();
  bool orv_update_has_updated() const { return scene_.first_parameter() == "-update"; }
  [[noreturn]] void orv_update_start();
  [[noreturn]] void orv_update_progress();
  [[noreturn]] void orv_update_isfinished();

 private:
  Errors& errors_;
  Scene& scene_;
  bool available_ = false;
  bool received_ = false;
  bool can_apply_ = true;
};

class Location final {
 public:
  void register_handlers(MessageTable& messages);
  double orv_location_isonum() const { return iso_number_; }
  const std::string& orv_location_countrycode() const { return country_code_; }
  const std::string& orv_location_countryname() const { return country_name_; }
  const std::string& orv_location_languages() const { return languages_; }

 private:
  double iso_number_ = 0;
  std::string country_code_, country_name_, languages_;
};

class SendingPolicy final {
 public:
  SendingPolicy(Connection& connection, ActionQueue& actions, Scene& scene)
      : connection_(connection), actions_(actions), scene_(scene) {}
  void register_handlers(MessageTable& messages);
  void orv_optimize_set_sending_policy(std::int32_t a, std::uint8_t b);
  // The request id, uniformly chosen among 1 to 2147483647.
  std::int32_t orv_optimize_request_data_update(std::int32_t a, std::int32_t b,
                                                const std::string& text);

 private:
  Connection& connection_;
  ActionQueue& actions_;
  Scene& scene_;
};

}  // namespace cf::service
