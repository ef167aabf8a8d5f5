/*
 * Checks how the element store hands out ids, fills defaults, copies and frees elements, and finds
 * them by name or property. The tests create elements through the engine, link them with add, and
 * read slots back from the store. Because freed ids are reused last first, creating elements after
 * a destroy reveals the order in which the ids were given back, and two tests rely on that.
 */
#include <gtest/gtest.h>

#include "test_canvas.h"

namespace cf::layout::test {
namespace {

class Store : public ::testing::Test, public EngineFixture {};

// Ids 0 and 1 are freed in that order, so 1 is on top of the stack and comes back first. With the
// stack empty again, the counter continues at 2.
TEST_F(Store, IdsComeFromTheCounterThenFromTheFreedStackLastFirst) {
  ElementId a = engine.create(type::label), b = engine.create(type::label);
  EXPECT_EQ(a.value, 0);
  EXPECT_EQ(b.value, 1);
  engine.destroy(a, false);
  engine.destroy(b, false);
  EXPECT_EQ(engine.create(type::label).value, 1);
  EXPECT_EQ(engine.create(type::label).value, 0);
  EXPECT_EQ(engine.create(type::label).value, 2);
}

// Sizes depend on the type: a scroll box starts at kSizeMin and a multielement at kSizeMax. A
// state copy has no child list, so its slot holds -1, while a row gets a list that is empty. The
// two render limits differ by one, so they cannot share a constant.
TEST_F(Store, DefaultsFollowTheTypeAndTheTable) {
  auto& s = engine.store();
  ElementId scroll = engine.create(type::scrollbox), row = engine.create(type::multielement);
  ElementId copy = engine.create(type::state_copy);
  EXPECT_EQ(s.num(scroll, slot::width), kSizeMin);
  EXPECT_EQ(s.num(scroll, slot::height), kSizeMin);
  EXPECT_EQ(s.num(row, slot::width), kSizeMax);
  EXPECT_EQ(s.num(copy, slot::children), -1);
  EXPECT_EQ(s.num(row, slot::render_max_width), 65536);
  EXPECT_EQ(s.num(row, slot::render_max_height), 65535);
  EXPECT_EQ(s.num(row, slot::background_1), 16777215);
  EXPECT_EQ(s.num(row, slot::content_changed), 1);
  EXPECT_TRUE(s.get(row, slot::name).is_text());
  EXPECT_EQ(s.num(row, slot::element_type), type::multielement);
  ASSERT_NE(s.children(row), nullptr);
  EXPECT_TRUE(s.children(row)->empty());
}

// Creation pops ids in the reverse of the order they were freed. Getting parent, to, from, child
// therefore means the child was freed first, then the two tween copies, from before to, and the
// parent last.
TEST_F(Store, DestroyingATweeningElementFreesChildrenThenCopiesThenItself) {
  ElementId parent = engine.create(type::canvas), child = engine.create(type::label);
  engine.add(parent, child);
  ElementId to = engine.tween(parent);
  ElementId from = engine.store().link(parent, slot::tween_from);
  engine.destroy(parent, false);
  EXPECT_EQ(engine.create(1), parent);
  EXPECT_EQ(engine.create(1), to);
  EXPECT_EQ(engine.create(1), from);
  EXPECT_EQ(engine.create(1), child);
}

// With true as the second argument the element survives and keeps the same list handle, so
// anything that stored the handle stays valid. Adding with no element on either side returns false
// and leaves the list as it was.
TEST_F(Store, DestroyingChildrenOnlyKeepsTheElementAndItsEmptiedList) {
  ElementId parent = engine.create(type::canvas);
  engine.add(parent, engine.create(type::label));
  const double list = num(parent, slot::children);
  engine.destroy(parent, true);
  EXPECT_TRUE(engine.store().alive(parent));
  EXPECT_EQ(num(parent, slot::children), list);
  EXPECT_TRUE(engine.store().children(parent)->empty());
  EXPECT_FALSE(engine.add(parent, ElementId{}));
  EXPECT_FALSE(engine.add(ElementId{}, parent));
  EXPECT_TRUE(engine.store().children(parent)->empty());
}

TEST_F(Store, CopyLeavesOutListHoverSpinnerAndTextBoxSlots) {
  auto& s = engine.store();
  ElementId a = engine.create(type::textbox), b = engine.create(type::canvas);
  // Each numeric slot of b gets 1000 plus its own index, so a matching value in a proves that the
  // slot was copied. The loop starts at 1 because slot 0 holds the child list, which must stay
  // valid.
  for (int k = 1; k < kSlotCount; ++k)
    if (!slot_table()[k].text) s.set(b, k, 1000.0 + k);
  s.set(b, slot::name, "b");
  const double list = num(a, slot::children);
  engine.copy(a, b);
  EXPECT_EQ(num(a, slot::children), list);
  for (int k : {slot::mouse_hover, slot::animation, slot::select1, slot::next_enter})
    EXPECT_NE(num(a, k), 1000.0 + k) << k;
  // The cache and surface handles are copied like plain numbers, unlike the child list, so after a
  // copy two elements can name the same one.
  for (int k : {slot::element_type, slot::tween, slot::child_cache, slot::surface, slot::x1})
    EXPECT_EQ(num(a, k), 1000.0 + k) << k;
  EXPECT_EQ(s.text(a, slot::name), "b");
}

// Both a and its child a1 are called "x", and the parent must win. Searching from no element gives
// no element instead of a fault.
TEST_F(Store, FindReturnsTheFirstMatchInPreOrder) {
  auto& s = engine.store();
  ElementId root = engine.create(type::canvas), a = engine.create(type::canvas);
  ElementId a1 = engine.create(type::label), b = engine.create(type::label);
  engine.add(root, a);
  engine.add(a, a1);
  engine.add(root, b);
  s.set(a, slot::name, "x");
  s.set(a1, slot::name, "x");
  s.set(b, slot::name, "y");
  s.set(root, slot::name, "r");
  EXPECT_EQ(engine.find(root, "x"), a);
  EXPECT_EQ(engine.find(root, "y"), b);
  EXPECT_EQ(engine.find(root, "missing"), ElementId{});
  EXPECT_EQ(engine.find(ElementId{}, "x"), ElementId{});
  s.set(root, slot::name, "");
  EXPECT_EQ(engine.find(root, ""), root);
}

// A hashname of 0 means either the children property or an unknown name, so it cannot be used to
// test whether a name exists. Get and set do tell them apart and stop with a fatal error, also for
// a number used as a key.
TEST_F(Store, AccessByNameKnowsEveryPropertyAndRefusesOthers) {
  ElementId e = engine.create(type::label);
  EXPECT_EQ(engine.get(e, "children").number(), num(e, slot::children));
  engine.set(e, "UNUSED3", 7.0);
  EXPECT_EQ(num(e, 54), 7);
  EXPECT_EQ(engine.hashname("children"), 0);
  EXPECT_EQ(engine.hashname("nothing"), 0);
  EXPECT_EQ(engine.hashname("background-sprite-fill"), 109);
  EXPECT_EQ(fatal_text([&] { engine.get(e, "animate"); }), "Trying to access element animate");
  EXPECT_EQ(fatal_text([&] { engine.set(e, 12.0, 1.0); }), "Trying to access element 12");
}

// The last argument picks the element itself (0), its starting copy (1) or its end copy (2). While
// the child is not tweening, asking for 1 returns the child.
TEST_F(Store, GrabElementPicksATweeningChildsCopies) {
  ElementId parent = engine.create(type::canvas), child = engine.create(type::label);
  engine.add(parent, child);
  EXPECT_EQ(engine.grab_element(parent, 0, 1), child);
  ElementId to = engine.tween(child);
  EXPECT_EQ(engine.grab_element(parent, 0, 2), to);
  EXPECT_EQ(engine.grab_element(parent, 0, 1), engine.store().link(child, slot::tween_from));
  EXPECT_EQ(engine.grab_element(parent, 0, 0), child);
}

}  // namespace
}  // namespace cf::layout::test
