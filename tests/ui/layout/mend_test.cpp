// Values set through `property` or `set` that name no live list, element, map, cache or surface
// are never followed.
#include <gtest/gtest.h>

#include "test_canvas.h"

namespace cf::layout::test {
namespace {

// The tests here mostly pass by finishing: a bad handle that was followed would crash or loop. The
// expectations after that check that focus, maps, ids and queued events are left consistent.
class BadHandles : public ::testing::Test, public EngineFixture {
 protected:
  // Steps, lays out and draws a window a few times, as the driver would.
  void run(ElementId root) {
    // Several rounds are needed because values written in one frame can be read in the next. The
    // input is not changed here, so a key the caller marked as pressed stays so for the three
    // frames.
    for (int i = 0; i < 3; ++i) {
      frame(root);
      engine.draw(root, 1, true);
    }
  }
};

// Each property goes on a text box and on a scroll box, because the two kinds use the same slots
// along different paths. The values are out of range, negative, fractional, or too large to
// convert to an int, such as 1e300.
TEST_F(BadHandles, PropertiesThatNameNothingAreIgnored) {
  struct Case {
    const char* property;
  } cases[] = {{"children=12345"},
               {"children=-7"},
               {"children=0.5"},
               {"tween_to=999"},
               {"tween=1"},

               {"on-hover=77"},
               {"child-cache=42"},
               {"surface=3"},
               {"next-enter=5000"},
               {"background-sprite=9"},
               {"element-type=13"},
               {"font=-99"},
               {"border-size=1e300"},
               {"drop-shadow=1,drop-shadow-spread=1e300"}};
  for (const auto& c : cases) {
    ElementId root = engine.load(std::string("<layout><canvas><textbox name[t] property[") +
                                 c.property + "]></textbox><scrollbox property[" + c.property +
                                 "]><label>x</label></scrollbox></canvas></layout>");
    ElementId t = engine.find(root, "t");
    // Focus and a pressed Enter bring the keyboard handling of the text box into the run, not just
    // its layout and drawing.
    engine.set_focused(t);
    input.enter = {true, true, false};
    input.mouse = {1, 1};
    run(root);
    // Performing the hover state by hand reads the on-hover slot even if the mouse never triggers
    // it. The second run then works on whatever state that left behind.
    engine.perform(root, slot::on_hover, true);
    run(root);
    engine.destroy(root, false);
    EXPECT_EQ(engine.focused(), ElementId{}) << c.property;
  }
}

// The two adds make inner a parent of its own ancestor and of itself. Stepping, layout, drawing,
// searching, showing and destroying each walk the child lists, and each walk has to end; the
// search for a name that does not exist cannot stop early at a match.
TEST_F(BadHandles, AListThatHoldsAnAncestorIsNotFollowedRound) {
  ElementId root = engine.load("<layout><canvas><canvas name[inner]></canvas></canvas></layout>");
  ElementId inner = engine.find(root, "inner");
  engine.add(inner, root);
  engine.add(inner, inner);
  run(root);
  EXPECT_EQ(engine.find(root, "nothing"), ElementId{});
  engine.show(root);
  engine.destroy(root, false);
  EXPECT_FALSE(engine.store().alive(inner));
  // Each id went back once, so two creations give two different ids.
  EXPECT_NE(engine.create(1), engine.create(1));
}

TEST_F(BadHandles, ASharedStateMapIsFreedOnlyByItsOwner) {
  ElementId root = engine.load(
      "<styles>s:{alpha:0.5;}</styles><layout><canvas><label name[a] hover[s]></label>"
      "<label name[b]></label></canvas></layout>");
  ElementId a = engine.find(root, "a"), b = engine.find(root, "b");
  // This copies the handle, not the map, so a and b name the same one. The map still belongs to a:
  // destroying b must leave the count unchanged and a's hover state usable.
  engine.set(b, "on-hover", engine.get(a, "on-hover"));
  const std::size_t maps = engine.store().live_maps();
  engine.destroy(b, false);
  EXPECT_EQ(engine.store().live_maps(), maps);
  EXPECT_NE(engine.store().map(a, slot::on_hover), nullptr);
}

// Three things can still name a destroyed element: the focus, another text box's tab link and a
// queued event. Here a's next tab was b and becomes -1, and of the two events only the one for a
// is drained.
TEST_F(BadHandles, DestroyingAnElementClearsWhatNamesIt) {
  ElementId root = engine.load(
      "<layout><canvas><textbox name[a]></textbox><textbox name[b]></textbox></canvas></layout>");
  ElementId a = engine.find(root, "a"), b = engine.find(root, "b");
  engine.set_focused(b);
  engine.register_event(b, "x");
  engine.register_event(a, "y");
  engine.destroy(b, false);
  EXPECT_EQ(engine.focused(), ElementId{});
  EXPECT_EQ(num(a, slot::next_tab), -1);
  EXPECT_EQ(drain(), std::vector<std::string>{"y@a"});
}

TEST_F(BadHandles, WrongKindsAndDeadElementsAreFatal) {
  ElementId e = engine.create(type::label);
  engine.destroy(e, false);
  // The message carries the id, which is 0 because the label was the first element made in this
  // store.
  EXPECT_EQ(fatal_text([&] { engine.get(e, "x1"); }), "Element does not exist: 0");
  EXPECT_EQ(fatal_text([&] { engine.replace_children(e, e, ""); }), "Element does not exist");
  EXPECT_EQ(fatal_text([&] { engine.load("<layout></layout>"); }),
            "The layout section makes no element");
}

}  // namespace
}  // namespace cf::layout::test
