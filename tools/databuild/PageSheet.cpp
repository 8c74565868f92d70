/*
 * Draws a page of text, or a scroll of paragraphs, with FreeType and copies it into the frames of
 * a sprite sheet. pageSheet starts the library, derives the type sizes from the frame and opens a
 * title and a body Face; then it hands a scroll to scrollSheet or draws the page itself. Both
 * paths split the text at '|', wrap it to the measured width and only then draw. A Face has one
 * glyph slot that every load overwrites, so a glyph must be used before the next one is loaded.
 */
#include "PageSheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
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

  // FreeType gives these metrics in 64ths of a pixel; adding 63 before the shift rounds up, so 705
  // (a little over 11 pixels) becomes 12 and no line is set too tight.
  int ascender() const { return static_cast<int>((face_->size->metrics.ascender + 63) >> 6); }
  int lineHeight() const { return static_cast<int>((face_->size->metrics.height + 63) >> 6); }

  // Adds up the same rounded advances that draw steps by, so a measured width is the distance the
  // pen moves. Wrapping and centring depend on that.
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
          // The glyph bitmap holds coverage, not colour: it scales the ink's alpha, so an edge
          // pixel covered 128 of 255 by opaque ink is blended at alpha 128.
          r.blend(px, py, {ink.r, ink.g, ink.b, static_cast<uint8_t>(ink.a * cover / 255)});
        }
      x += advance();
    }
  }

private:
  // Leaves the glyph in the face's slot, where draw and advance read it. The byte is taken as the
  // character code itself, so a multi-byte encoding would come out as several characters. Index 0
  // means the font lacks the character, and '?' stands in for it.
  bool load(unsigned char c, bool render) {
    FT_UInt index = FT_Get_Char_Index(face_, c);
    if (index == 0 && c != ' ') index = FT_Get_Char_Index(face_, '?');
    if (FT_Load_Glyph(face_, index, render ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0)
      throw std::runtime_error(path_ + ": cannot render glyph " + std::to_string(c));
    return true;
  }
  // Rounds 64ths to the nearest pixel: 600 gives 9, 610 gives 10.
  int advance() const { return static_cast<int>((face_->glyph->advance.x + 32) >> 6); }

  std::string path_;
  FT_Face face_ = nullptr;
};

// Returns at least one line, even for empty text, which lets scrollSheet call front() and back()
// unchecked. Empty parts are kept: "a||b" gives three lines.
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
  // Adds the finished word to the current piece, or starts a new piece with it when the two
  // together are too wide. An empty word is ignored, so a run of blanks counts as one.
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
  // Pushed even when empty, so that a blank line still takes up one line of height.
  out.push_back(current);
  return out;
}

