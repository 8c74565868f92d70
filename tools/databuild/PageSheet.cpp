#include "PageSheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace databuild {
namespace {

// One face at one pixel size, for measuring and drawing ASCII and Latin-1 text.
class Face {
public:
  Face(FT_Library lib, const std::string& path, int px) : path_(path) {
    if (FT_New_Face(lib, path.c_str(), 0, &face_) != 0) throw std::runtime_error(path + ": FreeType cannot open this font file");
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(std::max(4, px))) != 0)
      throw std::runtime_error(path + ": cannot set pixel size " + std::to_string(px));
  }
  ~Face() { FT_Done_Face(face_); }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  int ascender() const { return static_cast<int>((face_->size->metrics.ascender + 63) >> 6); }
  int lineHeight() const { return static_cast<int>((face_->size->metrics.height + 63) >> 6); }

  int width(const std::string& s) {
    int w = 0;
    for (unsigned char c : s) w += load(c, false) ? advance() : 0;
    return w;
  }

  // Draws the text with its baseline at y.
  void draw(Raster& r, int x, int baseline, const std::string& s, Rgba ink) {
    for (unsigned char c : s) {
      if (!load(c, true)) continue;
      FT_GlyphSlot g = face_->glyph;
      for (unsigned row = 0; row < g->bitmap.rows; ++row)
        for (unsigned col = 0; col < g->bitmap.width; ++col) {
          const uint8_t cover = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
          if (cover == 0) continue;
          const int px = x + g->bitmap_left + static_cast<int>(col), py = baseline - g->bitmap_top + static_cast<int>(row);
          if (px < 0 || py < 0 || px >= r.width() || py >= r.height()) continue;
          r.blend(px, py, {ink.r, ink.g, ink.b, static_cast<uint8_t>(ink.a * cover / 255)});
        }
      x += advance();
    }
  }

private:
  bool load(unsigned char c, bool render) {
    FT_UInt index = FT_Get_Char_Index(face_, c);
    if (index == 0 && c != ' ') index = FT_Get_Char_Index(face_, '?');
    if (FT_Load_Glyph(face_, index, render ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0)
      throw std::runtime_error(path_ + ": cannot render glyph " + std::to_string(c));
    return true;
  }
  int advance() const { return static_cast<int>((face_->glyph->advance.x + 32) >> 6); }

  std::string path_;
  FT_Face face_ = nullptr;
};

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '|') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

// The line cut into pieces that fit the width, at blanks (a word wider than the width stands alone).
std::vector<std::string> wrap(Face& face, const std::string& line, int width) {
  std::vector<std::string> out;
  std::string current, word;
  auto flushWord = [&] {
    if (word.empty()) return;
    const std::string joined = current.empty() ? word : current + " " + word;
    if (!current.empty() && face.width(joined) > width) {
      out.push_back(current);
      current = word;
    } else {
      current = joined;
    }
    word.clear();
  };
  for (char c : line) {
    if (c == ' ') flushWord();
    else word += c;
  }
  flushWord();
  out.push_back(current);
  return out;
}

Raster scrollSheet(const PageRequest& q, Face& body) {
  const int fw = q.frameW, fh = q.frameH;
  const int pad = std::max(2, fw / 24);
  std::vector<std::vector<std::string>> paragraphs;
  for (const std::string& p : splitLines(q.text)) paragraphs.push_back(wrap(body, p, fw - 2 * pad));
  Raster r(fw, fh);
  if (paragraphs.empty()) return r;
  // Lines spread evenly from a fifth of a screen (336 stage pixels) down to a screen above the bottom, a paragraph's
  // end adding half a step: a slow scroll then always has a line or two on the screen.
  size_t lines = 0;
  for (const auto& p : paragraphs) lines += p.size();
  const double units = double(lines) - 1 + 0.5 * double(paragraphs.size() - 1);
  const int first = static_cast<int>(q.scale * 60), last = std::max(first, fh - static_cast<int>(q.scale * 336));
  const double step = units > 0 ? double(last - first) / units : 0;
  double y = first;
  for (const auto& p : paragraphs) {
    for (const std::string& line : p) {
      const int x = std::max(pad, (fw - body.width(line)) / 2);
      body.draw(r, x, static_cast<int>(y) + body.ascender(), line, Rgba{236, 232, 220, 255});
      y += step;
    }
    y += step * 0.5;
  }
  Raster sheet(fw * q.across, fh * q.down);
  for (int f = 0; f < q.frames; ++f) sheet.paste(r, (f % q.across) * fw, (f / q.across) * fh);
  return sheet;
}

}  // namespace

