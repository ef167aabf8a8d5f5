/*
 * Checks how the values in window documents are read, from single texts up to whole constants
 * sections and the constants a window ends up with. parse_value turns one text into a number or a
 * string, and parse_valuelist builds a map from a list of entries. A loaded window keeps the
 * constants it was loaded with. Faults are raised as fatal errors, whose messages are compared in
 * full or by length.
 */
#include <gtest/gtest.h>

#include "test_canvas.h"

namespace cf::layout::test {
namespace {

class Values : public ::testing::Test, public EngineFixture {};

TEST_F(Values, ValueTextsByTheFirstRuleThatMatches) {
  // A quoted text loses its first and last character without a look at the last, so "'abc" gives
  // "ab". Words are matched by case: "min" is -10, while "Min" matches no rule and reads as 0, as
  // does "$" without digits.
  struct Case {
    const char* text;
    Value expected;
  } cases[] = {
      {"$ff", 255.0},       {"$FF", 255.0},       {"$0000ff", 255.0},     {"$10", 16.0},
      {"$", 0.0},           {"'Hello'", "Hello"}, {"\"x y\"", "x y"},     {"'abc", "ab"},
      {"min", -10.0},       {"max", -11.0},       {"preferred", -12.0},   {"shake", 3.0},
      {"crop-center", 1.0}, {"true", 1.0},        {"0.5", 0.5},           {"-20", -20.0},
      {"1.0", 1.0},         {"Min", 0.0},         {"@c_text", 1787748.0}, {"@txt_login", "Login"},
      {"@f_small", -4.0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine.parse_value(c.text, &engine.constants()), c.expected) << c.text;
}

TEST_F(Values, ConstantFaults) {
  EXPECT_EQ(fatal_text([&] { engine.parse_value("@c_text", nullptr); }),
            "Cannot use constants here: @c_text");
  EXPECT_EQ(fatal_text([&] { engine.parse_value("@nope", &engine.constants()); }),
            "Constant does not exist: @nope");
}

TEST_F(Values, ConstantsSectionEntries) {
  // Separators inside quotes belong to the value, the first of two equal names wins, and a line
  // break is dropped even within a name, so "@sp" and "lit" join. An entry counts only once its
  // semicolon is read, which leaves out @last.
  ConstantMap m = engine.parse_valuelist(
      "@accent:$FF0000;\n@label:'a;b';@a:1;@a:2;@sp\nlit:'x:y';@last:5", &engine.constants());
  EXPECT_EQ(m.at("@accent"), Value(16711680.0));
  EXPECT_EQ(m.at("@label"), Value("a;b"));
  EXPECT_EQ(m.at("@a"), Value(1.0));
  EXPECT_EQ(m.at("@split"), Value("x:y"));
  EXPECT_FALSE(m.contains("@last"));
  EXPECT_EQ(m.size(), 4u);
}

TEST_F(Values, ConstantsSectionFaults) {
  EXPECT_EQ(fatal_text([&] { engine.parse_valuelist("@a:1:2;", nullptr); }),
            "KLOVM: Unexpected token ':' near :2;");
  EXPECT_EQ(fatal_text([&] { engine.parse_valuelist("@a'b:1;", nullptr); }),
            "KLOVM: Unexpected token ''' near 'b:1;");
  const std::string long_tail(300, 'x');
  // The message quotes the text from the unexpected token on, at most 100 characters of it, so the
  // 301 left here are cut.
  EXPECT_EQ(fatal_text([&] { engine.parse_valuelist("@a:1:" + long_tail, nullptr); }).size(),
            std::string("KLOVM: Unexpected token ':' near ").size() + 100);
}

TEST_F(Values, GlobalConstantsReachWindowsLoadedAfterTheChange) {
  const char* doc = "<layout><label>@txt_login</label></layout>";
  ElementId before = engine.load(doc);
  engine.set_constant("txt_login", "Sign in");
  ElementId after = engine.load(doc);
  EXPECT_EQ(engine.store().text(before, slot::text), "Login");
  EXPECT_EQ(engine.store().text(after, slot::text), "Sign in");
  // set_constant takes the name without the "@" that the map's keys carry. The earlier window
  // still has its old value.
  EXPECT_EQ(engine.constant_data(before)->at("@txt_login"), Value("Login"));
  EXPECT_EQ(engine.constant_data(ElementId{99}), nullptr);
  EXPECT_EQ(engine.style_data(ElementId{99}), nullptr);
}

TEST_F(Values, ADocumentConstantWinsForItsWindowOnly) {
  ElementId own = engine.load(
      "<constants>@c_text:5;</constants><layout><label property[color=@c_text]></label>"
      "</layout>");
  ElementId other = engine.load("<layout><label property[color=@c_text]></label></layout>");
  EXPECT_EQ(num(own, slot::color), 5);
  EXPECT_EQ(num(other, slot::color), 1787748);
}

TEST(EngineConstants, FortyGlobalConstants) {
  TestCanvas canvas;
  // Built without the fixture, because the host's last argument is needed here: it appears in the
  // text of @txt_tos.
  WindowEngine engine{EngineHost{canvas,
                                 [] {
                                   return Vec2{1, 1};
                                 },
                                 [] { return 0LL; }, [] { return 60.0; }, false, "example.org"}};
  EXPECT_EQ(engine.constants().size(), 40u);
  EXPECT_EQ(engine.constants().at("@txt_tos"),
            Value("By using Orvane Server you agree to the terms of use. See example.org for more "
                  "info."));
}

}  // namespace
}  // namespace cf::layout::test
