/*
 * Keeps the kinds by number, with a second map from name to number, and the scripts by number. A
 * lookup by name goes through the number, so both maps must agree. Lookups that find nothing give
 * null, false, 0 or an empty view; only adding a kind throws.
 */
#include "platform/kinds.h"

#include <stdexcept>

#include "platform/base/value.h"

namespace cf {

void KindRegistry::add(KindInfo info) {
  if (!info.id.valid()) throw std::invalid_argument("kind without a number: " + info.name);
  // Both maps are checked before either is written, so a refused kind leaves no half entry.
  if (by_id_.count(info.id) != 0 || by_name_.count(info.name) != 0)
    throw std::invalid_argument("kind added twice: " + info.name);
  by_name_[info.name] = info.id;
  KindId id = info.id;
  by_id_.emplace(id, std::move(info));
}

const KindInfo* KindRegistry::find(KindId id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : &it->second;
}

const KindInfo* KindRegistry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : find(it->second);
}

// Equality is tested before the lookup, so a valid number matches itself even when unregistered.
// An invalid number matches nothing.
bool KindRegistry::is_a(KindId kind, KindId ancestor) const {
  // A chain longer than the registry is a loop of parents.
  for (std::size_t hops = 0; kind.valid() && hops <= by_id_.size(); ++hops) {
    if (kind == ancestor) return true;
    const KindInfo* info = find(kind);
    if (info == nullptr) return false;
    kind = info->parent;
  }
  return false;
}

KindId KindRegistry::max_id() const {
  KindId top;
  for (const auto& [id, info] : by_id_)
    if (id > top) top = id;
  return top;
}

// A second script with the same number replaces the first, which also ends views of its name.
void ScriptTable::add(ScriptId id, std::string name, Fn fn) {
  scripts_[id] = {std::move(name), std::move(fn)};
}

bool ScriptTable::exists(ScriptId id) const {
  return scripts_.count(id) != 0;
}

Value ScriptTable::run(ScriptId id, const std::vector<Value>& args) const {
  auto it = scripts_.find(id);
  if (it == scripts_.end() || !it->second.fn) return Value(0);
  return it->second.fn(args);
}

std::string_view ScriptTable::name(ScriptId id) const {
  auto it = scripts_.find(id);
  return it == scripts_.end() ? std::string_view() : std::string_view(it->second.name);
}

}  // namespace cf
