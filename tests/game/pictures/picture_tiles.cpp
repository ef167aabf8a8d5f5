/*
 * Makes a picture larger than the window by drawing it one window-sized tile at a time, then
 * writes it as a PNG. render_tiled has the caller draw each tile, reads the window back and copies
 * the pixels into one sheet held in memory. write_png then turns the sheet into filtered rows
 * through put_row, packs them with zlib and wraps the result in chunks.
 */
#include "picture_tiles.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

namespace cf::pictures {
namespace {

// Highest byte first, as PNG wants its numbers: 1986 goes out as 0, 0, 7, 194.
void put_u32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts the data alone but the checksum covers type and data, so the two are joined
// first. An empty chunk such as IEND still gets its checksum.
void put_chunk(std::string& out, std::string_view type, const std::string& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type) + data;
  out += body;
  put_u32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                static_cast<uInt>(body.size()))));
}

// Gives the neighbour nearest to a + b - c: for 10, 20 and 15 the estimate is 15, so c wins. Ties
// go to a, then b; a PNG reader breaks them the same way, so the order must stay.
int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// One row filtered each of the five ways; the way whose bytes lie closest to zero is kept, which
// is what packs best.
void put_row(const std::vector<std::uint8_t>& row, const std::vector<std::uint8_t>& above,
             std::vector<Bytef>& out) {
  constexpr std::size_t bpp = 3;
  std::array<std::vector<std::uint8_t>, 5> ways;
  std::array<long, 5> cost{};
  for (std::size_t f = 0; f < ways.size(); ++f) {
    ways[f].resize(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
      const int a = i >= bpp ? row[i - bpp] : 0, b = above[i], c = i >= bpp ? above[i - bpp] : 0;
      // The place in this list is PNG's own filter number, written before the row, so the order is
      // fixed. The average is taken in int, where a + b can't wrap at 256.
      const int predicted = std::array{0, a, b, (a + b) / 2, paeth(a, b, c)}[f];
      ways[f][i] = static_cast<std::uint8_t>(row[i] - predicted);
      // Differences wrap at 256, so 3 - 5 is stored as 254; read as signed it costs 2, not 254.
      cost[f] += std::abs(static_cast<std::int8_t>(ways[f][i]));
    }
  }
  const auto best =
      static_cast<std::size_t>(std::min_element(cost.begin(), cost.end()) - cost.begin());
  out.push_back(static_cast<Bytef>(best));
  out.insert(out.end(), ways[best].begin(), ways[best].end());
}

// Opaque RGB, eight bits a channel.
bool write_png(const Image& image, const std::string& file) {
  const auto w = static_cast<std::size_t>(image.width);
  std::vector<Bytef> raw;
  raw.reserve((w * 3 + 1) * static_cast<std::size_t>(image.height));
  // PNG takes the row above the first one as all zeros.
  std::vector<std::uint8_t> row(w * 3), above(w * 3, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.at(x, y);
      for (int c = 0; c < 3; ++c)
        row[static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(p >> (16 - 8 * c));
    }
    put_row(row, above, raw);
    // The next row is predicted from this one's unfiltered bytes; the old buffer is then
    // overwritten in full.
    std::swap(row, above);
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, raw.data(),
                static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  packed.resize(packed_size);
  std::string header;
  put_u32(header, static_cast<std::uint32_t>(image.width));
  put_u32(header, static_cast<std::uint32_t>(image.height));
  // Built from a list because the zeros would end a C string early.
  header += std::string{8, 2, 0, 0, 0};  // depth 8, RGB, deflate, adaptive filters, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", packed);
  put_chunk(png, "IEND", "");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << png;
  // Flushing first lets a failed open or a late write error show in the result.
  return static_cast<bool>(out.flush());
}

}  // namespace

// Calls draw_area once per tile with the tile's bounds in the caller's units, so it must draw the
// same scene each time.
bool render_tiled(SdlBackend& backend, Draw& draw, double width, double height,
                  double pixels_per_unit, Colour back, const std::function<void(Rect)>& draw_area,
                  const std::string& out_png) {
  SdlRenderDevice& device = backend.sdl_render();
  // The picture may be shown smaller than 1280 x 720 where the screen is small: a tile is what
  // the window shows of it.
  const Vec2 p0 = device.picture_to_output({0, 0});
  const Vec2 p1 = device.picture_to_output({kPictureRect.x2, kPictureRect.y2});
  const int left = static_cast<int>(std::lround(p0.x)), top = static_cast<int>(std::lround(p0.y));
  const int tile_w = static_cast<int>(std::lround(p1.x - p0.x));
  const int tile_h = static_cast<int>(std::lround(p1.y - p0.y));
  Image sheet{static_cast<int>(std::ceil(width * pixels_per_unit)),
              static_cast<int>(std::ceil(height * pixels_per_unit)),
              {}};
  sheet.pixels.assign(
      static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height), 0);
  for (int ty = 0; ty < sheet.height; ty += tile_h) {
    for (int tx = 0; tx < sheet.width; tx += tile_w) {
      // Tiles at the right and bottom keep their full size, so the scale doesn't change, and the
      // copy below cuts the excess: with tiles 1280 wide, a sheet of 2400 drops the last 160
      // columns of its second tile.
      const Rect area{tx / pixels_per_unit, ty / pixels_per_unit, (tx + tile_w) / pixels_per_unit,
                      (ty + tile_h) / pixels_per_unit};
      backend.poll_events();
      draw.reset_to_picture();
      device.set_target(std::nullopt);
      device.clear(back, 1);
      draw.set_transform(area, kPictureRect);
      draw_area(area);
      device.present();
      const Image shown = device.read_window();
      for (int y = 0; y < tile_h && ty + y < sheet.height; ++y)
        for (int x = 0; x < tile_w && tx + x < sheet.width; ++x)
          sheet.pixels[static_cast<std::size_t>(ty + y) * static_cast<std::size_t>(sheet.width) +
                       static_cast<std::size_t>(tx + x)] = shown.at(left + x, top + y);
    }
  }
  if (!write_png(sheet, out_png)) {
    std::cerr << "cannot write " << out_png << '\n';
    return false;
  }
  std::cout << out_png << ": " << sheet.width << " x " << sheet.height << '\n';
  return true;
}

}  // namespace cf::pictures
