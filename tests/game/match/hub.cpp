/*
 * Runs several game clients in one process and relays between them what each one sends. While a
 * client runs its frame, the instances it synchronises and the messages it sends are only queued
 * in the hub. Hub::frames steps the clients in turn, then deliver() empties the queues into the
 * other engines, and update_views() copies each logged-in player's cube to the others. Chat lines
 * and players' variables skip the queues and cross at once. Input is held per client until its
 * next frame.
 */
#include "hub.h"

#include <fstream>
#include <random>

#include "game/common/kinds.h"
#include "game/common/rooms.h"
#include "game/match/match.h"
#include "platform/kind_class.h"
#include "test_paths.h"

namespace cf::test {
namespace {

// The map's hidden finds belong to the front end, which a match test leaves out: their kinds
// take the numbers and names that the game gives them, with no behaviour, so that the shipped
// map loads and its finds stand where the game puts them.
class Find final : public Instance {};

// The kinds count from 0 but the names from 1: i = 0 registers "tumbra_pickup1" and "gem_pickup1".
void register_finds(KindRegistry& kinds) {
  for (int i = 0; i < kinds::kCollectibleCount; ++i) {
    for (const auto& [id, name] : {std::pair{kinds::tumbra_pickup(i), "tumbra_pickup"},
                                   std::pair{kinds::gem_pickup(i), "gem_pickup"}}) {
      KindInfo info;
      info.id = id;
      info.name = name + std::to_string(i + 1);
      bind_class<Find>(info);
      kinds.add(std::move(info));
    }
  }
}

}  // namespace

std::filesystem::path Hub::shipped_assets() {
  return test::source_dir() / "assets";
}

ScratchDir::ScratchDir(const std::string& prefix) {
  static std::mt19937_64 names(std::random_device{}());
  dir_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(names()));
  std::filesystem::create_directories(dir_);
}

