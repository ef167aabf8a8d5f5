/*
 * Covers instance synchronisation in both directions. Outgoing tests call the script functions on
 * engine instances, step the client and look at the frames sent; incoming ones queue a body with
 * body_from(), step, and look at the copies the engine then holds. An instance and its record are
 * separate things, tied by a sync id, and several tests check that one can exist without the
 * other. Since sent_with() and sent() take the frames away, the order in which a test asks for
 * them matters.
 */
#include <gtest/gtest.h>

#include <limits>

#include "service/state/handle_value.h"
#include "service/state/sync_body.h"
#include "state_fixture.h"

namespace cf::service::test {
namespace {

struct InstanceSyncTest : StateFixture {
  void SetUp() override { start_logged_in(); }
  InstanceSync& sync() { return client->instances; }

  // A body as the service relays it from the player in `slot`.
  void body_from(std::uint8_t slot, SyncKind kind, std::uint16_t wire_id, std::int64_t object,
                 double x, double y, std::vector<SyncVariable> vars = {}) {
    // Caches made afresh for each call keep the bodies independent, so a test can send them in any
    // order or twice.
    SlotCaches caches;
    wire::Bytes payload, ahead;
    wire::Writer w(payload);
    // A relayed body starts with the sender's slot. Those the client sends lack it, and start with
    // the body's own first byte.
    w.u8(slot);
    Outgoing out{w, ahead, caches};
    // The direction is fixed at 90, which a test reads back from a copy's motion.
    write_sync_body(
        out, SyncBody{kind, SyncId::from_wire(wire_id), object, x, y, 90, 2, std::move(vars)});
    receive(frame(sync_message_id(kind, false), [&](wire::Writer& f) { f.chars(payload); }));
  }
  // Returns the instances of a kind that the engine holds, local ones included. An entry is null
  // if the instance is not a Synced.
  std::vector<Synced*> copies(KindId kind) {
    std::vector<Synced*> out;
    for (Instance* i : engine->all(kind))
      out.push_back(dynamic_cast<Synced*>(i));
    return out;
  }
};

TEST_F(InstanceSyncTest, EachKindTravelsUnderItsOwnMessage) {
  struct Case {
    int kind;
    std::uint8_t id;
    bool has_sync_id;
  };
  // Columns are the kind passed by the script, the message id it is sent under, and whether the
  // instance gets a sync id.
  const Case cases[] = {{1, 26, false}, {9, 27, false}, {3, 8, true},
                        {11, 28, true}, {7, 29, true},  {15, 30, true}};
  for (const Case& c : cases) {
    Instance* inst = engine->create(kShot, 10, 10);
    sync().orv_instance_sync(inst->handle(), c.kind);
    step();
    const auto sent_bodies = sent_with(c.id);
    EXPECT_EQ(sent_bodies.size(), 1u) << c.kind;
    EXPECT_EQ(dynamic_cast<Synced*>(inst)->sync_id.valid(), c.has_sync_id) << c.kind;
    // The synced event is raised on the instance exactly once.
    EXPECT_EQ(dynamic_cast<Synced*>(inst)->user_events, std::vector<int>{kSyncedEvent});
  }
  // Numbers between the valid kinds are refused. The error goes to a dialog, one for each call,
  // and not to the service windows.
  for (const int wrong : {2, 4, 6}) {
    Instance* inst = engine->create(kShot, 10, 10);
    sync().orv_instance_sync(inst->handle(), wrong);
    EXPECT_EQ(windows.messages.size(), 0u);
  }
  // Four of the six valid kinds have a sync id, and those are the ones that keep a record. Kinds 1
  // and 9 are sent once and forgotten.
  EXPECT_EQ(sync().instance_count(), 4u);
  const auto texts = dialog_texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(),
                       "orv_instance_sync: Invalid second argument. The argument should be "
                       "is_onetime, is_extended, or is_full"),
            3);
}

