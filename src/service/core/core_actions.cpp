/*
 * Registers what the core actions do: errors and notices, room and sound commands, script
 * callbacks, and sprites or sounds replaced from downloaded files. Registration only stores
 * handlers; they run later from the action loop, so the objects they refer to must outlive the
 * queue's use of them. Numbers from a record are converted before use, and for ids one that cannot
 * be converted becomes -1, which the handlers then treat as naming nothing or pass to the host.
 */
#include "service/core/core_messages.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/base/path_text.h"
#include "service/core/options.h"

#include "service/core/whole_number.h"

namespace cf::service {

namespace {

// A record may hold fewer arguments than its handler reads, so handlers go through this instead of
// indexing the vector.
Value value_or_zero(const ActionRecord& r, std::size_t i) {
  return i < r.args.size() ? r.args[i].value : Value();
}

namespace fs = std::filesystem;

// The file that a resource record names, when it is a plain file inside the folder of
// downloaded resources: named relative to the folder or by a path into it, without "..", and
// with no link among the folders above it leading out. Nothing for any other name.
std::optional<fs::path> downloaded_file(const fs::path& folder, const std::string& name) {
  if (folder.empty() || name.empty()) return std::nullopt;
  const fs::path given = utf8_path(name);
  // Any ".." refuses the name, even where the path would end up inside the folder, as in
  // "a/../b.png".
  for (const fs::path& part : given) {
    if (part == "..") return std::nullopt;
  }
  std::error_code ec;
  // Links in the folder's own path are resolved here, so that the comparison below is between two
  // real paths; a folder that does not exist ends the check.
  const fs::path base = fs::canonical(folder, ec);
  if (ec) return std::nullopt;
  const fs::path full = given.has_root_path() ? given : folder / given;
  // The status is taken without following a link, so a name that is itself a link is refused, as
  // are a directory and a missing file.
  if (!fs::is_regular_file(fs::symlink_status(full, ec))) return std::nullopt;
  const fs::path parent = fs::canonical(full.parent_path(), ec);
  if (ec) return std::nullopt;
  // With base "/dl", a file directly in it gives "." and one in "/dl/a" gives "a", both accepted;
  // a parent of "/tmp" gives "../tmp" and is refused. An empty result means no relative path
  // exists.
  const fs::path inside = parent.lexically_relative(base);
  if (inside.empty() || *inside.begin() == "..") return std::nullopt;
  return parent / full.filename();
}

}  // namespace

void CoreMessages::register_resource_action(ActionQueue& actions) {
  // The record holds the kind, the index to replace and the file name, in that order.
  actions.on(action::kResourceLoaded, [this](const ActionRecord& r) {
    Host& host = d_.host;
    Errors& errors = d_.errors;
    const Value index = value_or_zero(r, 1);
    errors.debug("Resource locked & loaded");
    errors.debug("Index: " + to_display(index));
    const std::string name = to_display(value_or_zero(r, 2));
    const auto file = downloaded_file(host.resource_folder(), name);
    // A refused name returns before any removal, since it may point at a file outside the
    // downloads folder.
    if (!file) {
      errors.debug("Resource file refused, it is not a file in the downloads folder: " + name);
      return;
    }
    std::error_code size_error;  // a size that cannot be read counts as too large
    if (fs::file_size(*file, size_error) > kMaxResourceFileBytes) {
      errors.debug("Resource file refused, it is larger than " +
                   std::to_string(kMaxResourceFileBytes) + " bytes: " + name);
      fs::remove(*file, size_error);
      return;
    }
    // An unknown kind replaces nothing, but the file is still removed at the end.
    const int kind = checked_whole(value_or_zero(r, 0).number()).value_or(-1);
    const int at = checked_whole(index.number()).value_or(-1);
    if (kind == 0) {
      errors.debug("Sprite...");
      host.replace_sprite(SpriteId(at), *file);  // the sprite's origin stays as it is
    } else if (kind == 1) {
      errors.debug("Sound...");
      errors.debug(std::to_string(
          ClientOptions::sound_replace(host, SoundId(at), *file, ClientOptions::sound_get_kind(at),
                                       ClientOptions::sound_get_preload(at))));
    } else if (kind == 2) {
      // The engine keeps no backgrounds of their own: a room's background layers draw sprites.
      errors.debug("Background...");
    }
    errors.debug("Resource loaded.");
    std::error_code ec;
    // The download is used once: it goes whatever the replacement's outcome, so nothing may count
    // on the file after this handler. A failed removal is ignored.
    fs::remove(*file, ec);
  });
}

void CoreMessages::register_room_actions(ActionQueue& actions) {
  // These are references, so the handlers' captures bind to the objects themselves and stay valid
  // after this method returns.
  Host& host = d_.host;
  Errors& errors = d_.errors;
  actions.on(action::kRoomGoto, [&host, &errors](const ActionRecord& r) {
    const RoomId room(checked_whole(value_or_zero(r, 0).number()).value_or(-1));
    // A room the host does not have is ignored, without a debug line.
    if (!host.room_exists(room)) return;
    errors.debug("Server command: " + std::to_string(room.value));
    host.goto_room(room);
  });
  actions.on(action::kRoomGotoNext, [&host, &errors](const ActionRecord&) {
    errors.debug("Server command: room_goto_next");
    host.goto_next_room();
  });
  actions.on(action::kRoomGotoPrevious, [&host, &errors](const ActionRecord&) {
    errors.debug("Server command: room_goto_previous");
    host.goto_previous_room();
  });
  actions.on(action::kRoomRestart, [&host, &errors](const ActionRecord&) {
    errors.debug("Server command: room_restart");
    host.restart_room();
  });
  // The sound's number comes either from the record's main value or from its first argument:
  // kSoundPlay with a from of 7 plays sound 7, while kServerSoundStop finds the 7 in argument 0.
  // The effect is copied into the handler because it runs long after this method has ended.
  const auto sound_action = [&host](bool from_argument, auto effect) {
    return [&host, from_argument, effect](const ActionRecord& r) {
      const SoundId sound(
          checked_whole(from_argument ? value_or_zero(r, 0).number() : static_cast<double>(r.from))
              .value_or(-1));
      if (host.sound_exists(sound)) effect(sound);
    };
  };
  actions.on(action::kSoundPlay,
             sound_action(false, [&host](SoundId s) { host.play_sound(s, false); }));
  actions.on(action::kSoundLoop,
             sound_action(false, [&host](SoundId s) { host.play_sound(s, true); }));
  actions.on(action::kSoundStop, sound_action(false, [&host](SoundId s) { host.stop_sound(s); }));
  actions.on(action::kServerSoundStop,
             sound_action(true, [&host](SoundId s) { host.stop_sound(s); }));
  actions.on(action::kSoundStopAll, [&host](const ActionRecord&) { host.stop_all_sounds(); });
}

void CoreMessages::register_callback_actions(ActionQueue& actions) {
  Callbacks& callbacks = d_.callbacks;
  // The three makers differ in what the script receives: no argument, the record's main value as a
  // number, or argument 0 as text. Each copies the slot, so the script is looked up when the
  // action runs and may be set after registration.
  const auto plain = [&callbacks](Callback slot) {
    return [&callbacks, slot](const ActionRecord&) { callbacks.run(slot); };
  };
  const auto with_from = [&callbacks](Callback slot) {
    return [&callbacks, slot](const ActionRecord& r) {
      callbacks.run(slot, {Value(static_cast<double>(r.from))});
    };
  };
  const auto with_text = [&callbacks](Callback slot) {
    return [&callbacks, slot](const ActionRecord& r) {
      callbacks.run(slot, {Value(to_display(value_or_zero(r, 0)))});
    };
  };
  actions.on(action::kDisconnected, [&callbacks](const ActionRecord&) {
    callbacks.run(Callback::connection_lost, {Value("Disconnect")});
  });
  actions.on(action::kKicked, with_text(Callback::kick));
  actions.on(action::kSessionChange, with_from(Callback::session_change));
  actions.on(action::kVsEnd, plain(Callback::vs_end));
  actions.on(action::kVsBegin, plain(Callback::vs_begin));
  actions.on(action::kDataUpdateResult, with_from(Callback::data_update_result));
  actions.on(action::kAuthToken, with_text(Callback::auth_token));
  // The script number travels in the record instead of a callback slot; one that names no script
  // runs nothing.
  actions.on(action::kBdbOpened, [&callbacks](const ActionRecord& r) {
    const int script = checked_whole(value_or_zero(r, 0).number()).value_or(-1);
    callbacks.run_script(script, {Value(static_cast<double>(r.from))});
  });
  actions.on(action::kP2p, [this](const ActionRecord& r) {
    // Without a script the message is reported and its values are dropped, not kept for a script
    // set later.
    if (!d_.callbacks.is_set(Callback::p2p)) {
      d_.errors.error(
          "Received a P2P message, but no script is set to handle P2P messages. "
          "orv_script_set_p2p(script) should be called before any P2P messages are received.");
      return;
    }
    // The values follow the p2p id and the sender, one argument each.
    std::vector<Value> args = {value_or_zero(r, 0), Value(static_cast<double>(r.from))};
    // At most the values the record holds, whatever its count says.
    const auto held = static_cast<std::int32_t>(r.args.size() > 2 ? r.args.size() - 2 : 0);
    // A record of five arguments holds three values: a count of 10 is cut to 3, a count of 2
    // passes two, and a negative count passes none.
    const auto count = static_cast<std::size_t>(
        std::clamp<std::int32_t>(clamped_whole(value_or_zero(r, 1).number()), 0, held));
    for (std::size_t i = 0; i < count; ++i)
      args.push_back(value_or_zero(r, 2 + i));
    d_.callbacks.run(Callback::p2p, args);
  });
}

void CoreMessages::register_actions(ActionQueue& actions) {
  actions.on(action::kError,
             [this](const ActionRecord& r) { d_.errors.error(to_display(value_or_zero(r, 0))); });
  actions.on(action::kAchievement, [this](const ActionRecord& r) {
    d_.notices.show(Notice::achievement,
                    "Achievement unlocked: " + to_display(value_or_zero(r, 0)));
  });
  register_room_actions(actions);
  register_callback_actions(actions);
  register_resource_action(actions);
}

}  // namespace cf::service
