// Drawing a frame: per view the backgrounds, the instances by depth (higher first), the
// particles and the foregrounds, the instances above the world, then the GUI layer. Only what a
// view shows is drawn.
#include <algorithm>
#include <cmath>
#include <span>

#include "platform/engine_internal.h"

namespace cf {
namespace {

// Serves as both source and target of set_transform, which maps coordinates one to one wherever no
// view applies.
constexpr Rect kPicture{0, 0, kPictureWidth, kPictureHeight};

}  // namespace

void Engine::draw_frame() {
  draw_.set_transform(kPicture, kPicture);
  // Without a GPU a clear is a full-screen fill: it is left out where it would never show.
  if (room_.show_background_colour && !backgrounds_cover_picture())
    draw_.clear(room_.background, 1);
  if (room_.views_enabled) {
    for (int i = 0; i < kViewCount; ++i) {
      const View& v = room_.views[static_cast<std::size_t>(i)];
      if (!v.visible) continue;
      draw_.set_view_index(i);
      draw_.set_transform(v.area, v.port);
      draw_world(v.area);
    }
  } else {
    draw_.set_view_index(0);
    draw_world(kPicture);
  }
  // The views leave their own transform behind, so the GUI layer needs the plain one again; index
  // -1 tells this layer from a view, whose index is 0 or higher.
  draw_.set_view_index(-1);
  draw_.set_transform(kPicture, kPicture);
  // The list is complete before the first handler runs, so a handler cannot disturb the walk over
  // drawers(). It can still end an instance further down the list, which is why alive_ is tested
  // again below.
  std::vector<Instance*> gui;
  for (Instance* inst : world_->drawers())
    if (inst->alive_ && inst->visible && (inst->book_.events & kEventDrawGui) != 0)
      gui.push_back(inst);
  // Higher depths come first and so end up underneath. The stable sort keeps instances of equal
  // depth in the order of drawers().
  std::stable_sort(gui.begin(), gui.end(),
                   [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
  for (Instance* inst : gui) {
    if (!inst->alive_) continue;
    HandlerScope scope(*world_, inst);
    inst->on_draw_gui();
  }
  backend_.render().present();
}

// Draws one view's share of the room. Instances come from two sources, those without a draw event
// from the grid and those with one from drawers(); the two tests of kEventDraw exclude each other,
// so no instance is listed twice.
void Engine::draw_world(const Rect& area) {
  draw_backgrounds(area, false);
  std::vector<Instance*> list;
  world_->near(area, KindId{}, [&](Instance& inst) {
    if (inst.visible && (inst.book_.events & kEventDraw) == 0 && inst.sprite.valid())
      list.push_back(&inst);
  });
  // After the walk above, which brings the grid covers up to date.
  auto shown = [&](const Instance& inst) {
    const Rect& c = inst.book_.cover;
    // An instance that does not draw in place may paint anywhere, so its cover cannot rule it out.
    // For the others touching edges count: a cover ending at x 100 is shown in an area starting at
    // x 100.
    return !inst.book_.draws_in_place || (inst.book_.in_grid && c.x1 <= area.x2 &&
                                          area.x1 <= c.x2 && c.y1 <= area.y2 && area.y1 <= c.y2);
  };
  for (Instance* inst : world_->drawers())
    if (inst->alive_ && inst->visible && (inst->book_.events & kEventDraw) != 0 && shown(*inst))
      list.push_back(inst);
  // std::sort does not keep equal elements in place, so the order field settles equal depths,
  // lower first. Without it overlapping instances could swap between frames.
  std::sort(list.begin(), list.end(), [](const Instance* a, const Instance* b) {
    if (a->depth != b->depth) return a->depth > b->depth;
    return a->book_.order < b->book_.order;
  });
  auto draw = [&](std::span<Instance* const> part) {
    for (Instance* inst : part) {
      if (!inst->alive_) continue;
      HandlerScope scope(*world_, inst);
      inst->on_draw();
    }
  };
  // The depths fall along the sorted list, so the first one at or below kAboveWorldDepth starts a
  // tail that belongs above the particles and foregrounds.
  const auto above = std::find_if(list.begin(), list.end(), [](const Instance* inst) {
    return inst->depth <= kAboveWorldDepth;
  });
  draw({list.begin(), above});
  draw_particles();
  draw_backgrounds(area, true);
  draw({above, list.end()});
}

// With views on, one visible view is enough, provided its port spans the whole picture and a
// background covers its area.
bool Engine::backgrounds_cover_picture() {
  if (!room_.views_enabled) return background_covers(kPicture);
  for (const View& v : room_.views) {
    if (v.visible && v.port.x1 <= 0 && v.port.y1 <= 0 && v.port.x2 >= kPictureWidth &&
        v.port.y2 >= kPictureHeight && background_covers(v.area))
      return true;
  }
  return false;
}

// May answer false too often, which costs only a needless clear. A wrong true would leave the
// pixels of an earlier frame showing, so each doubtful case has to count as not covered.
bool Engine::background_covers(const Rect& area) {
  if (draw_.blend() != BlendMode::Normal) return false;
  for (const RoomBackground& bg : room_.backgrounds) {
    if (!bg.visible || bg.foreground || bg.alpha < 1) continue;
    const SpriteDef* s = assets_.sprite(bg.sprite);
    if (s == nullptr) continue;
    // Drawn as in draw_backgrounds: the picture's top-left corner at the layer's place.
    const double w = s->width * bg.xscale, h = s->height * bg.yscale;
    if (w <= 0 || h <= 0) continue;
    // A tiled axis is covered at any offset. Otherwise the image must span it: with the area from
    // 0 to 1280, a layer at -10 that is 1300 wide reaches 1290 and covers it.
    const bool across = bg.htiled || (bg.x <= area.x1 && area.x2 <= bg.x + w);
    const bool down = bg.vtiled || (bg.y <= area.y1 && area.y2 <= bg.y + h);
    if (across && down && draw_.sprite_opaque(bg.sprite)) return true;
  }
  return false;
}

void Engine::draw_backgrounds(const Rect& area, bool foreground) {
  for (const RoomBackground& bg : room_.backgrounds) {
    if (!bg.visible || bg.foreground != foreground) continue;
    const SpriteDef* s = assets_.sprite(bg.sprite);
    if (s == nullptr) continue;
    double w = s->width * bg.xscale, h = s->height * bg.yscale;
    // The size is a divisor and the step of the loops below, which would not end with a step of
    // zero.
    if (w <= 0 || h <= 0) continue;
    double x0 = bg.x, y0 = bg.y, x1 = bg.x, y1 = bg.y;
    if (bg.htiled) {
      // Goes back to the last tile edge at or before the area's left side. With tiles 100 wide, a
      // layer at 0 and an area from 250, floor(2.5) gives a start at 200; a layer at 30 and an
      // area from 0 give floor(-0.3) = -1 and a start at -70.
      x0 = bg.x + std::floor((area.x1 - bg.x) / w) * w;
      x1 = area.x2;
    }
    if (bg.vtiled) {
      y0 = bg.y + std::floor((area.y1 - bg.y) / h) * h;
      y1 = area.y2;
    }
    // On an axis without tiling start and end are equal, so its loop runs once.
    for (double y = y0; y <= y1; y += h)
      for (double x = x0; x <= x1; x += w)
        draw_.sprite_ext(bg.sprite, 0, x + s->origin.x * bg.xscale, y + s->origin.y * bg.yscale,
                         bg.xscale, bg.yscale, 0, colours::white, bg.alpha);
  }
}

void Engine::particle_burst(double x, double y, int size, Colour colour) {
  // Gives 12, 18 or 24 particles for sizes 0, 1 and 2; sizes beyond that range count as the
  // nearest end.
  int count = 12 + 6 * std::clamp(size, 0, 2);
  for (int i = 0; i < count; ++i) {
    double dir = random_.real(360);
    double speed = random_.range(1, 3 + 2 * size);
    detail::Particle p;
    p.position = {x, y};
    p.velocity = {lengthdir_x(speed, dir), lengthdir_y(speed, dir)};
    p.size = 2 + 2 * std::clamp(size, 0, 2);
    p.life = 15 + static_cast<int>(random_.integer(10));
    p.colour = colour;
    particles_.push_back(p);
  }
}

void Engine::update_particles() {
  for (auto& p : particles_) {
    p.position.x += p.velocity.x;
    p.position.y += p.velocity.y;
    --p.life;
  }
  // Runs before the frame is drawn, so draw_particles meets only particles with at least one step
  // left.
  std::erase_if(particles_, [](const detail::Particle& p) { return p.life <= 0; });
}

void Engine::draw_particles() {
  if (particles_.empty()) return;
  // The drawing colour and alpha are shared with the instances' draw handlers, so they are put
  // back after the loop.
  Colour c = draw_.colour();
  double a = draw_.alpha();
  for (const auto& p : particles_) {
    draw_.set_colour(p.colour);
    // Opaque until ten steps are left, then fading: life 5 gives alpha 0.5 and life 1 gives 0.1.
    draw_.set_alpha(std::min(1.0, p.life / 10.0));
    draw_.rectangle(p.position.x - p.size / 2, p.position.y - p.size / 2, p.position.x + p.size / 2,
                    p.position.y + p.size / 2, false);
  }
  draw_.set_colour(c);
  draw_.set_alpha(a);
}

}  // namespace cf
