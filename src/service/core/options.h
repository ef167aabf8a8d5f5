#pragma once
// The client options the game may tune: notices shown, what simple mode carries, the expected
// interval between received positions and the smoothing mode.
#include <cstdint>
#include <filesystem>

#include "platform/base/value.h"
#include "service/core/errors.h"

namespace cf::service {

class ClientOptions final {
 public:
  ClientOptions(Errors& errors, int frame_rate)
      : errors_(errors), timer_threshold_(1000000.0 / frame_rate) {}

  void orv_message_reporting(const Value& mask);
  void orv_optimize_variables(const Value& sprite, const Value& image_index);
  void orv_optimize_enable_speed_polyfill(double flag) { speed_polyfill_ = flag; }
  void orv_optimize_set_sendspeed(int preset);
  void orv_optimize_set_spc(double mode) { spc_ = mode; }
  bool orv_instance_created_by_sync() const { return !can_sync_; }
  // The sound takes its data from the file through the engine's audio: 1 when it did, else 0.
  // The engine has one kind of sound and loads each when it is first played, so the kind and
  // the preload flag change nothing.
  static int sound_replace(Host& host, SoundId sound, const std::filesystem::path& file, int kind,
                           int preload);
  static int sound_get_preload(int sound) { return sound == -10 ? 1 : 0; }
  static int sound_get_kind(int /*sound*/) { return 0; }

  int message_reporting() const { return message_reporting_; }
  double sync_sprite() const { return sync_sprite_; }
  double sync_imageindex() const { return sync_imageindex_; }
  double speed_polyfill() const { return speed_polyfill_; }
  double timer_threshold() const { return timer_threshold_; }
  double spc() const { return spc_; }
  bool can_sync() const { return can_sync_; }
  // Cleared only while the action loop creates a received synchronised instance.
  void set_can_sync(bool on) { can_sync_ = on; }

 private:
  Errors& errors_;
  int message_reporting_ = 255;
  double sync_sprite_ = 1;
  double sync_imageindex_ = 0;
  double speed_polyfill_ = 1;
  double timer_threshold_;
  double spc_ = 9;
  bool can_sync_ = true;
};

// Notices shown through the message toast, each with its bit in the notice mask; some are held
// back for two seconds after a login request.
enum class Notice : std::uint8_t {
  login = 1,
  friend_online = 2,
  achievement = 4,
  logout = 16,
  friend_offline = 32,
};

}  // namespace cf::service
