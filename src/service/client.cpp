/*
 * Builds the client's parts, connects them to one another and drives them frame by frame. The
 * constructor hands the parts what they share, and `register_state` registers their handlers and
 * actions and fills the hook lists. The program calls `orv_init` first, as `orv_settings` uses the
 * controller it stores; until the settings are done, `orv_step` advances only the windows. A full
 * step takes in messages, sends changes, works the script queue, smooths and flushes, then runs
 * notices and actions.
 */
#include "service/client.h"

#include <cstdlib>

#include "service/core/whole_number.h"
#include "service/wire/message_ids.h"
#include "service/wire/protocol.h"

namespace cf::service {

namespace {

// A number, or the number a numeric text gives (0 for any other text).
double as_number(const Value& v) {
  if (v.is_number()) return v.number();
  return std::strtod(v.text().c_str(), nullptr);
}

}  // namespace

// C++ runs these initialisers in the order the class declares the members, whatever order is
// written here, so a part whose constructor uses another needs that one declared before it.
Client::Client(ClientPorts ports, ServiceSettings settings)
    : host_(ports.host),
      windows_(ports.windows),
      settings_(std::move(settings)),
      errors(host_),
      callbacks(host_, errors),
      options(errors, host_.frame_rate()),
      notices(windows_, options),
      actions(errors),
      receiver(messages, errors),
      connection(ports.link, host_, errors, actions, receiver, settings_),
      login(LoginDeps{host_, errors, connection, actions, callbacks, notices, scripts, windows_,
                      identity, logout_hooks, settings_}),
      chat(host_, windows_, callbacks, simple_mode_),
      scene_(ports.engine, settings_.game_id),
      self(OwnPlayerDeps{connection, errors, identity, options, scene_, player_object_}),
      others(OtherPlayersDeps{host_, connection, errors, actions, callbacks, notices, options,
                              scene_, other_player_object_}),
      instances(InstanceSyncDeps{host_, connection, errors, actions, options, identity, self,
                                 scene_, room_, [this] { return room_for_frame(); }}),
      sessions(connection, actions),
      teams(connection, errors, self, others),
      versus(connection, errors, actions),
      globals(connection, errors),
      stores(connection, errors),
      highscores(connection, errors, host_, actions, callbacks, identity),
      achievements(connection, errors),
      statistics(connection, errors),
      friends(connection, errors, actions, callbacks, notices),
      admin(connection),
      p2p(connection, errors, actions),
      chat_messages(connection, actions),
      data_blocks(connection, errors, host_, callbacks, actions),
      resources(connection, errors, scene_),
      updates(errors, scene_),
      sending(connection, actions, scene_),
      core_messages_(CoreMessageDeps{host_, errors, connection, actions, callbacks, notices,
                                     identity, login}) {
  // A logout takes the other-player instances away first; their logout callback does not run.
  logout_hooks.before_send.emplace_back([this] {
    if (other_player_object_.value > 0 && host_.instance_exists(other_player_object_)) {
      host_.destroy_all(other_player_object_);
    }
  });
  login.register_handlers(messages);
  core_messages_.register_handlers(messages);
  core_messages_.register_actions(actions);
  chat.register_actions(actions);
  register_state();
}

void Client::register_state() {
  self.register_actions(actions);
  others.register_handlers(messages);
  others.register_actions(actions);
  instances.register_handlers(messages);
  instances.register_actions(actions);
  sessions.register_handlers(messages);
  teams.register_handlers(messages);
  // `versus` is not given the other players or the instances; this function lets it clear their
  // records.
  versus.register_handlers(messages, [this] {
    others.forget();
    instances.forget_records();
  });
  globals.register_handlers(messages);
  stores.register_handlers(messages);
  highscores.register_handlers(messages);
  highscores.register_actions(actions);
  achievements.register_handlers(messages);
  statistics.register_handlers(messages);
  friends.register_handlers(messages);
  friends.register_actions(actions);
  p2p.register_handlers(messages);
  chat_messages.register_handlers(messages);
  // Chat's constructor is not given `others`. It reaches a player's name and the display over him
  // through these two functions.
  chat.player_name = [this](PlayerId id) { return others.orv_other_get_string(id, "name"); };
  chat.show_over_sender = [this](PlayerId id, const std::string& text, std::uint32_t colour) {
    others.show_chat(id, text, colour);
  };
  data_blocks.register_handlers(messages);
  resources.register_handlers(messages, actions);
  updates.register_handlers(messages);
  location.register_handlers(messages);
  sending.register_handlers(messages);

  hooks.publish.emplace_back([this](RoomId room) { self.publish(room); });
  // Hooks run in the order they are added, so each step lets the globals send first, then the
  // player's own variables, the instances and the position.
  hooks.send_changes.emplace_back([this] { globals.send_changes(); });
  hooks.send_changes.emplace_back([this] { self.send_variables(); });
  hooks.send_changes.emplace_back([this] { instances.send_changes(); });
  hooks.send_changes.emplace_back([this] { self.send_position(); });
  hooks.smooth.emplace_back([this] { others.smooth(); });
  hooks.after_actions.emplace_back([this](RoomId room) { instances.per_frame(room); });
  hooks.after_actions.emplace_back([this](RoomId room) { others.update_instances(room); });

  // One hook clears these parts together, so a new part that keeps state for a login needs its
  // call added here.
  logout_hooks.forget.emplace_back([this] {
    achievements.forget();
    statistics.forget();
    friends.forget();
    stores.forget();
    globals.forget();
    self.forget();
    others.forget();
    instances.forget();
    teams.forget();
    p2p.forget();
    sessions.forget();
  });
}

void Client::orv_init(KindId controller) {
  windows_.start_layout_engine();
  windows_.set_area(0, 0, -1, -1);
  controller_ = controller;
  if (!host_.kind_persistent(controller)) {
    errors.fatal("orv_init(): The Orvane Server-object should be persistent.");
  }
}

void Client::orv_settings(const Value& simple, const Value& version, KindId own_player,
                          KindId other_player) {
  if (!connection.connected()) connection.orv_connect();
  errors.debug("Connected.");
  // Anything above 0.5 turns simple mode on, as a number or as a text: "1" does, while 0.5 and
  // "yes", which reads as 0, do not.
  simple_mode_ = as_number(simple) > 0.5;
  version_num_ = as_number(version);
  orv_setversion(version_num_);
  // One negative id unsets both objects: with 5 and -1, neither is kept and nothing is made
  // persistent.
  if (own_player.value < 0 || other_player.value < 0) {
    player_object_ = KindId();
    other_player_object_ = KindId();
  } else {
    player_object_ = own_player;
    other_player_object_ = other_player;
    host_.make_persistent(other_player);
  }
  errors.mark_settings_done();
  if (!host_.instance_exists(controller_)) host_.create_instance(controller_, 0, 0);
}

void Client::orv_setversion(double version) {
  connection.send(wire::msg::kGameVersion, [&](Outgoing& out) { out.payload.f64(version); });
}

double Client::orv_version() {
  return wire::kProtocolVersion;
}

double Client::orv_time() const {
  // Seconds: 12500000 microseconds with 2.5 to subtract give 10.
  return static_cast<double>(host_.micros()) / 1e6 - identity.subtract_time;
}

RoomId Client::room_for_frame() {
  if (callbacks.is_set(Callback::room_id)) {
    // A room number that is NaN stands for the engine's own room.
    return RoomId(
        clamped_whole(callbacks.run(Callback::room_id).number(), host_.current_room().value));
  }
  return host_.current_room();
}

void Client::orv_step() {
  windows_.step();
  if (!errors.settings_done()) return;
  // Taken once and kept, so that the hooks of this step all get the same room even if the
  // callback's answer changes meanwhile.
  room_ = room_for_frame();
  // Published before `receive_step`, so that the changes sent there are those of this frame.
  if (simple_mode_) {
    for (const auto& hook : hooks.publish)
      hook(room_);
  }
  receive_step();
  notices.tick();
  actions.run_loop();
  // These come after the messages and the action loop, so that they work on what both have changed
  // in this frame.
  if (simple_mode_) {
    for (const auto& hook : hooks.after_actions)
      hook(room_);
  }
}

void Client::receive_step() {
  ++step_timer_;
  receiver.dispatch_all();
  // Asked after the dispatch, so a login state changed by a message just taken in counts in this
  // same step.
  if (login.logged_in()) {
    for (const auto& hook : hooks.send_changes)
      hook();
  }
  work_script_queue();
  for (const auto& hook : hooks.smooth)
    hook();
  // Comes last, so that what the hooks and queued scripts have written leaves in this frame.
  connection.flush();
}

void Client::work_script_queue() {
  // Worked whenever connected, so that a first login made before the service's first data
  // goes out once it has arrived.
  if (connection.connected()) {
    for (const int entry : scripts.take()) {
      // The queue mixes script numbers with this one marker, which stands for a login to be made
      // at its turn.
      if (entry == kQueuedLogin) {
        login.login_execute();
      } else {
        callbacks.run_script(entry);
      }
    }
    return;
  }
  // Without a connection the queue is left as it is, and only a waiting login causes a new
  // attempt, at least kLoginRetryMs after the last one. The login stays queued and is made once
  // connected.
  if (scripts.holds_login() && !connection.connecting() &&
      host_.millis() - connection.last_attempt_ms() >= kLoginRetryMs) {
    connection.orv_connect();
  }
}

}  // namespace cf::service
