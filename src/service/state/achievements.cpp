#include "service/state/achievements.h"

#include "service/wire/message_ids.h"

namespace cf::service {

namespace msg = wire::msg;

namespace {

std::string at(const std::vector<std::string>& order, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < order.size() ? order[static_cast<std::size_t>(i)]
                                                              : std::string();
}

template <class F>
void on_define(MessageTable& m, std::uint8_t id, F f) {
  m.on(id, [f](std::uint8_t, wire::Reader& r) {
    Definition d;
    d.id = r.u32();
    d.text = r.string();
    d.short_name = r.string();
    if (r.ok()) f(std::move(d));
  });
}

}  // namespace

std::string Achievements::orv_achievement_find(int i) const {
  return at(order_, i);
}

std::string Achievements::orv_achievement_description(const std::string& name) const {
  const auto it = records_.find(name);
  return it != records_.end() ? it->second.text : std::string();
}

bool Achievements::orv_achievement_isreached(const std::string& name) const {
  const auto it = records_.find(name);
  return it != records_.end() && it->second.value != 0;
}

void Achievements::orv_achievement_reach(const std::string& name) {
  const auto it = records_.find(name);
  if (it == records_.end()) return;
  it->second.value = 1;
  const std::uint32_t id = it->second.id;
  connection_.send(msg::kAchievementReach, [id](Outgoing& out) { out.payload.u32(id); });
}

void Achievements::register_handlers(MessageTable& m) {
  on_define(m, msg::kAchievementDefine, [this](Definition d) {
    if (errors_.shown()) errors_.debug("Achievement: " + d.short_name + " => " + d.text);
    order_.push_back(d.short_name);
    names_by_id_.try_emplace(d.id, d.short_name);
    std::string name = d.short_name;
    records_.try_emplace(std::move(name), std::move(d));
  });
  m.on(msg::kAchievementReach, [this](std::uint8_t, wire::Reader& r) {
    const std::uint32_t id = r.u32();
    if (!r.ok()) return;
    const auto name = names_by_id_.find(id);
    if (name == names_by_id_.end()) return;
    const auto it = records_.find(name->second);
    if (it == records_.end()) return;
    if (errors_.shown()) errors_.debug("Achievement " + name->second + " has been reached");
    it->second.value = 1;
  });
}

void Achievements::forget() {
  records_.clear();
  order_.clear();
}

std::string Statistics::orv_statistic_find(int i) const {
  return at(order_, i);
}

std::string Statistics::orv_statistic_description(const std::string& name) const {
  const auto it = records_.find(name);
  return it != records_.end() ? it->second.text : std::string();
}

double Statistics::orv_statistic_get(const std::string& name) const {
  const auto it = records_.find(name);
  return it != records_.end() ? it->second.value : 0.0;
}

void Statistics::orv_statistic_set(const std::string& name, const Value& value) {
  const auto it = records_.find(name);
  if (it == records_.end() || !value.is_number()) return;
  it->second.value = value.number();
  const std::uint32_t id = it->second.id;
  connection_.send(msg::kStatistic, [&](Outgoing& out) {
    out.payload.u32(id);
    out.payload.f64(value.number());
  });
}

void Statistics::register_handlers(MessageTable& m) {
  on_define(m, msg::kStatisticDefine, [this](Definition d) {
    order_.push_back(d.short_name);
    std::string name = d.short_name;
    records_.try_emplace(std::move(name), std::move(d));
  });
  m.on(msg::kStatistic, [this](std::uint8_t, wire::Reader& r) {
    const std::uint32_t id = r.u32();
    const double value = r.f64();
    if (!r.ok()) return;
    for (auto& [name, d] : records_) {
      if (d.id == id) {
        d.value = value;
        return;
      }
    }
    errors_.debug("Unknown statistic received");
  });
}

void Statistics::forget() {
  records_.clear();
  order_.clear();
}

}  // namespace cf::service