TEST_F(InstanceSyncTest, ATextAsInstanceOrKindIsRefusedAndAHandleNumberSyncs) {
  Instance* inst = engine->create(kShot, 10, 10);
  const Value number = handle_value(inst->handle());
  struct Case {
    Value instance, kind;
    const char* error;
  };
  // With both arguments wrong, the last case reports the instance, so argument 0 is checked first.
  const Case cases[] = {
      {Value("1"), Value(1.0),
       "orv_instance_sync: Got a string as instance (argument 0), but it should be a real."},
      {number, Value("1"),
       "orv_instance_sync: Expected the second argument to be a real, but got a string."},
      {Value("1"), Value("1"),
       "orv_instance_sync: Got a string as instance (argument 0), but it should be a real."},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    sync().orv_instance_sync(cases[i].instance, cases[i].kind);
    // One more dialog for each call: a refused call stops at its first error.
    ASSERT_EQ(dialog_texts().size(), i + 1);
    EXPECT_EQ(dialog_texts().back(), cases[i].error);
  }
  step();
  EXPECT_TRUE(sent_with(26).empty());
  // The same instance given as a plain number works, so a script can pass on a handle it stored as
  // a real.
  sync().orv_instance_sync(number, Value(1.0));
  step();
  EXPECT_EQ(sent_with(26).size(), 1u);
}

TEST_F(InstanceSyncTest, BuiltInNamesCarryWhatTheEngineHolds) {
  Input& in = engine->input();
  const auto event = [&](InputEvent::Type type, Key key, MouseButton button = MouseButton::Left,
                         std::string text = {}) {
    InputEvent e;
    e.type = type;
    e.key = key;
    e.button = button;
    e.text = std::move(text);
    in.apply(e);
  };
  event(InputEvent::Type::KeyDown, Key::D);
  in.begin_frame();  // D becomes the last key
  // A goes down after begin_frame(), so D is still the last key when the values are read: 68 and
  // not 65.
  event(InputEvent::Type::KeyDown, Key::A);
  // The text is UTF-8 with a two-byte character, to show that it is carried whole.
  event(InputEvent::Type::Text, Key::None, MouseButton::Left, "h\xc3\xa9");
  event(InputEvent::Type::MouseDown, Key::None, MouseButton::Right);
  Instance* inst = engine->create(kShot, 10, 10);
  backend.window_title = "Arena";
  SpriteDef back;
  // The background has no size of its own here. Its width and height have to come from this
  // sprite, so 48 and 24 differ to catch a swap.
  back.id = SpriteId(5);
  back.name = "back";
  back.width = 48;
  back.height = 24;
  assets.add(back);
  Room& room = engine->room();
  room.persistent = true;
  room.backgrounds.emplace_back().sprite = back.id;
  room.views[0].follow = inst->handle();
  const std::pair<const char*, Value> expected[] = {
      {"keyboard_string", Value("h\xc3\xa9")},
      {"keyboard_key", Value(68.0)},  // the last key pressed, still held
      {"mouse_button", Value(2.0)},
      {"game_id", Value(wire::kDefaultGameId)},
      {"mouse_lastbutton", Value(2.0)},
      {"room_caption", Value("Arena")},
      {"room_persistent", Value(1.0)},
      {"background_width", Value(48.0)},
      {"background_height", Value(24.0)},
      {"view_follow", handle_value(inst->handle())},
  };
  std::vector<Value> names;
  for (const auto& [name, value] : expected)
    names.emplace_back(name);
  // The values are read from the engine during this call, with no step in between, and seen_map
  // shows what was gathered.
  sync().orv_instance_sync(inst->handle(), kSyncOnetime, names);
  const auto& seen = dynamic_cast<Synced*>(inst)->seen_map;
  for (const auto& [name, value] : expected) {
    ASSERT_TRUE(seen.contains(name)) << name;
    EXPECT_EQ(seen.at(name), value) << name;
  }
  // A is left down on purpose, so that keyboard_key has a held key to fall back to once D is up.
  event(InputEvent::Type::KeyUp, Key::D);
  event(InputEvent::Type::MouseUp, Key::None, MouseButton::Right);
  in.begin_frame();
  sync().orv_instance_sync(
      inst->handle(), kSyncOnetime,
      {Value("keyboard_key"), Value("mouse_button"), Value("mouse_lastbutton")});
  EXPECT_EQ(dynamic_cast<Synced*>(inst)->seen_map.at("keyboard_key"), Value(65.0))
      << "the last key is up: the one still held";
  EXPECT_EQ(dynamic_cast<Synced*>(inst)->seen_map.at("mouse_button"), Value(0.0));
  EXPECT_EQ(dynamic_cast<Synced*>(inst)->seen_map.at("mouse_lastbutton"), Value(2.0))
      << "the last button stays once it is up";
}

