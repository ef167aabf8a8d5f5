#pragma once
// The action queue: inbound messages never act on the game directly; they queue records that
// the action loop performs once a frame, after the receive step, in arrival order. Each feature
// registers the effect of its own action ids.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/value.h"
#include "service/core/errors.h"

namespace cf::service {

namespace action {
inline constexpr int kNone = 0;
inline constexpr int kPlayerLogin = 1;
inline constexpr int kPlayerLogout = 2;
inline constexpr int kChat = 3;
inline constexpr int kSyncOnetime = 4;
inline constexpr int kError = 5;
inline constexpr int kResourceList = 6;
inline constexpr int kSoundPlay = 7;
inline constexpr int kSoundLoop = 8;
inline constexpr int kSoundStop = 9;
inline constexpr int kP2p = 10;
inline constexpr int kSyncDestroy = 11;
inline constexpr int kSyncExtended = 13;
inline constexpr int kSyncFull = 14;
inline constexpr int kFriendOnline = 15;
inline constexpr int kFriendOffline = 16;
inline constexpr int kAchievement = 17;
inline constexpr int kSelfVariable = 18;
inline constexpr int kDisconnected = 19;
inline constexpr int kKicked = 20;
inline constexpr int kRoomGoto = 21;
inline constexpr int kRoomGotoNext = 22;
inline constexpr int kRoomGotoPrevious = 23;
inline constexpr int kRoomRestart = 24;
inline constexpr int kServerSoundStop = 25;
inline constexpr int kSoundStopAll = 26;
inline constexpr int kResourceLoaded = 27;
inline constexpr int kSessionChange = 28;
inline constexpr int kVsEnd = 29;
inline constexpr int kVsBegin = 30;
inline constexpr int kPlayerPresent = 31;
inline constexpr int kPlayerLeave = 32;
inline constexpr int kLoginResult = 34;
inline constexpr int kRegisterResult = 35;
inline constexpr int kFriendRequestResult = 36;
inline constexpr int kBdbOpened = 40;
inline constexpr int kGuestHighscoreResult = 41;
inline constexpr int kDataUpdateResult = 50;
inline constexpr int kAuthToken = 51;
}  // namespace action

inline constexpr int kActionsPerFrame = 10000;

struct ActionArgument {
  std::string name;
  Value value;
};

struct ActionRecord {
  int type = action::kNone;
  std::int64_t from = 0;  // a player id, or the action's main value
  std::vector<ActionArgument> args;
};

class ActionQueue final {
 public:
  using Handler = std::function<void(const ActionRecord&)>;

  explicit ActionQueue(Errors& errors) : errors_(errors) {}

  // Registers the effect of an action id; one handler per id.
  void on(int type, Handler handler);

  void push(ActionRecord record) { queue_.push_back(std::move(record)); }
  void orv_action_push(int type, std::int64_t from) { push(ActionRecord{type, from, {}}); }
  void orv_action_push1(int type, std::int64_t from, Value value) {
    push(ActionRecord{type, from, {ActionArgument{{}, std::move(value)}}});
  }

  // The action loop: at least one pass, at most kActionsPerFrame; a loop already running
  // further up the frame makes none.
  void run_loop();

  // Accessors of the head record, for the loop and the callbacks it runs. An argument the
  // record does not hold reads as 0, "" and a number.
  int orv_action_get_id() const;
  std::int64_t orv_action_get_sender() const;
  Value orv_action_get_argument_real(std::size_t index) const;
  std::string orv_action_get_argument_string(std::size_t index) const;
  std::string orv_action_get_argument_name(std::size_t index) const;
  bool action_get_argument_isreal(std::size_t index) const;
  Value orv_action_get_argument(std::size_t index) const;
  std::size_t orv_action_goto_next();

  std::size_t size() const { return queue_.size(); }
  bool in_action() const { return in_action_; }

 private:
  const ActionArgument* argument(std::size_t index) const;
  void perform(const ActionRecord& record);

  Errors& errors_;
  std::deque<ActionRecord> queue_;
  std::unordered_map<int, Handler> handlers_;
  bool in_action_ = false;
};

}  // namespace cf::service
