#pragma once
// The kinds of instance: one row each, numbered by the game for the whole build (clients share
// the numbering, since synchronised instances travel as kind numbers).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/ids.h"

namespace cf {

class Instance;

// The events a kind handles, so that the frame skips instances with nothing to do. A kind whose
// class is bound with bind_class (kind_class.h) gets the exact set; any other handles everything.
enum EventBit : std::uint32_t {
  kEventTimer = 1u << 0,
  kEventKeyHeld = 1u << 1,
  kEventKeyPressed = 1u << 2,
  kEventKeyReleased = 1u << 3,
  kEventMouse = 1u << 4,
  kEventStep = 1u << 5,
  kEventDraw = 1u << 6,  // a draw of its own, not just the sprite
  kEventDrawGui = 1u << 7,
  kEventAnimationEnd = 1u << 8,
  kEventOutsideRoom = 1u << 9,
};
inline constexpr std::uint32_t kAllEvents = (1u << 10) - 1;
// Events that make an instance take part in every frame.
inline constexpr std::uint32_t kPerFrameEvents = kEventTimer | kEventKeyHeld | kEventKeyPressed |
                                                 kEventKeyReleased | kEventMouse | kEventStep |
                                                 kEventAnimationEnd | kEventOutsideRoom;

struct KindInfo {
  KindId id;
  std::string name;
  KindId parent;    // counts as its parent kind for contacts and queries
  SpriteId sprite;  // the sprite a new instance starts with
  SpriteId mask;    // contact shape's sprite; none: the sprite's own
  int depth = 0;
  bool visible = true;
  bool solid = false;
  bool persistent = false;
  bool shape_turns = true;  // the contact shape turns and scales with the sprite
  // Its draw event draws only inside its sprite's box where it stands, so a view that does not
  // show that box skips it.
  bool draws_in_place = false;
  // Another client may create it by a synchronisation; a received synchronisation of any other
  // kind creates nothing.
  bool travels = false;
  std::vector<KindId> contacts;  // kinds (or parents) whose contacts run on_contact
  std::function<std::unique_ptr<Instance>()> make;
  std::uint32_t events = kAllEvents;
};

class KindRegistry {
 public:
  void add(KindInfo info);  // throws on a duplicate number or name
  const KindInfo* find(KindId id) const;
  const KindInfo* find(std::string_view name) const;
  // True when `kind` is `ancestor` or descends from it.
  bool is_a(KindId kind, KindId ancestor) const;
  std::size_t size() const { return by_id_.size(); }
  KindId max_id() const;

 private:
  std::unordered_map<KindId, KindInfo> by_id_;
  std::unordered_map<std::string, KindId> by_name_;
};

// Scripts callable by number, as the service client keeps its callbacks.
class Value;
class ScriptTable {
 public:
  using Fn = std::function<Value(const std::vector<Value>&)>;
  void add(ScriptId id, std::string name, Fn fn);
  bool exists(ScriptId id) const;
  Value run(ScriptId id, const std::vector<Value>& args) const;  // 0 when it names nothing
  std::string_view name(ScriptId id) const;
  std::size_t size() const { return scripts_.size(); }

 private:
  struct Entry {
    std::string name;
    Fn fn;
  };
  std::unordered_map<ScriptId, Entry> scripts_;
};

}  // namespace cf