TEST_F(InstanceSyncTest, FourteenVariablesPassAndTheFifteenthIsRefused) {
  Instance* inst = engine->create(kShot, 10, 10);
  // v0 to v13 are accepted. v14 is the fifteenth and brings up the one dialog.
  for (int i = 0; i < 15; ++i)
    sync().orv_instance_sync_var_add("v" + std::to_string(i), i);
  EXPECT_EQ(dialog_texts(), (std::vector<std::string>{"You cannot sync more than 13 variables!"}));
  sync().orv_instance_sync(inst->handle(), kSyncOnetime);
  EXPECT_EQ(dynamic_cast<Synced*>(inst)->seen_map.size(), 14u);
  // The synchronisation has used up the list, so this dialog is about the name, which is a number
  // instead of a text.
  sync().orv_instance_sync_var_add(Value(3.0), 1);
  EXPECT_EQ(dialog_texts().size(), 2u);
}

TEST_F(InstanceSyncTest, VariablesAddedForACallWithAnInvalidKindTravelWithTheNextOne) {
  Instance* inst = engine->create(kShot, 10, 10);
  sync().orv_instance_sync_var_add("a", 1);
  // The kind is refused before the list of added variables is taken, so "a" stays and goes out
  // together with "b".
  sync().orv_instance_sync(inst->handle(), 2);
  sync().orv_instance_sync_var_add("b", 2);
  sync().orv_instance_sync(inst->handle(), kSyncOnetime);
  step();
  const auto bodies = sent_with(26);
  ASSERT_EQ(bodies.size(), 1u);
  // The low two bits of the body's first byte count its variables here.
  EXPECT_EQ(bodies[0].payload.at(0) & 3, 2) << "both variables, in two slots";
  EXPECT_EQ(dynamic_cast<Synced*>(inst)->seen_map.size(), 2u);
}

TEST_F(InstanceSyncTest, HandingOverAllGoesByInstanceSoAnUnlinkedRecordStaysPut) {
  player_arrives(5, 9, "Ada");
  body_from(5, SyncKind::extended, 7, 999, 200, 20);  // names no kind: its record stays unlinked
  Instance* mine = engine->create(kPiece, 10, 10);
  sync().orv_instance_sync(mine->handle(), kSyncExtended);
  step();
  // Clears what was sent so far, so that the handover is looked for among new frames.
  sent();
  ASSERT_EQ(sync().instance_count(), 2u);
  // Two records exist but one has an instance, so a single frame 63 goes out.
  sync().orv_instance_handover_all();
  step();
  const auto handovers = sent_with(63);
  ASSERT_EQ(handovers.size(), 1u);
  wire::Reader r(handovers[0].payload);
  // The frame carries the short wire id. It has to be turned into a SyncId before it can be
  // compared.
  EXPECT_EQ(SyncId::from_wire(r.u16()), dynamic_cast<Synced*>(mine)->sync_id);
}

TEST_F(InstanceSyncTest, ASynchronisationAsksTheRoomCallbackForTheRoomAtTheCall) {
  client->callbacks.orv_script_set_roomid(40);
  step();
  ASSERT_EQ(calls_of(40).size(), 1u) << "once for the frame";
  Instance* inst = engine->create(kShot, 10, 10);
  sync().orv_instance_sync(inst->handle(), kSyncOnetime);
  // No step() lies between the synchronisation and this check, so the second call was made by the
  // synchronisation itself.
  EXPECT_EQ(calls_of(40).size(), 2u) << "and again for a synchronisation made between frames";
}