ScratchDir::~ScratchDir() {
  // The move constructor clears the path of its source, so an empty path marks a folder that now
  // belongs to another object. The error_code overload below keeps a failed removal from throwing
  // out of the destructor.
  if (dir_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

ScratchDir Hub::arena(const std::string& objects_json) {
  ScratchDir made("cf-match-");
  const std::filesystem::path& dir = made.dir();
  std::filesystem::create_directories(dir / "rooms");
  std::string objects;
  // The pieces stand 480 pixels apart, from x = 240 to 39 * 480 + 240 = 18960, along a room of 400
  // * 48 = 19200 pixels.
  for (int i = 0; i < 40; ++i)
    objects += R"({"type": "ground", "x": )" + std::to_string(i * 480 + 240) + R"(, "y": 1992},)";
  objects += R"({"type": "storml", "x": 0, "y": 0}, {"type": "drop_ship", "x": 200, "y": 400},)";
  objects += R"({"type": "cube", "x": 200, "y": 400})";
  // The cube closes the fixed list without a comma, so one is added only when more objects follow;
  // a trailing comma would be invalid JSON.
  if (!objects_json.empty()) objects += "," + objects_json;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a client can read it.
  std::ofstream(dir / "rooms" / "room0.json")
      << R"({"width": 400, "height": 50, "tilewidth": 48, "tileheight": 48, "properties": [)"
      << R"({"name": "views", "type": "bool", "value": true}], "layers": [)"
      << R"({"type": "objectgroup", "objects": [)" << objects << "]}]}";
  return made;
}

Client::Client(Hub& hub, int index, const std::filesystem::path& assets_root, RoomId room,
               bool phone)
    : hub_(hub),
      index_(index),
      id_(PlayerId(1000 + index)),
      name_("player" + std::to_string(index)),
      assets_(assets_root),
      ctx_{*this, *this, profile} {
  match::register_assets(assets_);
  match::register_kinds(catalog_.kinds, ctx_);
  register_finds(catalog_.kinds);
  match::register_scripts(catalog_.scripts, ctx_);
  // The lambda reads engine_ only when it runs, so it can be registered before the engine exists.
  catalog_.room_creation[rooms::room0] = [this] { match::start_match_room(*engine_); };
  EngineConfig config;
  config.seed = static_cast<std::uint64_t>(index) + 1;
  config.phone = phone;
  engine_ = std::make_unique<Engine>(backend_, assets_, catalog_, config);
  engine_->start(room);
}

Client::~Client() = default;

void Client::self_set(std::string_view name, const Value& value) {
  vars_.insert_or_assign(std::string(name), value);
}

// An unknown or logged-out player reads as 0, as does a variable never set. A "name" set through
// self_set wins over the built-in name.
Value Client::other_get(PlayerId player, std::string_view name) const {
  const Client* o = hub_.by_id(player);
  if (o == nullptr || !o->logged_in_) return Value(0);
  auto it = o->vars_.find(name);
  if (it != o->vars_.end()) return it->second;
  return name == "name" ? Value(o->name_) : Value(0);
}

int Client::other_count() const {
  int n = 0;
  for (const auto& c : hub_.clients_)
    if (c.get() != this && c->logged_in_) ++n;
  return n;
}

// Takes a snapshot: copies start from the position and motion at this call, even if the instance
// moves on before delivery.
void Client::instance_sync(Instance& inst, SyncKind kind) {
  if (!inst.alive() || !logged_in_) return;
  hub_.syncs_.push_back({index_, inst.kind(), inst.x, inst.y, inst.motion.speed(),
                         inst.motion.direction(), kind == SyncKind::Extended, inst.handle()});
}

double Client::statistic_get(std::string_view name) const {
  auto it = stats_.find(name);
  return it == stats_.end() ? 0 : it->second;
}

void Client::p2p_send(PlayerId to, int message) {
  if (logged_in_) hub_.p2p_.push_back({index_, to, message});
}

// Reaches every running client, the sender included, even one that has logged out.
void Client::chat(std::string_view text, Colour colour) {
  for (auto& c : hub_.clients_)
    if (c->running_) c->chat_lines.push_back({std::string(text), colour});
}

// The reference points into pending_, so fill in the event before queueing another, which may move
// the storage.
InputEvent& Client::queue(InputEvent::Type t) {
  pending_.push_back(InputEvent{});
  pending_.back().type = t;
  return pending_.back();
}

void Client::key_down(Key k) {
  queue(InputEvent::Type::KeyDown).key = k;
}
void Client::key_up(Key k) {
  queue(InputEvent::Type::KeyUp).key = k;
}

// Scales through the view as it stands now, so a moving view or target needs a new call. With a
// view starting at x = 100 and twice as wide as the picture, room x = 300 becomes picture x = 100.
void Client::mouse_at_room(double x, double y) {
  const Rect& a = engine_->room().views[0].area;
  InputEvent& e = queue(InputEvent::Type::MouseMove);
  e.position = {(x - a.x1) * kPictureWidth / a.width(), (y - a.y1) * kPictureHeight / a.height()};
  mouse_ = e.position;
}

void Client::mouse_button(bool down) {
  InputEvent& e = queue(down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp);
  e.button = MouseButton::Left;
  e.position = mouse_;
}

void Client::touch(int device, bool down, double gx, double gy) {
  InputEvent& e = queue(down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp);
  e.device = device;
  e.position = {gx, gy};
}

void Client::touch_move(int device, double gx, double gy) {
  InputEvent& e = queue(InputEvent::Type::TouchMove);
  e.device = device;
  e.position = {gx, gy};
}

void Client::frame() {
  if (!running_) return;
  // Everything queued goes to the one frame about to run, so a press and a release queued together
  // both fall in it.
  for (InputEvent& e : pending_)
    backend_.script(engine_->frame() + 1, std::move(e));
  pending_.clear();
  engine_->run_frame();
  if (engine_->exit_requested() != Engine::Exit::None) {
    running_ = false;
    logged_in_ = false;
  }
}

Hub::Hub(int players, const std::filesystem::path& assets_root, RoomId room, bool phone) {
  // Each client starts its room inside its constructor, before it joins clients_: while client 2
  // starts, other_count() can see only clients 0 and 1.
  for (int i = 0; i < players; ++i)
    clients_.push_back(std::make_unique<Client>(*this, i, assets_root, room, phone));
}

Hub::Hub(int players, ScratchDir root, RoomId room, bool phone)
    : Hub(players, root.dir(), room, phone) {
  // The delegated constructor has already read the path; moving the folder earlier would have left
  // it empty.
  arena_.emplace(std::move(root));
}

Client* Hub::by_id(PlayerId id) {
  for (auto& c : clients_)
    if (c->id_ == id) return c.get();
  return nullptr;
}

void Hub::frames(int n) {
  for (int i = 0; i < n; ++i) {
    // All clients step before anything is delivered, so what is sent in one frame arrives after it
    // for everybody, whatever the order of the clients.
    for (auto& c : clients_)
      c->frame();
    deliver();
    update_views();
  }
}

void Hub::click_room(int who, double x, double y) {
  Client& c = (*this)[who];
  c.mouse_at_room(x, y);
  frames(1);
  c.mouse_button(true);
  frames(2);
  c.mouse_button(false);
  frames(2);
}

void Hub::deliver() {
  for (const Sync& s : syncs_) {
    // The group starts with the sender's own instance, so that it ends together with its copies.
    std::vector<std::pair<int, InstanceHandle>> copies{{s.from, s.origin}};
    for (auto& c : clients_) {
      if (c->index_ == s.from || !c->running_ || !c->logged_in_) continue;
      Instance* made = c->engine_->create(s.kind, s.x, s.y);
      if (made == nullptr) continue;
      made->motion.set_direction(s.direction);
      made->motion.set_speed(s.speed);
      match::set_owner(*made, clients_[s.from]->id_);
      copies.emplace_back(c->index_, made->handle());
    }
    if (s.extended) extended_.push_back(std::move(copies));
  }
  syncs_.clear();
  for (const P2p& m : p2p_) {
    Client* to = by_id(m.to);
    // A message that cannot be taken now is dropped, not kept for later. The script gets the
    // sender's id as text, "1000" for client 0.
    if (to == nullptr || !to->logged_in_ || !to->p2p_script_) continue;
    to->engine_->scripts().run(
        to->p2p_script_, {Value(m.message), Value(std::to_string(clients_[m.from]->id_.value))});
  }
  p2p_.clear();
  // A built piece that ended on one client ends on all.
  std::erase_if(extended_, [this](const std::vector<std::pair<int, InstanceHandle>>& group) {
    bool gone = false;
    for (const auto& [i, h] : group)
      if (clients_[i]->running_ && clients_[i]->engine_->find(h) == nullptr) gone = true;
    if (!gone) return false;
    for (const auto& [i, h] : group)
      if (Instance* inst = clients_[i]->engine_->find(h)) inst->destroy();
    return true;
  });
}

void Hub::update_views() {
  for (auto& c : clients_) {
    if (!c->running_) continue;
    for (auto& o : clients_) {
      if (o.get() == c.get()) continue;
      auto it = c->views_.find(o->id_.value);
      // A view may have ended in its own engine; its handle then finds nothing and a new view is
      // made below.
      Instance* view = it != c->views_.end() ? c->engine_->find(it->second) : nullptr;
      if (!o->logged_in_) {
        if (view != nullptr) view->destroy();
        c->views_.erase(o->id_.value);
        continue;
      }
      const Instance* their = o->engine_->first(kinds::cube);
      if (their == nullptr) continue;
      if (view == nullptr) {
        view = c->engine_->create(kinds::other_cube, their->x, their->y);
        if (auto* pv = dynamic_cast<service::PlayerFields*>(view)) pv->player_id = o->id_;
        c->views_[o->id_.value] = view->handle();
      }
      view->x = their->x;
      view->y = their->y;
      view->image_angle = their->image_angle;
      view->image_index = their->image_index;
    }
  }
}

}  // namespace cf::test
