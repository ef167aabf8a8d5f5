/*
 * Runs short markup strings through the engine's layout parser and checks the elements, texts,
 * links and fault messages that come out. The fixture fills one style table before the test body;
 * parse hands that table and the engine's constants to the parser, and results are read back from
 * the engine's store. Faults are compared as whole strings, so a changed wording, line count or
 * position breaks a test.
 */
#include <gtest/gtest.h>

#include "test_canvas.h"
#include "ui/layout/markup_escape.h"

namespace cf::layout::test {
namespace {

class Markup : public ::testing::Test, public EngineFixture {
 protected:
  StyleTable styles;
  ElementId parse(std::string_view markup, ElementId target = ElementId{}) {
    return engine.parse_layout(markup, &styles, &engine.constants(), target);
  }
  // The list pointer is dereferenced unchecked, so e must be an element that has a child list.
  const ChildList& kids(ElementId e) { return *engine.store().children(e); }
  const std::string& text(ElementId e) { return engine.store().text(e, slot::text); }
  // Styles a and b both set height, to 5 and 7, while x-offset is in a alone. That overlap lets
  // the tests see which style wins and that the values it does not name survive.
  void SetUp() override {
    engine.parse_styles("a:{x-offset:1;height:5;} b:{height:7;} big:{tween-type:shake;}", styles,
                        &engine.constants());
  }
};

TEST_F(Markup, TagsMakeATreeInDocumentOrder) {
  ElementId root = parse(
      "<canvas name[w]>\n  <multielement>\n    <label name[l]>Hi</label>\n    <arrow />\n"
      "  </multielement>\n  <scrollbox name[s]></scrollbox>\n</canvas>");
  ASSERT_EQ(kids(root).size(), 2u);
  ElementId row = kids(root)[0];
  EXPECT_EQ(num(row, slot::element_type), type::multielement);
  ASSERT_EQ(kids(row).size(), 2u);
  EXPECT_EQ(text(kids(row)[0]), "Hi");
  EXPECT_EQ(num(kids(row)[1], slot::element_type), type::arrow);
  EXPECT_EQ(engine.store().text(kids(row)[1], slot::tag_name), "arrow");
  EXPECT_EQ(engine.store().text(kids(root)[1], slot::name), "s");
}

// The blank decides: "<label />" makes an empty child and leaves the canvas open, so the "x" after
// it becomes the canvas's own text. "<label/>" is read as the closing tag of a label while the
// canvas is the open element, which is fatal.
TEST_F(Markup, ASlashRightAfterTheNameClosesAndAfterABlankSelfCloses) {
  ElementId root = parse("<canvas><label />x</canvas>");
  EXPECT_EQ(kids(root).size(), 1u);
  EXPECT_EQ(text(root), "x");
  EXPECT_EQ(fatal_text([&] { parse("<canvas><label/></canvas>"); }),
            "KLOVS: Wrong closing tag for 'canvas': label' at line 0: el/></canvas> (2)");
}

// Height ends as 7 because b is applied after a, and x-offset stays 1 because b does not set it.
// Blanks around a property's name and value are dropped, and a constant is replaced by its value.
TEST_F(Markup, AttributesApplyLeftToRight) {
  ElementId e = parse("<label style[a,b] property[ tip-text = @txt_username ,x1=4]></label>");
  EXPECT_EQ(num(e, slot::height), 7);
  EXPECT_EQ(num(e, slot::x_offset), 1);
  EXPECT_EQ(engine.store().text(e, slot::tip_text), "Username");
  EXPECT_EQ(num(e, slot::x1), 4);
}

// The hover and error states each own a merged map, so editing one must not reach the style table
// it was made from. Destroying the label frees both maps, hence the count falling by 2.
TEST_F(Markup, StateAttributesHoldPrivateCopies) {
  ElementId e = parse("<label hover[a] onerror[a,b]></label>");
  const StyleMap* hover = engine.store().map(e, slot::on_hover);
  ASSERT_NE(hover, nullptr);
  EXPECT_EQ(*hover->find(slot::height), Value(5.0));
  EXPECT_EQ(*engine.store().map(e, slot::on_error)->find(slot::height), Value(7.0));
  StyleMap* own = engine.store().map_for_edit(e, slot::on_hover);
  const Value changed(99.0);
  own->set(slot::height, changed);
  EXPECT_EQ(*styles.at("a").find(slot::height), Value(5.0));
  const std::size_t maps = engine.store().live_maps();
  engine.destroy(e, false);
  EXPECT_EQ(engine.store().live_maps(), maps - 2);
}

// Leading blanks go only when a constant follows, so the tab in "\t a" stays. A backslash is
// dropped before a special character but kept before an ordinary one, as in "x\y", and a newline
// inside the text disappears.
TEST_F(Markup, ElementTexts) {
  struct Case {
    const char* markup;
    const char* text;
  } cases[] = {
      {"<label>  @txt_login</label>", "Login"},
      {"<label>\\@home</label>", "@home"},
      {"<label>Hello\\, world</label>", "Hello, world"},
      {"<label>\t a</label>", "\t a"},
      {"<label>a\\<b\\>c\\\\d\\/e</label>", "a<b>c\\d/e"},
      {"<label>x\\y</label>", "x\\y"},
      {"<label>a\nb</label>", "ab"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text(parse(c.markup)), c.text) << c.markup;
}

// Tab links form a ring in document order, while Enter links stop at the last box with -1. The
// chain replaces the next-tab=7 given in the markup, and a lone text box has itself as its next
// tab stop.
TEST_F(Markup, TextBoxesChainInDocumentOrder) {
  ElementId root = parse(
      "<canvas><textbox property[next-tab=7] /><textbox /><textbox /></canvas><label></label>");
  ElementId last_top = root;
  EXPECT_EQ(num(last_top, slot::element_type), type::label);
  // The parser returns the last top-level element, here the label. Ids are handed out in creation
  // order in a new store, so the canvas made before three text boxes and the label has the label's
  // id minus 4.
  ElementId form{last_top.value - 4};
  auto box = [&](int i) { return kids(form)[i]; };
  auto link = [&](ElementId e, int s) { return engine.store().link(e, s); };
  EXPECT_EQ(link(box(0), slot::next_tab), box(1));
  EXPECT_EQ(link(box(0), slot::next_enter), box(1));
  EXPECT_EQ(link(box(1), slot::next_tab), box(2));
  EXPECT_EQ(link(box(2), slot::next_tab), box(0));
  EXPECT_EQ(num(box(2), slot::next_enter), -1);
  ElementId single = parse("<textbox></textbox>");
  EXPECT_EQ(link(single, slot::next_tab), single);
  EXPECT_EQ(num(single, slot::next_enter), -1);
}

// Both canvases land in the target, and the last one is also returned. Empty markup returns no
// element, and markup that ends with tags still open returns the innermost one without a fault.
TEST_F(Markup, ATargetGetsTheTopLevelElementsAtTheirClosingTags) {
  ElementId target = engine.create(type::scrollbox);
  ElementId last = parse("<canvas><label>1</label></canvas><canvas></canvas>", target);
  ASSERT_EQ(kids(target).size(), 2u);
  EXPECT_EQ(kids(target)[1], last);
  EXPECT_EQ(parse(""), ElementId{});
  EXPECT_EQ(num(parse("<canvas><label>"), slot::element_type), type::label);
}

TEST_F(Markup, Faults) {
  struct Case {
    const char* markup;
    const char* message;
  } cases[] = {
      {"<canvas>\n<lable>x</lable></canvas>",
       "Unknown tag name: 'lable' at line 1: ble>x</lable></canvas> (1)"},
      {"<canvas>\r\n<box a>", "Unknown tag name: 'box' at line 2: box a> (1)"},
      {"<label name>", "KLOVS: Unfinished tagname label at position 12 near parameter name name"},
      {"<label name[a>",
       "KLOVS: Unfinished parameter label at position 14 near parameter name name"},
      {"<canvas><label></canvas>",
       "KLOVS: Wrong closing tag for 'label': canvas' at line 0: vas> (2)"},
      {"<label>a[</label>", "Unexpected token '['"},
      {"<label>Hello, world</label>", "Unexpected token ','"},
      {"<label>a]</label>", "Unexpected token ','"},
      {"<label size[a]></label>", "Unknown parameter name 'size'"},
      {"<label foo[zz]></label>", "Undefined style name 'zz'"},  // the style is looked up first
      {"<label style[nope]></label>", "Undefined style name 'nope'"},
      {"<label property[colour=1]></label>", "Trying to access element colour"},
      {"<label>@nope</label>", "Constant does not exist: @nope"},
      {"<label></label style[nope]>", "Undefined style name 'nope'"},
      // Malformed markup that would otherwise leave the tree undefined.
      {"text > more", "KLOVS: Unexpected token '>' at position 6"},
      {"<label>a>b</label>", "KLOVS: Unexpected token '>' at position 9"},
      {"</label>", "KLOVS: Closing tag label without an open tag at line 0"},
      {"<label />", "KLOVS: Self-closing tag label outside every element at line 0"},
      {"<canvas></label />", "KLOVS: Tag label is both closing and self-closing at line 0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fatal_text([&] { parse(c.markup); }), c.message) << c.markup;
  // A null style table is refused up front, even though this markup names no style.
  EXPECT_EQ(fatal_text([&] { engine.parse_layout("<label></label>", nullptr, nullptr, {}); }),
            "Style data is -1 (not found). Please check your parameters to wle_parse_layout");
}

// Escaping and parsing must cancel out. The samples cover brackets, slashes, commas, backslashes,
// an "@" at the start and in the middle, and a character outside ASCII.
TEST_F(Markup, EscapedTextsReadBackAsTheyWere) {
  for (const char* t : {"a<b>c", "1/2, [x]", "back\\slash", "@name", "mid@dle", "ä#b"}) {
    ElementId e = parse("<label>" + escape_markup_text(t) + "</label>");
    EXPECT_EQ(text(e), t) << t;
  }
  // The parser drops the blanks before an "@", which must then stay text, not name a constant.
  EXPECT_EQ(text(parse("<label>" + escape_markup_text("  @txt_login") + "</label>")), "@txt_login");
}

// The excerpt begins with "ble>", so it holds those 4 characters and 146 of the 400 x's. The
// expected size is the fixed wording plus 150.
TEST_F(Markup, AnExcerptHoldsAtMost150Characters) {
  const std::string tail(400, 'x');
  const std::string message = fatal_text([&] { parse("<lable>" + tail); });
  EXPECT_EQ(message.size(), std::string("Unknown tag name: 'lable' at line 0:  (1)").size() + 150);
}

}  // namespace
}  // namespace cf::layout::test