TEST_F(InstanceSyncTest, DebugLinesNameTheIdsAndInstancesTheyTellOf) {
  client->errors.orv_debug_enable();
  player_arrives(5, 9, "Ada");
  // Drops the lines from the arrival and the set-up before the ones under test are written.
  engine->log().clear();
  body_from(5, SyncKind::full, 8, kPiece.value, 200, 20);
  step();
  Synced* piece = copies(kPiece).at(0);
  const std::string handle = handle_text(piece->handle());
  // A SyncId is the wire id plus 1,000,000: wire id 8 appears as 1000008 in the lines below. No
  // record has 1000999.
  sync().orv_instance_set_real(SyncId(1000999), "hp", 1);
  receive(frame(9, [](wire::Writer& w) { w.u16(8); }));
  Instance* mine = engine->create(kPiece, 10, 10);
  sync().orv_instance_sync(mine->handle(), kSyncExtended);
  // The text is taken while the instance exists, because the line about its loss is written after
  // destroy().
  const std::string mine_handle = handle_text(mine->handle());
  mine->destroy();
  step();
  const auto& lines = engine->log().lines();
  for (const std::string& line : std::vector<std::string>{
           "Received instance to sync: is_full 11 / piece",
           "Created is_full instance " + handle + ", 1 / start", "LinkSync: 1000008 ==> " + handle,
           "orv_instance_set_*: Unknown instance 1000999", "Destroy 1000008", "IID: " + handle,
           "Instance " + mine_handle + " does not exist"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

TEST_F(InstanceSyncTest, IdsComeFromTheRangeSkipHeldOnesAndNeverRepeatWhenTheBlockIsFull) {
  // Gives the client a block of wire ids to draw from. The first one handed out is 2001, one above
  // the start, which reads as 1002001.
  receive(frame(25, [](wire::Writer& w) {
    w.u16(2000);
    w.u16(3000);
  }));
  step();
  std::vector<std::int64_t> ids;
  for (int i = 0; i < 3; ++i) {
    Instance* inst = engine->create(kPiece, 10, 10);
    sync().orv_instance_sync(inst->handle(), kSyncExtended);
    ids.push_back(dynamic_cast<Synced*>(inst)->sync_id.value);
  }
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1002001, 1002002, 1002003}));

  // Goes on from 3, because three instances are already synced, and brings the total to 1000.
  for (int i = 3; i < 1000; ++i) {
    Instance* inst = engine->create(kPiece, 10, 10);
    sync().orv_instance_sync(inst->handle(), kSyncExtended);
  }
  EXPECT_EQ(sync().instance_count(), 1000u);
  step();
  sent();
  Instance* extra = engine->create(kPiece, 10, 10);
  // With no id free, the call makes no record and sends no frame 8, and the instance carries on
  // locally without a valid id.
  sync().orv_instance_sync(extra->handle(), kSyncExtended);
  step();
  EXPECT_EQ(sync().instance_count(), 1000u);
  EXPECT_FALSE(dynamic_cast<Synced*>(extra)->sync_id.valid()) << "it stays local";
  EXPECT_TRUE(sent_with(8).empty());

  // Frees an id in the middle of the block, so the next search has to pass over the held ones to
  // find it.
  sync().orv_instance_sync_destroy(SyncId(1002500));
  Instance* again = engine->create(kPiece, 10, 10);
  sync().orv_instance_sync(again->handle(), kSyncExtended);
  EXPECT_EQ(dynamic_cast<Synced*>(again)->sync_id, SyncId(1002500)) << "the one free id";
}