// The scroll as the scene shows it: each paragraph a block of lines at the face's line height, the lines centred
// in a column that the view keeps inside the stage's side margins; the blocks spread down the frame with equal
// gaps, the first in the middle of the first screen and the last in the middle of the screen the rise ends on.
// Every paragraph then stands whole on one screen and a screen is never long without one.
Raster scrollSheet(const PageRequest& q, Face& body) {
  constexpr double stageW = 544, stageH = 336, margin = 48;
  const PageRequest::ScrollView& v = q.view;
  const double s = q.scale, W = q.frameW / s, H = q.frameH / s, grow = v.grow > 0 ? v.grow : 1;
  const double rise = v.rise < 0 ? std::max(0.0, H - stageH) : v.rise;
  // A stage point, the frame risen by `by`, as a point of the frame (image pixels).
  const auto frameX = [&](double sx) { return ((sx - v.x - W / 2) / grow + W / 2) * s; };
  // Undoes what the scene does to the frame: shift, rise, then growth about the centre. For a
  // frame 1000 high at y 0, with scale and growth 1, the default rise is 664; the screen's middle,
  // 168, then falls on frame row 168 at the start and 832 at the end.
  const auto frameY = [&](double sy, double by) { return ((sy - v.y + by - H / 2) / grow + H / 2) * s; };
  // Left is rounded up and right down, so the column never reaches into a margin by part of a
  // pixel.
  const int left = static_cast<int>(std::ceil(frameX(margin))), right = static_cast<int>(frameX(stageW - margin));
  if (left < 0 || right > q.frameW || right - left < 8 * body.lineHeight())
    throw std::runtime_error("the scroll's frame, " + std::to_string(q.frameW) +
                             " pixels wide, does not hold the stage's width inside its margins where it is shown");

  std::vector<std::vector<std::string>> paragraphs;
  for (const std::string& p : splitLines(q.text)) paragraphs.push_back(wrap(body, p, right - left));
  Raster r(q.frameW, q.frameH);
  const int pitch = body.lineHeight();
  const double screen = stageH / grow * s;
  double inked = 0;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    const double h = double(paragraphs[i].size()) * pitch;
    // One line height must stay free above and below: a screen of 336 pixels at a pitch of 16
    // takes 19 lines at most.
    if (h > screen - 2 * pitch)
      throw std::runtime_error("paragraph " + std::to_string(i + 1) + " of the scroll takes " +
                               std::to_string(paragraphs[i].size()) + " lines, more than one screen shows");
    inked += h;
  }
  const double first = frameY(stageH / 2, 0), last = frameY(stageH / 2, rise);
  const double h0 = double(paragraphs.front().size()) * pitch, hn = double(paragraphs.back().size()) * pitch;
  const size_t n = paragraphs.size();
  // The span from the top of the first block to the bottom of the last, less the text, shared
  // among the gaps. With centres at 168 and 832 and three blocks of 64, that is (664 + 64 - 192) /
  // 2 = 268. A single paragraph has no gap and sits at the first centre.
  const double gap = n > 1 ? (last - first + h0 / 2 + hn / 2 - inked) / double(n - 1) : 0;
  if (n > 1 && gap < 3 * pitch)
    throw std::runtime_error("the scroll's " + std::to_string(n) + " paragraphs do not fit its rise of " +
                             std::to_string(static_cast<int>(rise)) + " pixels with room between them");
  double top = first - h0 / 2;
  if (top < 0 || last + hn / 2 > q.frameH)
    throw std::runtime_error("the scroll's frame, " + std::to_string(q.frameH) +
                             " pixels high, is too short for the screens its rise shows");
  for (const auto& p : paragraphs) {
    for (const std::string& line : p) {
      const int x = left + std::max(0, (right - left - body.width(line)) / 2);
      // The top stays fractional and is rounded per line, so rounding errors do not add up down
      // the scroll.
      body.draw(r, x, static_cast<int>(std::lround(top)) + body.ascender(), line, Rgba{236, 232, 220, 255});
      top += pitch;
    }
    top += gap;
  }
  Raster sheet(q.frameW * q.across, q.frameH * q.down);
  for (int f = 0; f < q.frames; ++f) sheet.paste(r, (f % q.across) * q.frameW, (f / q.across) * q.frameH);
  return sheet;
}

}  // namespace

Raster pageSheet(const PageRequest& q) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType could not start");
  // Declared before the faces, so it is destroyed after them; FT_Done_Face needs the library still
  // open.
  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libGuard(lib, FT_Done_FreeType);

  const int fw = q.frameW, fh = q.frameH;
  // Type sizes follow the frame: small cards get small type.
  const double base = std::min(fw / q.scale, fh / q.scale);
  // The limits are in stage pixels and the scale comes after. A 440 by 330 frame at scale 2 has a
  // base of 165, so the body is 2 * 7.5 = 15 pixels.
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
    // A single line too wide for the frame falls through and is wrapped as a title at the top. One
    // that fits returns here, before the title's rule and the picture.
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
        // Text that would run into the bottom edge is dropped without an error, unlike in a
        // scroll.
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
      // The picture stands a third of the spare height above the bottom padding, but never above
      // y, where it would cover text. With a height of 300, y 100, picture 80, edge 2 and padding
      // 10, it starts at 300 - 92 - 40 = 168. A picture too tall is clipped at the bottom.
      const int py = std::max(y, fh - edge - pad - q.picture.height() - (fh - y - q.picture.height()) / 3);
      const auto& src = q.picture.pixels();
      for (int j = 0; j < q.picture.height(); ++j)
        for (int i = 0; i < q.picture.width(); ++i) {
          const uint8_t* c = &src[(static_cast<size_t>(j) * q.picture.width() + i) * 4];
          Rgba ink{c[0], c[1], c[2], c[3]};
          if (q.dimPicture) {
            // Presses the brightness into 20 to 83, so white becomes 83, 83, 91 and only a hint of
            // the picture's shading is left.
            const uint8_t grey = static_cast<uint8_t>((c[0] + c[1] + c[2]) / 12 + 20);
            ink = Rgba{grey, grey, static_cast<uint8_t>(grey + 8), static_cast<uint8_t>(c[3] * 0.7)};
          }
          r.blend(px + i, py + j, ink);
        }
    }
    return r;
  };
  const Raster normal = page(false);
  // The bright page is drawn only when a second frame exists to show it.
  const Raster bright = q.frames > 1 ? page(true) : normal;
  Raster sheet(fw * q.across, fh * q.down);
  for (int f = 0; f < q.frames; ++f) sheet.paste(f == 0 ? normal : bright, (f % q.across) * fw, (f / q.across) * fh);
  return sheet;
}

}  // namespace databuild
