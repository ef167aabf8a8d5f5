/*
 * Parses small style sections and checks the table they produce, the precedence between values,
 * the fault texts and the limits on nesting and name size. Each call to parse starts with an empty
 * table and resolves constants through the engine, and at reads one slot of one style back. Nested
 * blocks are stored flat under dotted names, which is why depth and total name length need limits
 * of their own.
 */
#include <gtest/gtest.h>

#include "test_canvas.h"

namespace cf::layout::test {
namespace {

class Styles : public ::testing::Test, public EngineFixture {
 protected:
  StyleTable parse(std::string_view text) {
    StyleTable t;
    engine.parse_styles(text, t, &engine.constants());
    return t;
  }
  // A missing slot comes back as the text "unset", so absence can be compared like any other
  // value.
  static Value at(const StyleTable& t, const std::string& style, int s) {
    const Value* v = t.at(style).find(s);
    return v ? *v : Value("unset");
  }
};

// A nested block neither inherits from its outer block nor adds to it: titlebar.title holds one
// entry, without the height. The name margin is a block when "{" follows and a property otherwise,
// and textbox exists although it sets nothing itself.
TEST_F(Styles, NestedBlocksAreStylesOfTheirOwn) {
  StyleTable t = parse(
      "titlebar: {\n  height: 52;\n  title: { color: @c_text; }\n}\n"
      "textbox: { margin: { margin: 8; } }");
  EXPECT_EQ(at(t, "titlebar", slot::height), Value(52.0));
  EXPECT_EQ(at(t, "titlebar", slot::color), Value("unset"));
  EXPECT_EQ(at(t, "titlebar.title", slot::color), Value(1787748.0));
  EXPECT_EQ(t.at("titlebar.title").entries().size(), 1u);
  for (int s : {slot::margin_left, slot::margin_right, slot::margin_top, slot::margin_bottom})
    EXPECT_EQ(at(t, "textbox.margin", s), Value(8.0));
  EXPECT_TRUE(t.at("textbox").entries().empty());
}

// The specific side keeps its 3 whether it is written before or after the shorthand.
TEST_F(Styles, ShorthandsFillOnlyUnsetSides) {
  StyleTable t = parse("a:{margin-left:3;margin:5;} b:{margin:5;margin-left:3;}");
  for (const char* s : {"a", "b"}) {
    EXPECT_EQ(at(t, s, slot::margin_left), Value(3.0)) << s;
    EXPECT_EQ(at(t, s, slot::margin_bottom), Value(5.0)) << s;
  }
}

// A background gives an opacity of 1, but a background-alpha in the same block stands wherever it
// is written. When a block is given twice the first value stays, so e keeps 1. The blank in the
// font name is removed.
TEST_F(Styles, BackgroundAlsoSetsItsOpacityUnlessTheBlockDoes) {
  StyleTable t = parse(
      "a:{background:0;} b:{background-alpha:0.5;background:0;} c:{background-2:0;"
      "background-alpha:0.5;} d:{font:'Arial Black';} e:{height:1;} e:{height:2;}");
  EXPECT_EQ(at(t, "a", slot::background_alpha), Value(1.0));
  EXPECT_EQ(at(t, "a", slot::background_4), Value(0.0));
  EXPECT_EQ(at(t, "b", slot::background_alpha), Value(0.5));
  EXPECT_EQ(at(t, "c", slot::background_alpha), Value(0.5));
  EXPECT_EQ(at(t, "d", slot::font), Value("ArialBlack"));
  EXPECT_EQ(at(t, "e", slot::height), Value(1.0));
}

// The children slot exists but may not be set from a style. Positions count from 1: the extra "}"
// is the tenth character.
TEST_F(Styles, Faults) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"a:{children:1;}", "Unknown parameter: children"},
      {"a:{colour:1;}", "Unknown parameter: colour"},
      {"a:{x1:1;}}", "Error while parsing styles: too many } at pos 10 in code a:{x1:1;}}"},
      {"x1: 1;", "Error while parsing styles: property 'x1' out of bounds: 'x1: 1;'"},
      {"a:{x1:1;} b", "Error while parsing styles: unfinished item 'b'"},
      {"a:{x1:1", "Error while parsing styles: property 'x1' has no ';'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fatal_text([&] { parse(c.text); }), c.message) << c.text;
  StyleTable t = parse("a:{x1:1;}");
  EXPECT_EQ(fatal_text([&] { engine.find_style(t, "b"); }), "Undefined style name 'b'");
}

// The 64 openings take 3 characters each, 192 in all, so the refused 65th block starts at 193. The
// accepted text never closes its blocks, which is not a fault as long as the last property ends
// with ";".
TEST_F(Styles, BlocksNestAtMostSixtyFourDeep) {
  std::string deepest = "a";
  for (int i = 1; i < 64; ++i)
    deepest += ".a";
  std::string nested;
  for (int i = 0; i < 64; ++i)
    nested += "a:{";
  EXPECT_EQ(at(parse(nested + "x1:1;"), deepest, slot::x1), Value(1.0));
  EXPECT_EQ(fatal_text([&] { parse(nested + "a:{x1:1;"); }),
            "Error while parsing styles: blocks nested more than 64 deep at pos 193");
}

// Each block's full name repeats its outer names, so the names are bounded in all: a long outer
// name with many short blocks inside would otherwise fill the memory with copies of it.
TEST_F(Styles, TheBlockNamesOfASectionComeToAtMostAMebibyte) {
  // The number in front keeps names distinct, and the padding brings them to the wanted length.
  // The length must be at least the number of digits, or the subtraction wraps round.
  auto block = [](int i, std::size_t length) {
    std::string name = std::to_string(i);
    return name + std::string(length - name.size(), 'a') + ":{x1:1;}";
  };
  // The names add up to exactly 1048576 bytes, which is still accepted; a single further byte, the
  // block b, is refused.
  std::string whole;  // 1024 names of 1024 bytes
  for (int i = 0; i < 1024; ++i)
    whole += block(i, 1024);
  EXPECT_EQ(parse(whole).size(), 1024u);
  EXPECT_EQ(parse(whole + block(0, 1024)).size(), 1024u) << "a name given again is stored once";
  const std::string refused = "Error while parsing styles: block names longer than 1048576 bytes";
  EXPECT_EQ(fatal_text([&] { parse(whole + "b:{x1:1;}"); }),
            refused + " in all at pos " + std::to_string(whole.size() + 1));

  // The full names here have about 30005 bytes each, so some 34 inner blocks pass the limit
  // although the text itself is small. Only the start of the message is compared, which leaves the
  // exact position open.
  std::string wide = std::string(30000, 'p') + ":{";  // 65 KB, two levels
  for (int i = 0; wide.size() < 65000; ++i)
    wide += block(i, 4);
  EXPECT_EQ(fatal_text([&] { parse(wide + "}"); }).substr(0, refused.size()), refused);
}

}  // namespace
}  // namespace cf::layout::test