TEST_F(InstanceSyncTest, ReadsAndWritesGoThroughTheRecordByIdOrHandle) {
  Instance* inst = engine->create(kPiece, 30, 40);
  sync().orv_instance_sync(inst->handle(), kSyncFull, {Value("image_alpha"), Value("nothing")});
  const SyncId id = dynamic_cast<Synced*>(inst)->sync_id;
  EXPECT_EQ(sync().orv_instance_get(inst->handle(), "image_alpha"), Value(1.0));
  // A known record without the variable gives an empty text, while an unknown record gives 0, so a
  // script can tell the two apart.
  EXPECT_EQ(sync().orv_instance_get(id, "absent"), Value(""));
  EXPECT_EQ(sync().orv_instance_get(SyncId(1000999), "absent"), Value(0.0));
  EXPECT_TRUE(sync().orv_instance_is_owner(id));
  EXPECT_TRUE(sync().orv_instance_set(inst->handle(), "hp", 5));
  EXPECT_FALSE(sync().orv_instance_set(SyncId(1000999), "hp", 5));
  // x is set as a real on the record, and the change goes out in frame 62, separate from the named
  // variables in frame 61.
  EXPECT_TRUE(sync().orv_instance_set_real(id, "x", 31));
  step();
  // This call takes the frames of other ids as well, which is why the frame 62 from the same step
  // can't be found afterwards.
  const auto vars = sent_with(61);
  EXPECT_EQ(vars.size(), 2u) << "the pending variable of the full body, and hp";
  EXPECT_EQ(sent_with(62).size(), 0u) << "taken by the earlier call";
  // Makes a new change so that a frame 62 is sent again, this time with nothing taking it first.
  sync().orv_instance_set_real(id, "x", 32);
  step();
  EXPECT_EQ(sent_with(62).size(), 1u);

  EXPECT_TRUE(sync().orv_instance_sync_destroy(inst->handle()));
  step();
  EXPECT_EQ(sent_with(9).size(), 1u);
  // The record went with the first destroy, so a second one finds nothing and returns false.
  EXPECT_FALSE(sync().orv_instance_sync_destroy_silent(id));
  EXPECT_TRUE(inst->alive()) << "the local instance is left alone";
}

TEST_F(InstanceSyncTest, ReceivedCopiesAreMadeOnlyOfKindsThatTravelAndOnlyOnce) {
  player_arrives(5, 9, "Ada");
  // A one-time body belongs to no record, so wire id 0 serves as a filler.
  body_from(5, SyncKind::onetime, 0, kShot.value, 100, 100,
            {{"image_angle", Value(30.0), 0.01}, {"sprite_width", Value(7.0), 0.01}});
  body_from(5, SyncKind::onetime, 0, kLocal.value, 100, 100);
  body_from(5, SyncKind::onetime, 0, 999, 100, 100);
  body_from(5, SyncKind::extended, 7, kPiece.value, 200, 20);
  // Repeats the body for a live id. It must find the existing record instead of creating a second
  // piece.
  body_from(5, SyncKind::extended, 7, kPiece.value, 200, 20);
  step();
  const auto shots = copies(kShot);
  ASSERT_EQ(shots.size(), 1u);
  // The body names slot 5, which is resolved to player 9 through the earlier arrival.
  EXPECT_EQ(shots[0]->owner, PlayerId(9));
  EXPECT_EQ(shots[0]->image_angle, 30);
  EXPECT_EQ(shots[0]->seen_map.count("sprite_width"), 1u) << "only through the map";
  EXPECT_EQ(shots[0]->motion.direction(), 90);
  EXPECT_EQ(engine->count(kLocal), 0) << "a kind that does not travel is created by nobody else";
  const auto pieces = copies(kPiece);
  ASSERT_EQ(pieces.size(), 1u) << "a second body for a live id makes no second copy";
  EXPECT_EQ(pieces[0]->sync_id, SyncId::from_wire(7));
  EXPECT_EQ(sync().orv_instance_get_owner(pieces[0]->handle()), PlayerId(9));
  EXPECT_FALSE(sync().orv_instance_is_owner(SyncId::from_wire(7)));

  // Frame 9 removes both the record and the engine's copy, unlike a local sync destroy, which
  // leaves the instance alive.
  receive(frame(9, [](wire::Writer& w) { w.u16(7); }));
  step();
  EXPECT_EQ(engine->count(kPiece), 0) << "ended by the other side";
  EXPECT_EQ(sync().instance_count(), 0u);
}

