/*
 * Paints sprite sheets, tile sheets and backgrounds with cairo and gathers the result in a Raster.
 * For each cell the sheet painters open a fresh Canvas, scale it so that drawing works in 1x
 * units, fill an art::Frame and pass it to drawKind, which picks the drawing function by the
 * subject's kind; a background is one canvas that goes straight to drawSpace. copyInto then moves
 * the pixels into the Raster, and id stamps go on last, on the Raster itself. The caption faces
 * and their folder are shared by all drawing and guarded by one mutex.
 */
#include "ArtPainter.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "ArtDraw.h"

namespace databuild {
namespace {

std::mutex gFontMutex;
std::string gFontDir = "/usr/share/fonts/truetype/dejavu";

// The caption faces, opened once and kept for the life of the program (cairo locks a face while it reads it).
cairo_font_face_t* captionFace(bool bold) {
  // Both statics are touched only under gFontMutex. A changed folder affects only a weight that
  // has not been opened yet, since an opened face is returned before the folder is read.
  static FT_Library library = nullptr;
  static cairo_font_face_t* faces[2] = {nullptr, nullptr};
  std::lock_guard<std::mutex> lock(gFontMutex);
  cairo_font_face_t*& face = faces[bold ? 1 : 0];
  if (face) return face;
  if (!library && FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType cannot start");
  const std::string path = gFontDir + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  FT_Face ft = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &ft) != 0) throw std::runtime_error(path + ": the caption face cannot be opened");
  // The cairo face keeps using ft, so ft is never released. If opening failed above, face is still
  // null and the next call tries again.
  face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  return face;
}

// Copies a cairo picture (premultiplied, native 0xAARRGGBB) into a Raster at (x, y).
void copyInto(Raster& out, cairo_surface_t* surface, int x0, int y0) {
  // Cairo may hold back drawing, so the flush must come before the pixels are read. Rows are
  // stepped by stride, which can be wider than w * 4 bytes.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      // A clear pixel leaves the Raster as it was, and the division by a below never sees zero.
      if (a == 0) continue;
      // Undoes the premultiplying, rounded to nearest: c = 64 with a = 128 gives (64 * 255 + 64) /
      // 128 = 128.
      auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
      out.set(x0 + x, y0 + y, {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), static_cast<uint8_t>(a)});
    }
  }
}

// Owns one surface and its context, both released in the destructor; copying is deleted because
// two copies would release the same handles twice. A size below 1 is raised to 1.
struct Canvas {
  cairo_surface_t* surface;
  cairo_t* cr;
  Canvas(int w, int h) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h));
    cr = cairo_create(surface);
    cairo_font_options_t* o = cairo_font_options_create();
    // Without hinting, glyph widths grow in proportion to the font size, which text() relies on
    // when it shrinks a caption in a single step.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
  }
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
};

// The save and restore keep a drawing's clip, dash, transform and line settings from leaking to
// the caller. Only tiles take the solid flag.
void drawKind(const art::Frame& f, bool solid = false) {
  cairo_t* cr = f.cr;
  cairo_save(cr);
  switch (f.subject->kind) {
    case ArtKind::PlayerShip: art::drawPlayerShip(f); break;
    case ArtKind::Pirate: art::drawPirate(f); break;
    case ArtKind::Boss: art::drawBoss(f); break;
    case ArtKind::Shot: art::drawShot(f); break;
    case ArtKind::Mine: art::drawMine(f); break;
    case ArtKind::Shield: art::drawShield(f); break;
    case ArtKind::Beam: art::drawBeam(f); break;
    case ArtKind::Meteor: art::drawMeteor(f); break;
    case ArtKind::Cloud: art::drawCloud(f); break;
    case ArtKind::Wreck: art::drawWreck(f); break;
    case ArtKind::Scrap: art::drawScrap(f); break;
    case ArtKind::Energy: art::drawEnergy(f); break;
    case ArtKind::Effect: art::drawEffect(f); break;
    case ArtKind::Tile: art::drawTile(f, solid); break;
    case ArtKind::Danger: art::drawDanger(f); break;
    case ArtKind::Backdrop: art::drawBackdrop(f); break;
    case ArtKind::Panel: art::drawPanel(f); break;
    case ArtKind::Label: art::drawLabel(f); break;
    case ArtKind::Button: art::drawButton(f); break;
    case ArtKind::Icon: art::drawIcon(f); break;
    case ArtKind::Comic: art::drawComic(f); break;
  }
  cairo_restore(cr);
}