Raster pageSheet(const PageRequest& q) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType could not start");
  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libGuard(lib, FT_Done_FreeType);

  const int fw = q.frameW, fh = q.frameH;
  // Type sizes follow the frame: small cards get small type.
  const double base = std::min(fw / q.scale, fh / q.scale);
  const int bodyPx = static_cast<int>(q.scale * std::clamp(base / 22.0, 7.0, 11.0));
  const int titlePx = static_cast<int>(q.scale * std::clamp(base / 14.0, 8.0, 17.0));
  Face title(lib, q.fontsDir + "/DejaVuSans-Bold.ttf", titlePx);
  Face body(lib, q.fontsDir + "/DejaVuSans.ttf", bodyPx);
  if (q.scroll) return scrollSheet(q, body);

  // The page, drawn once and pasted into every frame.
  const Rgba tint = colourFor(static_cast<uint32_t>(q.key), 0.45, 0.55);
  const Rgba panel{static_cast<uint8_t>(10 + tint.r / 8), static_cast<uint8_t>(14 + tint.g / 8),
                   static_cast<uint8_t>(28 + tint.b / 8), 255};
  const int edge = std::max(1, static_cast<int>(q.scale));
  const int pad = std::max(2, static_cast<int>(std::min(fw, fh) / 24));
  auto page = [&](bool bright) {
    Raster r(fw, fh);
    r.fillRect(0, 0, fw, fh, panel);
    r.outlineRect(0, 0, fw, fh, edge, bright ? Rgba{255, 230, 140, 255} : Rgba{tint.r, tint.g, tint.b, 255});
    const std::vector<std::string> lines = splitLines(q.text);
    if (lines.size() == 1 && title.width(lines[0]) <= fw - 2 * pad) {
      const int x = std::max(pad, (fw - title.width(lines[0])) / 2);
      title.draw(r, x, (fh - title.lineHeight()) / 2 + title.ascender(), lines[0], Rgba{255, 236, 170, 255});
      return r;
    }
    int y = pad;
    for (size_t i = 0; i < lines.size(); ++i) {
      Face& face = i == 0 ? title : body;
      const Rgba ink = i == 0 ? Rgba{255, 236, 170, 255} : Rgba{225, 232, 245, 255};
      for (const std::string& piece : wrap(face, lines[i], fw - 2 * pad)) {
        if (y + face.lineHeight() > fh - edge) break;
        // Titles are centred, the body is set flush left.
        const int x = i == 0 ? std::max(pad, (fw - face.width(piece)) / 2) : pad;
        face.draw(r, x, y + face.ascender(), piece, ink);
        y += face.lineHeight();
      }
      if (i == 0) {
        r.fillRect(pad, y + edge, fw - 2 * pad, edge, Rgba{tint.r, tint.g, tint.b, 200});
        y += 3 * edge + pad / 2;
      }
    }
    if (q.picture.width() > 0) {
      // Below the text, centred in the room that is left.
      const int px = (fw - q.picture.width()) / 2;
      const int py = std::max(y, fh - edge - pad - q.picture.height() - (fh - y - q.picture.height()) / 3);
      const auto& src = q.picture.pixels();
      for (int j = 0; j < q.picture.height(); ++j)
        for (int i = 0; i < q.picture.width(); ++i) {
          const uint8_t* c = &src[(static_cast<size_t>(j) * q.picture.width() + i) * 4];
          Rgba ink{c[0], c[1], c[2], c[3]};
          if (q.dimPicture) {
            const uint8_t grey = static_cast<uint8_t>((c[0] + c[1] + c[2]) / 12 + 20);
            ink = Rgba{grey, grey, static_cast<uint8_t>(grey + 8), static_cast<uint8_t>(c[3] * 0.7)};
          }
          r.blend(px + i, py + j, ink);
        }
    }
    return r;
  };
  const Raster normal = page(false);
  const Raster bright = q.frames > 1 ? page(true) : normal;
  Raster sheet(fw * q.across, fh * q.down);
  for (int f = 0; f < q.frames; ++f) sheet.paste(f == 0 ? normal : bright, (f % q.across) * fw, (f / q.across) * fh);
  return sheet;
}

}  // namespace databuild
