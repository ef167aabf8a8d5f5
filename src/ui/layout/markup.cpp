// The layout section: tags, attributes and texts, read one character at a time.
#include "ui/layout/errors.h"
#include "ui/layout/utf8.h"
#include "ui/layout/window_engine.h"

namespace cf::layout {
namespace {

struct Tag {
  std::string_view name;
  int type;
};
constexpr Tag kTags[] = {
    {"label", type::label},
    {"button", type::label},
    {"textbox", type::textbox},
    {"arrow", type::arrow},
    {"multielement", type::multielement},
    {"container", type::container},
    {"canvas", type::canvas},
    {"scrollbox", type::scrollbox},
};

struct StateAttribute {
  std::string_view name, also;
  int slot;
};
constexpr StateAttribute kStates[] = {
    {"hover", "", slot::on_hover},
    {"unhover", "", slot::on_unhover},
    {"open", "onopen", slot::on_open},
    {"close", "onclose", slot::on_close},
    {"special", "onspecial", slot::on_special},
    {"unspecial", "onunspecial", slot::on_unspecial},
    {"extrawindow", "onextrawindow", slot::on_extrawindow},
    {"unextrawindow", "onunextrawindow", slot::on_unextrawindow},
    {"error", "onerror", slot::on_error},
    {"unerror", "onunerror", slot::on_unerror},
};

bool markup_char(char c) {
  return c == '<' || c == '>' || c == '/' || c == '\\' || c == '[' || c == ']' || c == ',';
}

class MarkupParser final {
 public:
  MarkupParser(WindowEngine& engine, std::string_view text, const StyleTable& styles,
               const ConstantMap* constants, ElementId target)
      : w_(engine),
        s_(engine.store()),
        text_(text),
        styles_(styles),
        constants_(constants),
        target_(target) {}

  ElementId run() {
    for (i_ = 0; i_ < text_.size(); ++i_) {
      const char c = text_[i_];
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++pos_;
      read(c);
    }
    if (first_box_.valid()) {
      s_.set(prev_box_, slot::next_tab, static_cast<double>(first_box_.value));
      s_.set(prev_box_, slot::next_enter, -1.0);
    }
    return open_.empty() ? last_top_ : open_.back();
  }

 private:
  enum class Mode { Outside, TagName, Attributes, Value, Text };

  std::string* reading() {
    switch (mode_) {
      case Mode::TagName:
        return &tag_;
      case Mode::Attributes:
        return &attr_;
      case Mode::Value:
        return &value_;
      case Mode::Text:
        return &body_;
      case Mode::Outside:
        return nullptr;
    }
    return nullptr;
  }

  void read(char c) {
    if (c == '\r' || c == '\n') {
      ++line_;
    } else if (c == '<') {
      mode_ = Mode::TagName;
      blank_seen_ = false;
      self_closing_ = false;
    } else if (c == '>') {
      end_of_tag();
    } else if (c == '\\') {
      std::string* into = reading();
      if (i_ + 1 < text_.size() && markup_char(text_[i_ + 1])) {
        if (into) *into += text_[i_ + 1];
        ++i_;
        ++pos_;
      } else if (into) {
        *into += c;
      }
    } else if (c == ' ' || c == '\t') {
      blank_seen_ = true;
      if (mode_ == Mode::TagName) {
        end_of_name(100);
        mode_ = Mode::Attributes;
      } else if (mode_ == Mode::Text) {
        body_ += c;
      }
    } else if (c == '/') {
      (blank_seen_ ? self_closing_ : closing_) = true;
    } else if (c == '[') {
      if (mode_ != Mode::Attributes) fatal("Unexpected token '['");
      mode_ = Mode::Value;
    } else if (c == ',' || c == ']') {
      if (mode_ != Mode::Value) fatal("Unexpected token ','");
      apply();
      if (c == ']') {
        mode_ = Mode::Attributes;
        attr_.clear();
        value_.clear();
      }
    } else if (std::string* into = reading()) {
      *into += c;
    }
  }

  // From three characters before the current one, at most `count` characters.
  std::string excerpt(std::size_t count) const {
    std::size_t from = pos_ > 4 ? pos_ - 4 : 0;
    return utf8::sub(text_, from, count);
  }
  std::string line_text() const { return std::to_string(line_); }

  void end_of_name(std::size_t excerpt_length) {
    int made = 0;
    for (const auto& t : kTags)
      if (tag_ == t.name) made = t.type;
    if (made == 0)
      fatal("Unknown tag name: '" + tag_ + "' at line " + line_text() + ": " +
            excerpt(excerpt_length) + " (1)");
    attr_.clear();
    value_.clear();
    current_ = ElementId{};
    if (closing_) return;
    current_ = w_.create(made);
    s_.set(current_, slot::tag_name, tag_);
    if (made == type::textbox) {
      if (!first_box_.valid()) first_box_ = current_;
      if (prev_box_.valid()) {
        s_.set(prev_box_, slot::next_tab, static_cast<double>(current_.value));
        s_.set(prev_box_, slot::next_enter, static_cast<double>(current_.value));
      }
      prev_box_ = current_;
    }
  }

