// States and tweens: performing a state starts a tween from the element's current values to the
// same values with the state laid over them; each step mixes four groups of slots.
#include <algorithm>

#include "ui/layout/errors.h"
#include "ui/layout/numbers.h"
#include "ui/layout/window_engine.h"

namespace cf::layout {

void WindowEngine::perform(ElementId e, int state_slot, bool recursive) {
  if (!store_.alive(e)) return;
  // Only the ten state slots hold maps; any other slot's number would name a map by accident.
  if (std::find(kStateSlots.begin(), kStateSlots.end(), state_slot) == kStateSlots.end()) return;
  std::vector<ElementId> stack{e};
  std::vector<char> seen(store_.capacity(), 0);
  while (!stack.empty()) {
    ElementId x = stack.back();
    stack.pop_back();
    if (!store_.alive(x) || seen[x.value]) continue;
    seen[x.value] = 1;
    const StyleMap* m = store_.map(x, state_slot);
    if (m && store_.num(x, slot::last_perform) != state_slot) {
      const Value* curve = m->find(slot::tween_type);
      const bool shake = curve && curve->is_number() && curve->number() == tween_type::shake;
      if (!(shake && store_.flag(x, slot::tween))) {
        const StyleMap state = *m;  // creating the copies may move the map pool
        ElementId to = tween(x);
        for (const auto& [k, v] : state.entries()) {
          if (slot_table()[k].moves) store_.set(to, slot::tween_affects_position, 1.0);
          store_.set(to, k, v);
        }
        if (!shake) {
          store_.set(to, slot::last_perform, static_cast<double>(state_slot));
          store_.set(x, slot::last_perform, static_cast<double>(state_slot));
        }
      }
    }
    if (!recursive) break;
    if (const ChildList* kids = store_.children(x))
      for (auto it = kids->rbegin(); it != kids->rend(); ++it)
        stack.push_back(*it);
  }
}

ElementId WindowEngine::tween(ElementId e) {
  if (!store_.alive(e)) fatal("Element does not exist");
  release_tween_copies(e);
  const Value list = store_.get(e, slot::children);
  ElementId from = store_.create(type::state_copy);
  ElementId to = store_.create(type::state_copy);
  for (ElementId c : {from, to}) {
    store_.copy(c, e);
    store_.set(c, slot::children, list);
  }
  store_.set(e, slot::tween_from, static_cast<double>(from.value));
  store_.set(e, slot::tween_to, static_cast<double>(to.value));
  store_.set(e, slot::tween_proc, 0.0);
  store_.set(e, slot::tween, 1.0);
  store_.set(to, slot::content_changed, 1.0);
  return to;
}

bool WindowEngine::tween_step(ElementId e, bool need) {
  ElementId from = store_.link(e, slot::tween_from), to = store_.link(e, slot::tween_to);
  if (!store_.state_copy(from) || !store_.state_copy(to)) {
    // A tween whose copies are gone (its slots were set by hand) ends without values.
    store_.set(e, slot::tween, 0.0);
    store_.set(e, slot::tween_proc, 0.0);
    return need;
  }
  const double p = store_.num(e, slot::tween_proc);
  if (p == 0) need = true;
  double eased = 0;
  const Value& curve = store_.get(to, slot::tween_type);
  if (!curve.is_number() || !ease_.eased(curve.number(), p, eased))
    fatal("Unknown tween type " + (curve.is_number() ? number_text(curve.number()) : curve.text()));

  const bool geometry = store_.flag(to, slot::tween_affects_position) || need;
  if (geometry) store_.set(to, slot::tween_affects_position, 1.0);
  const auto& table = slot_table();
  for (int s = 1; s < kSlotCount; ++s) {
    const Mix mix = table[s].mix;
    if (mix == Mix::None || (mix == Mix::Geometry && !geometry)) continue;
    const double a = store_.num(from, s), b = store_.num(to, s);
    if (mix == Mix::Colour)
      store_.set(e, s, static_cast<double>(merge_colour(colour_of(a), colour_of(b), eased).bgr));
    else
      store_.set(e, s, a * (1 - eased) + b * eased);
  }

  const double speed = std::max(store_.num(to, slot::tween_speed) / tween_factor_, 0.0001);
  const double next = p + 1 / (60 * speed);
  store_.set(e, slot::tween_proc, next);
  if (next >= 1 || std::isnan(next)) end_tween(e, from, to);
  return need;
}

void WindowEngine::end_tween(ElementId e, ElementId from, ElementId to) {
  // The element keeps its text and its live cache and surface: the copies hold the values of the
  // tween's start, which may have been freed and rebuilt since.
  const Value text = store_.get(e, slot::text);
  const Value cache = store_.get(e, slot::child_cache);
  const Value surface = store_.get(e, slot::surface);
  store_.copy(e, store_.num(to, slot::tween_type) == tween_type::shake ? from : to);
  store_.set(e, slot::text, text);
  store_.set(e, slot::child_cache, cache);
  store_.set(e, slot::surface, surface);
  store_.free_id(from);
  store_.free_id(to);
  store_.set(e, slot::tween_from, -1.0);
  store_.set(e, slot::tween_to, -1.0);
  store_.set(e, slot::tween, 0.0);
  store_.set(e, slot::tween_proc, 0.0);
  register_event(e, "!tween");
}

}  // namespace cf::layout