TEST_F(InstanceSyncTest, TheGreatestIndexABodyCanCarryNamesNoKind) {
  client->errors.orv_debug_enable();
  player_arrives(5, 9, "Ada");
  engine->log().clear();
  for (const SyncKind kind : {SyncKind::onetime, SyncKind::full})
    body_from(5, kind, 8, 4294967295, 200, 20);
  step();
  for (const KindId kind : {kShot, kPiece, kLocal})
    EXPECT_EQ(engine->count(kind), 0);
  // The one-time body leaves nothing behind, so the single record is that of the full one.
  EXPECT_EQ(sync().instance_count(), 1u) << "the full body's record stays unlinked";
  const auto& lines = engine->log().lines();
  // The name after the slash is empty, as no kind has this index.
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "Received instance to sync: is_full 4294967295 / "),
      lines.end());
}

TEST_F(InstanceSyncTest, AFullCopyFollowsItsOwnerAndACopyThatEndsItselfIsReported) {
  player_arrives(5, 9, "Ada");
  client->options.orv_optimize_set_spc(2);
  body_from(5, SyncKind::full, 8, kPiece.value, 200, 20);
  body_from(5, SyncKind::full, 9, kSelfEnd.value, 10, 10);
  step();
  step();  // what the action loop sent goes out with the next flush
  // One record is left of two: the copy that ended itself takes its record with it.
  EXPECT_EQ(sync().instance_count(), 1u);
  EXPECT_EQ(sent_with(9).size(), 1u) << "the copy that ended itself is reported destroyed";
  receive(frame(62, [](wire::Writer& w) {
    w.u16(8);
    w.s32(260);
    w.s32(30);
    w.u8(0x80);
    w.u8(0x00);
    w.u8(0x00);
  }));
  receive(frame(61, [](wire::Writer& w) {
    w.u16(8);
    w.u8(1);
    w.string("image_xscale");
    // Infinity arrives and can be read back from the record, but it is not applied to the
    // instance, whose scale stays 1.
    w.f64(std::numeric_limits<double>::infinity());
  }));
  step();
  Synced* piece = copies(kPiece).at(0);
  EXPECT_EQ(piece->x, 260);
  EXPECT_EQ(piece->y, 30);
  EXPECT_EQ(sync().orv_instance_get_real(piece->handle(), "image_xscale"),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(piece->image_xscale, 1);

  // Ties slot 6 to the client's own player id. The handover after it names the new owner by slot,
  // so this frame has to come first.
  receive(frame(140, [this](wire::Writer& w) {
    w.u8(6);
    w.id64(client->self.orv_self_playerid());
  }));
  receive(frame(63, [](wire::Writer& w) {
    w.u16(8);
    w.u8(6);
  }));
  step();
  // Slot 6 is now this client, so the copy it received has become its own.
  EXPECT_TRUE(sync().orv_instance_is_owner(piece->handle()));
}

TEST_F(InstanceSyncTest, ACopyThatVanishesLocallyIsDestroyedForEveryoneAndLogoutForgetsAll) {
  Instance* mine = engine->create(kPiece, 10, 10);
  sync().orv_instance_sync(mine->handle(), kSyncExtended);
  step();
  sent();
  // Removes the instance in the engine without telling the synchronisation, which finds it missing
  // at a later step.
  mine->destroy();
  step();
  // The first step notices the loss, and the second gives the resulting frame time to go out.
  step();
  EXPECT_EQ(sent_with(9).size(), 1u);
  EXPECT_EQ(sync().instance_count(), 0u);

  Instance* kept = engine->create(kPiece, 10, 10);
  sync().orv_instance_sync(kept->handle(), kSyncFull);
  client->login.orv_logout();
  // Logging out drops the records at once, with no step needed.
  EXPECT_EQ(sync().instance_count(), 0u);
}

}  // namespace
}  // namespace cf::service::test