  void end_of_tag() {
    if (mode_ == Mode::Text || mode_ == Mode::Outside)
      fatal("KLOVS: Unexpected token '>' at position " + std::to_string(pos_));
    if (mode_ == Mode::TagName && !blank_seen_) {
      end_of_name(150);
      mode_ = Mode::Attributes;
    }
    const std::string where = " at position " + std::to_string(pos_) + " near parameter name ";
    if (mode_ == Mode::Attributes && !attr_.empty())
      fatal("KLOVS: Unfinished tagname " + tag_ + where + attr_);
    if (mode_ == Mode::Value) fatal("KLOVS: Unfinished parameter " + tag_ + where + attr_);
    if (closing_ && self_closing_)
      fatal("KLOVS: Tag " + tag_ + " is both closing and self-closing at line " + line_text());
    if (closing_) {
      if (open_.empty())
        fatal("KLOVS: Closing tag " + tag_ + " without an open tag at line " + line_text());
      ElementId popped = open_.back();
      open_.pop_back();
      if (open_.empty() && target_.valid()) w_.add(target_, popped);
      if (s_.text(popped, slot::tag_name) != tag_)
        fatal("KLOVS: Wrong closing tag for '" + s_.text(popped, slot::tag_name) + "': " + tag_ +
              "' at line " + line_text() + ": " + excerpt(150) + " (2)");
      set_text(popped);
    } else if (self_closing_) {
      if (open_.empty())
        fatal("KLOVS: Self-closing tag " + tag_ + " outside every element at line " + line_text());
      w_.add(open_.back(), current_);
    } else {
      if (!open_.empty())
        w_.add(open_.back(), current_);
      else
        last_top_ = current_;
      open_.push_back(current_);
    }
    body_.clear();
    tag_.clear();
    closing_ = false;
    mode_ = Mode::Text;
  }

  void set_text(ElementId e) {
    std::string t = body_.substr(std::min(body_.find_first_not_of(' '), body_.size()));
    if (!t.empty() && t[0] == '@') {
      auto it = constants_ ? constants_->find(t) : ConstantMap::const_iterator{};
      if (!constants_ || it == constants_->end()) fatal("Constant does not exist: " + t);
      s_.set(e, slot::text, to_display(it->second));
      return;
    }
    if (t.size() >= 2 && t[0] == '\\' && t[1] == '@') t.erase(0, 1);
    s_.set(e, slot::text, std::move(t));
  }

  void apply() {
    const bool live = current_.valid();
    if (attr_ == "style") {
      const StyleMap& m = w_.find_style(styles_, value_);
      if (live)
        for (const auto& [k, v] : m.entries())
          s_.set(current_, k, v);
    } else if (attr_ == "name") {
      if (live) s_.set(current_, slot::name, value_);
    } else if (attr_ == "property") {
      const std::size_t eq = value_.find('=');
      const std::string name = value_.substr(0, eq);
      Value v = w_.parse_value(eq == std::string::npos ? "" : value_.substr(eq + 1), constants_);
      if (live) {
        w_.set(current_, Value(name), v);
      } else if (!slot_index(name)) {
        fatal("Trying to access element " + name);
      }
    } else {
      // The style is looked up first: an unknown attribute naming an undefined style reports
      // the style.
      const StyleMap& m = w_.find_style(styles_, value_);
      int state = -1;
      for (const auto& st : kStates)
        if (attr_ == st.name || (!st.also.empty() && attr_ == st.also)) state = st.slot;
      if (state < 0) fatal("Unknown parameter name '" + attr_ + "'");
      if (live) {
        s_.free_map(current_, state);
        s_.set(current_, state, s_.add_map(current_, m));
      }
    }
    value_.clear();
  }

  WindowEngine& w_;
  ElementStore& s_;
  std::string_view text_;
  const StyleTable& styles_;
  const ConstantMap* constants_;
  ElementId target_;
  std::size_t i_ = 0;    // byte being read
  std::size_t pos_ = 0;  // its character position, from 1
  Mode mode_ = Mode::Outside;
  std::string tag_, attr_, value_, body_;
  int line_ = 0;
  bool blank_seen_ = true, closing_ = false, self_closing_ = false;
  std::vector<ElementId> open_;
  ElementId current_, last_top_, first_box_, prev_box_;
};

}  // namespace

ElementId WindowEngine::parse_layout(std::string_view markup, const StyleTable* styles,
                                     const ConstantMap* constants, ElementId target) {
  if (!styles)
    fatal("Style data is -1 (not found). Please check your parameters to wle_parse_layout");
  if (target.valid() && !store_.alive(target)) fatal("Element does not exist");
  return MarkupParser(*this, markup, *styles, constants, target).run();
}

}  // namespace cf::layout
