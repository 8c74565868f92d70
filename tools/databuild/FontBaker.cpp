/*
 * Turns a font face into a single white page with glyph coverage in the fourth channel, plus the
 * XML that locates each glyph on it. Glyphs are first rendered into memory, then packed at several
 * page widths to measure them, and packed once more at the chosen width to fix their places.
 * Drawing and the XML both read those places, so they must come after that last packing. FreeType
 * errors and glyphs that fit no page throw std::runtime_error.
 */
#include "FontBaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stb_rect_pack.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <pugixml.hpp>

namespace databuild {
namespace {

// One rendered glyph in whole pixels. left runs from the pen position to the bitmap's left edge,
// top from the baseline up to its first row. coverage holds one byte per pixel, row by row without
// padding, and x and y stay 0 until the final packing.
struct GlyphBitmap {
  int code = 0;
  int width = 0, height = 0;
  int left = 0, top = 0, advance = 0;
  std::vector<uint8_t> coverage;
  int x = 0, y = 0;  // place on the page
};

// The packer's page is this tall; the page written is as tall as the glyphs need.
constexpr int kTallestPage = 1 << 14;


}  // namespace

BakedFont bakeFont(const FontRequest& request) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType could not start");
  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libGuard(lib, FT_Done_FreeType);
  FT_Face face = nullptr;
  if (FT_New_Face(lib, request.facePath.c_str(), 0, &face) != 0)
    throw std::runtime_error(request.facePath + ": FreeType cannot open this font file");
  // Declared after the library's guard so that it is destroyed first: a face has to be released
  // before its library, also when an exception leaves the function.
  std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceGuard(face, FT_Done_Face);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(request.pixelSize)) != 0)
    throw std::runtime_error(request.facePath + ": cannot set pixel size " + std::to_string(request.pixelSize));
  // The matrix is in 16.16 fixed point, where 0x10000 is 1.0: a stretch of 80 gives 52428, about
  // 0.8, on the x axis only.
  if (request.stretch != 100) {
    // Outlines and advances narrowed (or widened) after hinting; the heights stay those of the pixel size.
    FT_Matrix narrow{static_cast<FT_Fixed>(request.stretch * 0x10000L / 100), 0, 0, 0x10000L};
    FT_Set_Transform(face, &narrow, nullptr);
  }

  // FreeType's metrics are in 1/64 pixel, and adding 63 before the shift rounds up: 736 (11.5
  // pixels) becomes 12. The descender is negative below the baseline, hence the sign change.
  const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  const int descender = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  const int lineHeight = ascender + descender + std::max(0, request.leading);
  // Integer halving leaves an odd pixel below the glyphs: a leading of 5 puts 2 above and 3 below.
  // Negative leading counts as 0.
  const int above = std::max(0, request.leading) / 2;

  std::vector<int> codes;
  for (int c = 32; c <= 126; ++c) codes.push_back(c);
  for (int c = 160; c <= 255; ++c) codes.push_back(c);
  // Beyond Latin-1, what the game's texts may hold: Latin Extended-A, typographic punctuation, currency and
  // trade marks, arrows, a few mathematical signs and the shapes of menus and ratings.
  for (int c = 0x100; c <= 0x17F; ++c) codes.push_back(c);
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2020, 0x2021, 0x2022, 0x2026,
                0x2030, 0x2039, 0x203A, 0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193, 0x2194, 0x2195, 0x2212,
                0x221E, 0x2264, 0x2265, 0x25A0, 0x25A1, 0x25B2, 0x25B6, 0x25BC, 0x25C0, 0x25CB, 0x25CF, 0x2605,
                0x2606, 0x2665})
    codes.push_back(c);

  std::vector<GlyphBitmap> glyphs;
  for (int code : codes) {
    FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    // Index 0 is the face's missing-glyph shape, so such codes are left out. The space is kept
    // regardless, which means the glyph list is never empty.
    if (index == 0 && code != 32) continue;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
      throw std::runtime_error(request.facePath + ": cannot render glyph " + std::to_string(code));
    FT_GlyphSlot slot = face->glyph;
    GlyphBitmap g;
    g.code = code;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // Rounds 1/64 pixels to the nearest whole pixel: 480 (7.5 pixels) gives 8.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    // Copied row by row because FreeType's rows are pitch bytes apart, which can be more than the
    // width.
    for (int r = 0; r < g.height; ++r)
      for (int c = 0; c < g.width; ++c)
        g.coverage[static_cast<size_t>(r) * g.width + c] =
            slot->bitmap.buffer[static_cast<size_t>(r) * slot->bitmap.pitch + c];
    // The game takes a font's height from its deepest glyph cell: the no-break space's reaches down to the height
    // asked for, drawing nothing (no width; the game places the plain space's cell apart).
    if (code == 0xA0 && request.height > 0) g.height = std::max(0, request.height - (ascender + above - g.top));
    glyphs.push_back(std::move(g));
  }

  // stb_rect_pack places the glyphs with a pixel of gap on every side; of the widths tried, the one that gives the
  // squarest small page wins.
  auto pack = [&glyphs](int width, bool place) {
    std::vector<stbrp_rect> rects(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
      rects[i].id = static_cast<int>(i);
      // The extra column and row are the gap after each glyph, and the shift by 1 when placing
      // gives the page its left and top margin. A glyph 7 wide in a cell at x 0 covers columns 1
      // to 7; the next cell starts at 8 and draws from 9, leaving column 8 blank.
      rects[i].w = glyphs[i].width + 1;
      rects[i].h = glyphs[i].height + 1;
    }
    // With at least as many nodes as the target is wide, stb_rect_pack cannot run out of them.
    std::vector<stbrp_node> nodes(static_cast<size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width - 1, kTallestPage, nodes.data(), width);
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return -1;
    int height = 1;
    for (const stbrp_rect& r : rects) {
      // One more row than the lowest cell reaches keeps the blank border at the bottom, given that
      // glyphs are drawn one row down.
      height = std::max(height, r.y + r.h + 1);
      if (place) {
        glyphs[static_cast<size_t>(r.id)].x = r.x + 1;
        glyphs[static_cast<size_t>(r.id)].y = r.y + 1;
      }
    }
    return height;
  };
  int widest = 1;
  // A cell of width + 1 has to fit a target of page width - 1, hence the 2: a glyph 63 wide needs
  // 65 and rules out the 64 page.
  for (const GlyphBitmap& g : glyphs) widest = std::max(widest, g.width + 2);
  int pageWidth = 0, pageHeight = 0;
  for (int width = 64; width <= 2048; width *= 2) {
    if (width < widest) continue;
    const int height = pack(width, false);
    if (height < 0) continue;
    const int side = std::max(width, height), bestSide = std::max(pageWidth, pageHeight);
    // The shorter longest side wins, then the smaller area: 256x300 beats 512x150, and 128x256
    // beats 256x130 because both have side 256 but it has fewer pixels. A pageWidth of 0 means no
    // width has fitted yet.
    if (pageWidth == 0 || side < bestSide || (side == bestSide && width * height < pageWidth * pageHeight)) {
      pageWidth = width;
      pageHeight = height;
    }
  }
  if (pageWidth == 0) throw std::runtime_error(request.facePath + ": the glyphs do not fit a font page");
  // The trial runs only measured. The same input packs the same way again, so the places written
  // now fit the height already chosen.
  pack(pageWidth, true);

  BakedFont out;
  out.page = Raster(pageWidth, pageHeight, {255, 255, 255, 0});
  for (const GlyphBitmap& g : glyphs)
    for (int r = 0; r < g.height; ++r)
      for (int c = 0; c < g.width; ++c)
        out.page.set(g.x + c, g.y + r, {255, 255, 255, g.coverage[static_cast<size_t>(r) * g.width + c]});

  pugi::xml_document d;
  pugi::xml_node decl = d.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  pugi::xml_node font = d.append_child("font");
  auto set = [](pugi::xml_node node, std::initializer_list<std::pair<const char*, std::string>> attributes) {
    for (const auto& [name, value] : attributes) node.append_attribute(name) = value.c_str();
    return node;
  };
  using std::to_string;
  set(font.append_child("info"), {{"face", request.faceName}, {"size", to_string(request.pixelSize)}, {"bold", "0"},
                                  {"italic", "0"}, {"charset", ""}, {"unicode", "1"}, {"stretchH", "100"},
                                  {"smooth", "1"}, {"aa", "1"}, {"padding", "0,0,0,0"}, {"spacing", "1,1"}});
  set(font.append_child("common"), {{"lineHeight", to_string(lineHeight)}, {"base", to_string(ascender + above)},
                                    {"scaleW", to_string(pageWidth)}, {"scaleH", to_string(pageHeight)},
                                    {"pages", "1"}, {"packed", "0"}});
  set(font.append_child("pages").append_child("page"), {{"id", "0"}, {"file", request.pageFile}});
  pugi::xml_node chars = set(font.append_child("chars"), {{"count", to_string(glyphs.size())}});
  // yoffset counts down from the top of the line: with ascender 12, 2 pixels above and top 9 it is
  // 5. For a no-break space with top 0 and a requested height of 20, yoffset 14 plus its cell
  // height 6 reaches exactly 20.
  for (const GlyphBitmap& g : glyphs)
    set(chars.append_child("char"), {{"id", to_string(g.code)}, {"x", to_string(g.x)}, {"y", to_string(g.y)},
                                     {"width", to_string(g.width)}, {"height", to_string(g.height)},
                                     {"xoffset", to_string(g.left)}, {"yoffset", to_string(ascender + above - g.top)},
                                     {"xadvance", to_string(g.advance)}, {"page", "0"}, {"chnl", "15"}});
  std::ostringstream text;
  d.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
  out.description = text.str();
  out.lineHeight = lineHeight;
  out.glyphCount = static_cast<int>(glyphs.size());
  return out;
}

}  // namespace databuild
