#pragma once
// Raster: an RGBA8 picture that the data builder draws placeholder shapes and labels into.
#include <cstdint>
#include <string>
#include <vector>

namespace databuild {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Colour of its own for any key (a fixed hash turned into a hue).
Rgba colourFor(uint32_t key, double saturation = 0.65, double value = 0.92);
Rgba darker(Rgba c, double factor);
uint32_t mixHash(uint32_t a, uint32_t b);

// An RGBA image, row-major, that owns its pixels.
class Raster {
public:
  Raster(int width, int height, Rgba fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& pixels() { return pixels_; }

  void set(int x, int y, Rgba c);
  void blend(int x, int y, Rgba c);  // source-over
  void fillRect(int x, int y, int w, int h, Rgba c);
  void outlineRect(int x, int y, int w, int h, int thickness, Rgba c);
  void fillEllipse(int x, int y, int w, int h, Rgba c);
  void fillDiamond(int x, int y, int w, int h, Rgba c);
  void fillTriangle(int x, int y, int w, int h, Rgba c);

  // One of four shapes by `shape` (0 box, 1 ellipse, 2 diamond, 3 triangle), filled with `c` and
  // edged with a darker shade, inside the box.
  void drawPlaceholder(int x, int y, int w, int h, int shape, Rgba c);

  // Text in the builder's 3x5 pixel font, each font pixel `scale` pixels; '\n' starts a new line.
  void drawLabel(int x, int y, const std::string& text, int scale, Rgba ink, Rgba halo);
  static int labelWidth(const std::string& line, int scale);
  static int labelLineHeight(int scale);

  // Largest label scale (at least 1) at which every line fits into w x h.
  static int fitLabelScale(const std::string& text, int w, int h);

  // Copies `src` into this raster with its top-left at (x, y), replacing pixels.
  void paste(const Raster& src, int x, int y);

  // PNG bytes (stb_image_write at a fixed compression level: the same picture gives the same bytes).
  std::vector<uint8_t> encodePng() const;

private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace databuild
