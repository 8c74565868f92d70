/*
 * Implements an RGBA picture in memory: clipped pixel writes, filled shapes, a small built-in
 * font, copying between pictures and PNG output. Shapes, labels and paste all end in set, which
 * replaces the pixel, alpha included; blend alone mixes with what is there. Both ignore points
 * outside the picture, so callers may draw partly or wholly beyond its edges. Placeholder colours
 * come from a hash of a key, so the same key gives the same colour in every run.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "stb_image_write.h"

namespace databuild {
namespace {

// 3x5 glyphs, one string of 15 cells per character, rows top to bottom.
struct Glyph {
  char c;
  const char* bits;
};

// An entry needs all 15 cells, since drawLabel reads them by index without checking the length.
// Letters are listed in upper case because glyphBits folds to it.
constexpr Glyph GLYPHS[] = {
    {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"},
    {'3', "111001111001111"}, {'4', "101101111001001"}, {'5', "111100111001111"},
    {'6', "111100111101111"}, {'7', "111001010010010"}, {'8', "111101111101111"},
    {'9', "111101111001111"}, {'A', "010101111101101"}, {'B', "110101110101110"},
    {'C', "011100100100011"}, {'D', "110101101101110"}, {'E', "111100110100111"},
    {'F', "111100110100100"}, {'G', "011100101101011"}, {'H', "101101111101101"},
    {'I', "111010010010111"}, {'K', "101101110101101"}, {'L', "100100100100111"},
    {'M', "101111111101101"}, {'N', "110101101101101"}, {'O', "010101101101010"},
    {'P', "110101110100100"}, {'R', "110101110101101"}, {'S', "011100010001110"},
    {'T', "111010010010010"}, {'U', "101101101101111"}, {'X', "101101010101101"},
    {'-', "000000111000000"}, {'#', "101111101111101"}, {':', "000010000010000"},
    {'.', "000000000000010"}, {'/', "001001010100100"}, {' ', "000000000000000"},
};

const char* glyphBits(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Glyph& g : GLYPHS)
    if (g.c == c) return g.bits;
  // A character without a glyph, such as 'J', becomes a hollow box with the same cells as '0'.
  return "111101101101111";
}

// Empty text gives one empty line, and a newline at the very end adds none: "A\n" is one line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) lines.push_back(line);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// Set once, before any thread encodes.
const bool kCompressionSet = (stbi_write_png_compression_level = 6, true);

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* p = static_cast<uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

}  // namespace

// The arithmetic wraps at 32 bits by design, and swapping a and b gives another result. Changing
// any constant recolours every key.
uint32_t mixHash(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

// Converts hue, saturation and value to RGB. The hash gives a hue from 0 up to but not including
// 6, whose whole part picks the sector. At hue 1.5 with the default saturation and value, c is
// 0.598, x 0.299 and m 0.322, which gives 158, 235, 82. Saturation and value must lie within 0 to
// 1 for the channels to fit a byte.
Rgba colourFor(uint32_t key, double saturation, double value) {
  double hue = (mixHash(key, 0x51u) % 360u) / 60.0;
  double c = value * saturation;
  double x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
  double m = value - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  auto to8 = [m](double v) { return static_cast<uint8_t>(std::lround((v + m) * 255.0)); };
  return {to8(r), to8(g), to8(b), 255};
}

// The factor must lie within 0 to 1, or a channel could leave the byte's range; 200 at 0.45 gives
// 90. Alpha is kept.
Rgba darker(Rgba c, double factor) {
  auto f = [factor](uint8_t v) { return static_cast<uint8_t>(std::lround(v * factor)); };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

// Sizes below 1 are raised to 1, so there is always at least one pixel.
Raster::Raster(int width, int height, Rgba fill)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

void Raster::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Raster::blend(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  int sa = c.a, da = p[3];
  int oa = sa + da * (255 - sa) / 255;
  // Both source and target are fully transparent here; returning avoids a division by zero.
  if (oa == 0) return;
  // Colours are stored without alpha multiplied in, so the weighted sum is divided by the new
  // alpha. White at alpha 128 gives 128 over opaque black, but stays 255 at alpha 128 over an
  // empty pixel.
  auto ch = [&](int s, int d) { return static_cast<uint8_t>((s * sa + d * da * (255 - sa) / 255) / oa); };
  p[0] = ch(c.r, p[0]);
  p[1] = ch(c.g, p[1]);
  p[2] = ch(c.b, p[2]);
  p[3] = static_cast<uint8_t>(oa);
}

void Raster::fillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) set(i, j, c);
}

// The strips lie inside the box and overlap at the corners, which does no harm because set
// replaces instead of blending.
void Raster::outlineRect(int x, int y, int w, int h, int t, Rgba c) {
  fillRect(x, y, w, t, c);
  fillRect(x, y + h - t, w, t, c);
  fillRect(x, y, t, h, c);
  fillRect(x + w - t, y, t, h, c);
}

void Raster::fillEllipse(int x, int y, int w, int h, Rgba c) {
  double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      // Tests the pixel's centre, hence the 0.5. In a 4 by 4 box a corner gives 0.5625 + 0.5625,
      // over 1, and stays empty.
      double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) set(i, j, c);
    }
}

void Raster::fillDiamond(int x, int y, int w, int h, Rgba c) {
  double cx = x + w / 2.0, cy = y + h / 2.0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      double dx = std::fabs(i + 0.5 - cx) / (w / 2.0), dy = std::fabs(j + 0.5 - cy) / (h / 2.0);
      if (dx + dy <= 1.0) set(i, j, c);
    }
}

// The apex points up. In a 4 by 4 box the top row stays empty, the next two fill their middle two
// pixels and the last fills all four.
void Raster::fillTriangle(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j) {
    double t = (j + 0.5 - y) / h;  // 0 at the apex, 1 at the base
    double half = t * w / 2.0;
    double cx = x + w / 2.0;
    for (int i = x; i < x + w; ++i)
      if (std::fabs(i + 0.5 - cx) <= half) set(i, j, c);
  }
}

void Raster::drawPlaceholder(int x, int y, int w, int h, int shape, Rgba c) {
  int edge = std::max(1, std::min(w, h) / 16);
  Rgba rim = darker(c, 0.45);
  auto draw = [&](int ox, int oy, int ow, int oh, Rgba col) {
    // Only the low two bits count, so any integer picks a shape: 5 draws an ellipse.
    switch (shape & 3) {
      case 0: fillRect(ox, oy, ow, oh, col); break;
      case 1: fillEllipse(ox, oy, ow, oh, col); break;
      case 2: fillDiamond(ox, oy, ow, oh, col); break;
      default: fillTriangle(ox, oy, ow, oh, col); break;
    }
  };
  draw(x, y, w, h, rim);
  // A box too small to hold both edges stays wholly in the rim colour.
  if (w > 2 * edge && h > 2 * edge) draw(x + edge, y + edge, w - 2 * edge, h - 2 * edge, c);
}

int Raster::labelWidth(const std::string& line, int scale) {
  // Each character takes three cells and a blank one, less the blank after the last: "ABC" at
  // scale 2 is 24 - 2 = 22 pixels.
  return line.empty() ? 0 : static_cast<int>(line.size()) * 4 * scale - scale;
}

int Raster::labelLineHeight(int scale) { return 6 * scale; }

// Measures at scale 1 with room added for the halo, then divides. "ABC" in 40 by 20 needs 13 by 7,
// so the scale is min(3, 2) = 2. The result is 1 even when the text does not fit at that scale.
int Raster::fitLabelScale(const std::string& text, int w, int h) {
  auto lines = splitLines(text);
  int widest = 0;
  for (auto& l : lines) widest = std::max(widest, labelWidth(l, 1) + 2);
  int tall = static_cast<int>(lines.size()) * labelLineHeight(1) + 1;
  int s = std::min(w / std::max(1, widest), h / std::max(1, tall));
  return std::max(1, s);
}

void Raster::drawLabel(int x, int y, const std::string& text, int scale, Rgba ink, Rgba halo) {
  auto lines = splitLines(text);
  // A cell's halo spills over its neighbours, so a line's whole halo is drawn before its ink. It
  // reaches out by half the scale, at least one pixel, which stays within the blank cell between
  // lines and so spares the ink of the line above.
  for (size_t li = 0; li < lines.size(); ++li) {
    const std::string& line = lines[li];
    int ly = y + static_cast<int>(li) * labelLineHeight(scale);
    // The halo keeps the label readable on any fill.
    for (size_t ci = 0; ci < line.size(); ++ci) {
      const char* bits = glyphBits(line[ci]);
      int gx = x + static_cast<int>(ci) * 4 * scale;
      for (int r = 0; r < 5; ++r)
        for (int col = 0; col < 3; ++col)
          if (bits[r * 3 + col] == '1')
            for (int oy = -1; oy <= 1; ++oy)
              for (int ox = -1; ox <= 1; ++ox)
                fillRect(gx + col * scale + ox * std::max(1, scale / 2),
                         ly + r * scale + oy * std::max(1, scale / 2), scale, scale, halo);
    }
    for (size_t ci = 0; ci < line.size(); ++ci) {
      const char* bits = glyphBits(line[ci]);
      int gx = x + static_cast<int>(ci) * 4 * scale;
      for (int r = 0; r < 5; ++r)
        for (int col = 0; col < 3; ++col)
          if (bits[r * 3 + col] == '1') fillRect(gx + col * scale, ly + r * scale, scale, scale, ink);
    }
  }
}

// Transparent source pixels overwrite too, and what falls outside this picture is dropped.
void Raster::paste(const Raster& src, int x, int y) {
  for (int j = 0; j < src.height(); ++j)
    for (int i = 0; i < src.width(); ++i) {
      const uint8_t* p = &src.pixels()[(static_cast<size_t>(j) * src.width() + i) * 4];
      set(x + i, y + j, {p[0], p[1], p[2], p[3]});
    }
}

std::vector<uint8_t> Raster::encodePng() const {
  std::vector<uint8_t> out;
  stbi_write_png_to_func(appendBytes, &out, width_, height_, 4, pixels_.data(), width_ * 4);
  return out;
}

}  // namespace databuild
