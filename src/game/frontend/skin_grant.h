#pragma once
// One skin's ownership scan and insertion, the one way a skin enters the owned lists (shop,
// vault, gem rewards). The scan looks at one slot per step and marks the skin owned when it
// finds it; a granted skin is inserted into the first empty slot, one slot per step.
#include <span>

namespace cf::front {

enum class GrantState : int { Open = 0, Granted = 1, Done = -1 };

class SkinGrant final {
 public:
  // `slots` is the list from slot 0 (unused) on; `empty` its empty mark.
  SkinGrant(std::span<int> slots, int empty) : slots_(slots), empty_(empty) {}
  void step(int skin) {
    scan(skin);
    insert(skin);
  }
  void scan(int skin);
  void insert(int skin);
  // Takes at once the steps that a granted skin still needs to land (the holder is about to go).
  void finish(int skin) {
    for (int i = 0; i <= count() && state_ == GrantState::Granted; ++i)
      step(skin);
  }
  // Allowed only while open.
  bool grant();
  GrantState state() const { return state_; }
  int scan_slot() const { return scan_; }
  // Whether the skin may be placed at all: not in the list and a free slot left. Used by the
  // shop so that nobody pays for a skin they cannot get.
  bool placeable(int skin) const;

 private:
  int count() const { return static_cast<int>(slots_.size()) - 1; }
  std::span<int> slots_;
  int empty_;
  GrantState state_ = GrantState::Open;
  int scan_ = 1;
  int insert_ = 1;
};

}  // namespace cf::front