// Writes the label over one cell of the sheet, centred, or in the lower right corner within two
// fifths of the height when low is set, which leaves most of an icon visible.
void stamp(Raster& sheet, int fx, int fy, int fw, int fh, const std::string& label, bool low) {
  const int scale = Raster::fitLabelScale(label, fw, low ? fh * 2 / 5 : fh);
  int lw = 0, lines = 0;
  size_t start = 0;
  for (;;) {
    const size_t end = label.find('\n', start);
    // On the last line end is npos, and substr cuts the huge length down to what is left.
    lw = std::max(lw, Raster::labelWidth(label.substr(start, end - start), scale));
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const int lh = lines * Raster::labelLineHeight(scale) - scale;
  const int lx = low ? fw - lw - scale : (fw - lw) / 2, ly = low ? fh - lh - scale : (fh - lh) / 2;
  // The clamp to 0 keeps a label larger than its cell starting at the cell's own left or top edge,
  // not in a neighbour.
  sheet.drawLabel(fx + std::max(0, lx), fy + std::max(0, ly), label, scale, {255, 255, 255, 255}, {0, 0, 0, 255});
}

}  // namespace

void setArtFontDir(const std::string& dir) {
  std::lock_guard<std::mutex> lock(gFontMutex);
  gFontDir = dir;
}

bool idStampsWanted() {
  const char* v = std::getenv("FD_ART_IDS");
  return v && std::string(v) == "1";
}

