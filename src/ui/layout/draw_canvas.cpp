#include "ui/layout/draw_canvas.h"

namespace cf::layout {

void DrawCanvas::text_centred(double x, double y, std::string_view s, double width, double xscale,
                              double yscale) {
  draw_.set_halign(HAlign::Center);
  draw_.set_valign(VAlign::Middle);
  draw_.text_ext_transformed(x, y, s, -1, width, xscale, yscale, 0);
  draw_.set_halign(HAlign::Left);
  draw_.set_valign(VAlign::Top);
}

Vec2 DrawCanvas::sprite_size(SpriteId s) {
  const SpriteDef* d = assets_.sprite(s);
  return d ? Vec2{static_cast<double>(d->width), static_cast<double>(d->height)} : Vec2{};
}

}  // namespace cf::layout
