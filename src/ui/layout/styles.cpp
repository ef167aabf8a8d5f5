// The styles section: nested blocks of properties, read after every blank and line break is gone.
#include <array>
#include <deque>

#include "ui/layout/errors.h"
#include "ui/layout/window_engine.h"

namespace cf::layout {
namespace {

struct Shorthand {
  std::string_view name;
  std::array<int, 4> slots;
};
constexpr Shorthand kShorthands[] = {
    {"background",
     {slot::background_1, slot::background_2, slot::background_3, slot::background_4}},
    {"margin", {slot::margin_left, slot::margin_right, slot::margin_top, slot::margin_bottom}},
    {"padding", {slot::padding_left, slot::padding_right, slot::padding_top, slot::padding_bottom}},
};

// How deep style blocks may nest; the built-in documents nest four deep.
constexpr std::size_t kMaxStyleDepth = 64;
// How long the full names of a section's blocks may be in all. Every block's full name repeats
// the names of the blocks around it, so a long outer name is stored once more for each block
// inside it: without a bound a section's table could take the square of its length. Each
// section of the built-in documents has less than a kilobyte of names.
constexpr std::size_t kMaxStyleNameBytes = std::size_t{1} << 20;

bool sets_background(std::string_view name) {
  return name == "background" || name == "background-1" || name == "background-2" ||
         name == "background-3" || name == "background-4";
}

}  // namespace

void WindowEngine::parse_styles(std::string_view section, StyleTable& table,
                                const ConstantMap* constants) const {
  std::string s;
  s.reserve(section.size());
  for (char c : section)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;

  struct Open {
    StyleMap* block;
    std::size_t name_length;  // of the enclosing block's full name, a prefix of the current one
  };
  std::vector<Open> open;  // the blocks around the current one
  StyleMap* block = nullptr;
  std::string block_name;
  std::size_t name_bytes = 0;  // of the full names in the table
  std::deque<StyleMap> lost;   // blocks whose name was taken: their properties go nowhere

  auto store = [&](const std::string& name, std::string_view value_text) {
    if (sets_background(name) && !block->has(slot::background_alpha))
      block->set(slot::background_alpha, 1.0);
    for (const auto& sh : kShorthands) {
      if (name != sh.name) continue;
      Value v = parse_value(value_text, constants);
      for (int k : sh.slots)
        if (!block->has(k)) block->set(k, v);
      return;
    }
    auto k = slot_index(name);
    if (!k || *k == slot::children) fatal("Unknown parameter: " + name);
    block->set(*k, parse_value(value_text, constants));
  };

  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t colon = s.find(':', pos);
    if (colon == std::string::npos)
      fatal("Error while parsing styles: unfinished item '" + s.substr(pos) + "'");
    std::string name = s.substr(pos, colon - pos);
    if (colon + 1 < s.size() && s[colon + 1] == '{') {
      if (open.size() >= kMaxStyleDepth)
        fatal("Error while parsing styles: blocks nested more than " +
              std::to_string(kMaxStyleDepth) + " deep at pos " + std::to_string(pos + 1));
      open.push_back({block, block_name.size()});
      if (block) block_name += '.';
      block_name += name;
      if (!table.contains(block_name)) {
        name_bytes += block_name.size();
        if (name_bytes > kMaxStyleNameBytes)
          fatal("Error while parsing styles: block names longer than " +
                std::to_string(kMaxStyleNameBytes) + " bytes in all at pos " +
                std::to_string(pos + 1));
      }
      auto [it, fresh] = table.try_emplace(block_name);
      block = fresh ? &it->second : &lost.emplace_back();
      pos = colon + 2;
    } else {
      const std::size_t semi = s.find(';', colon + 1);
      if (semi == std::string::npos)
        fatal("Error while parsing styles: property '" + name + "' has no ';'");
      if (!block)
        fatal("Error while parsing styles: property '" + name + "' out of bounds: '" +
              std::string(section) + "'");
      store(name, std::string_view(s).substr(colon + 1, semi - colon - 1));
      pos = semi + 1;
    }
    while (pos < s.size() && s[pos] == '}') {
      if (open.empty())
        fatal("Error while parsing styles: too many } at pos " + std::to_string(pos + 1) +
              " in code " + s);
      block = open.back().block;
      block_name.resize(open.back().name_length);
      open.pop_back();
      ++pos;
    }
  }
}

const StyleMap& WindowEngine::find_style(const StyleTable& table, std::string_view name) const {
  auto it = table.find(std::string(name));
  if (it == table.end()) fatal("Undefined style name '" + std::string(name) + "'");
  return it->second;
}

}  // namespace cf::layout