namespace art {

void drawSubject(const Frame& f) { drawKind(f); }

// Centres s on (cx, cy) within maxW by maxH. Empty text or a box without area draws nothing.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double maxW, double maxH, bool bold, Col c) {
  if (s.empty() || maxW <= 0 || maxH <= 0) return;
  cairo_save(cr);
  cairo_set_font_face(cr, captionFace(bold));
  double size = maxH;
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  if (e.x_advance > maxW) {
    // One step is enough because width follows size: a size of 12 that runs 90 wide against a maxW
    // of 60 becomes 8.
    size = size * maxW / e.x_advance;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, s.c_str(), &e);
  }
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // Places the baseline so that ascent and descent together centre on cy: with 9 and 3 it lies 3
  // below cy, and the line spans cy - 6 to cy + 6.
  const double x = cx - e.x_advance / 2, y = cy + (fe.ascent - fe.descent) / 2;
  // A dark rim first, so light text reads over any fill.
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  cairo_set_line_width(cr, std::max(1.0, size / 6));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, hex(0x05080f, 0.85 * c.a));
  cairo_stroke_preserve(cr);
  set(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art

Raster paintSpriteSheet(const SheetRequest& q) {
  const int sheetW = q.frameWidth * q.across, sheetH = q.frameHeight * q.down;
  Raster sheet(sheetW, sheetH);
  for (int i = 0; i < q.frames; ++i) {
    // Frames fill the sheet row by row: with 4 across and 32 by 32 frames, frame 5 lands at (32,
    // 32).
    const int fx = (i % q.across) * q.frameWidth, fy = (i / q.across) * q.frameHeight;
    Canvas c(q.frameWidth, q.frameHeight);
    cairo_scale(c.cr, q.scale, q.scale);
    art::Frame f;
    f.cr = c.cr;
    f.w = q.frameWidth / q.scale;
    f.h = q.frameHeight / q.scale;
    if (q.areaW > 0 && q.areaH > 0) {
      // The scale is already set, so the area is in 1x units. Clip before translate: the rectangle
      // is given in frame coordinates, while the drawing sees the area as its whole frame.
      cairo_rectangle(c.cr, q.areaX, q.areaY, q.areaW, q.areaH);
      cairo_clip(c.cr);
      cairo_translate(c.cr, q.areaX, q.areaY);
      f.w = q.areaW;
      f.h = q.areaH;
    }
    f.index = i;
    f.count = q.frames;
    // Runs from 0 on the first frame to 1 on the last, so 4 frames give 0, 1/3, 2/3 and 1; a
    // single frame stays at 0 and avoids dividing by zero.
    f.t = q.frames > 1 ? static_cast<double>(i) / (q.frames - 1) : 0.0;
    f.subject = &q.subject;
    f.anim = wordsOf(q.animName);
    f.scenes = q.scenes;
    drawKind(f);
    copyInto(sheet, c.surface, fx, fy);
    if (idStampsWanted())
      stamp(sheet, fx, fy, q.frameWidth, q.frameHeight,
            "S" + std::to_string(q.spriteID) + "\nA" + std::to_string(q.animID) + "\nF" + std::to_string(i),
            q.subject.kind == ArtKind::Icon);
  }
  return sheet;
}

Raster paintTileSheet(const TileRequest& q) {
  Raster sheet(q.across * q.tileWidth, q.down * q.tileHeight);
  const int cells = q.across * q.down;
  for (int i = 0; i < cells; ++i) {
    const int x = (i % q.across) * q.tileWidth, y = (i / q.across) * q.tileHeight;
    // In a strip each position shows the same cell at a later moment; otherwise each position is
    // its own cell and a still picture.
    const int cell = q.strip ? q.cell : i;
    Canvas c(q.tileWidth, q.tileHeight);
    cairo_scale(c.cr, q.scale, q.scale);
    art::Frame f;
    f.cr = c.cr;
    f.w = q.tileWidth / q.scale;
    f.h = q.tileHeight / q.scale;
    f.index = q.strip ? i : 0;
    f.count = q.strip ? cells : 1;
    f.t = f.count > 1 ? static_cast<double>(f.index) / (f.count - 1) : 0.0;
    f.subject = &q.subject;
    f.anim = "cell " + std::to_string(cell);
    // A cell outside the list counts as not solid, so the list may be short or empty.
    const bool solid = cell >= 0 && cell < static_cast<int>(q.solid.size()) && q.solid[static_cast<size_t>(cell)];
    drawKind(f, solid);
    copyInto(sheet, c.surface, x, y);
    if (idStampsWanted())
      stamp(sheet, x, y, q.tileWidth, q.tileHeight,
            "T" + std::to_string(q.tilesetID) + "\n" + (q.strip ? "F" : "#") + std::to_string(i), false);
  }
  return sheet;
}

Raster paintBackground(const BackgroundRequest& q) {
  Raster img(q.width, q.height);
  Canvas c(q.width, q.height);
  cairo_scale(c.cr, q.scale, q.scale);
  art::Frame f;
  f.cr = c.cr;
  f.w = q.width / q.scale;
  f.h = q.height / q.scale;
  f.index = q.frame;
  f.subject = &q.subject;
  f.anim = "";
  art::drawSpace(f);
  copyInto(img, c.surface, 0, 0);
  if (idStampsWanted()) {
    // Rounds the label scale but never lets it reach 0: at q.scale 0.1, 3 * 0.1 rounds to 0 and
    // becomes 1.
    const int s = std::max(1, static_cast<int>(std::lround(3 * q.scale)));
    img.drawLabel(static_cast<int>(8 * q.scale), static_cast<int>(8 * q.scale),
                  "BG " + std::to_string(q.id) + "\nF" + std::to_string(q.frame), s, {255, 255, 255, 255}, {0, 0, 0, 255});
  }
  return img;
}

}  // namespace databuild
