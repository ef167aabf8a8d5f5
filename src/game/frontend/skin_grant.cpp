/*
 * Two cursors walk the list separately from slot 1: scanning ends in Done without writing, while
 * insertion waits until grant() has moved Open to Granted.
 */
#include "game/frontend/skin_grant.h"

namespace cf::front {

void SkinGrant::scan(int skin) {
  if (scan_ >= count()) return;
  if (slots_[static_cast<std::size_t>(scan_)] == skin)
    state_ = GrantState::Done;
  else
    ++scan_;
}

void SkinGrant::insert(int skin) {
  if (state_ != GrantState::Granted) return;
  int& slot = slots_[static_cast<std::size_t>(insert_)];
  // With no empty slot, the cursor rests on the last one and the state stays Granted.
  if (slot == empty_) {
    slot = skin;
    state_ = GrantState::Done;
  } else if (insert_ < count()) {
    ++insert_;
  }
}

bool SkinGrant::grant() {
  if (state_ != GrantState::Open) return false;
  state_ = GrantState::Granted;
  return true;
}

bool SkinGrant::placeable(int skin) const {
  bool free = false;
  for (int i = 1; i <= count(); ++i) {
    const int s = slots_[static_cast<std::size_t>(i)];
    if (s == skin) return false;
    free = free || s == empty_;
  }
  return free;
}

}  // namespace cf::front
