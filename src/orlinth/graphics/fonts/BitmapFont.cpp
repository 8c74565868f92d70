/*
 * Turns an image into a glyph table and a tile sheet, then turns text into tile records that one
 * call can draw. Both loaders start from reset and add glyphs through setGlyph, which fills sheet
 * and table together. Measuring and rendering both take their codes from codeAt, so they look up
 * the same glyphs and skip the same missing ones. render only appends to the caller's buffer;
 * drawText paints it afterwards, with flags that must fit the records.
 */
#include "orlinth/graphics/fonts/BitmapFont.h"

#include <cmath>

#include "orlinth/io/Xml.h"
#include "platform/display/Graphics.h"
#include "runtime/DataLimits.h"
#include "runtime/Trace.h"
#include "runtime/Value.h"
#include "orlinth/EngineSettings.h"

namespace orlinth {

namespace {
// Control characters (a line feed in a one-line text) have no picture in any font: skipped, never reported missing.
bool isControl(int code) { return (code >= 0 && code < 32) || code == 127; }
}  // namespace

// The map is made on the first call, so it exists however early a font is stored.
std::map<std::string, BitmapFontPtr>& BitmapFont::storedFonts() {
  static std::map<std::string, BitmapFontPtr> fonts;
  return fonts;
}

BitmapFontPtr BitmapFont::fetch(const std::string& name) {
  auto it = storedFonts().find(name);
  return it == storedFonts().end() ? nullptr : it->second;
}

// Leaves the height, the letter string and the missing-glyph mark alone; reset clears those as
// well.
void BitmapFont::dispose() {
  _tileSheet.reset();
  _glyphs.clear();
  _num_letters = 0;
}

void BitmapFont::reset() {
  dispose();
  _maxHeight = 0;
  _glyphString.clear();
  missingReported_ = false;
}

// The sheet numbers its tiles in the order they are added, so tileIndex must be the number of
// rectangles added before this one; both loaders count up from 0. A repeated code replaces the
// earlier glyph but is still counted in _num_letters. A glyph 10 high with y offset 3 raises
// _maxHeight to at least 13.
void BitmapFont::setGlyph(int code, const platform::Rectangle& rect, int tileIndex, int xoffset, int yoffset,
                          int xadvance) {
  if (_tileSheet) _tileSheet->addTileRect(rect);
  _glyphs[code] = FontSymbol{xoffset, yoffset, xadvance, tileIndex};
  ++_num_letters;
  int height = static_cast<int>(std::floor(rect.height)) + yoffset;
  if (height > _maxHeight) _maxHeight = height;
}

BitmapFont& BitmapFont::loadAngelCode(const platform::BitmapDataPtr& image, const pugi::xml_document& description) {
  reset();
  if (!image) return *this;
  _glyphString.clear();
  _tileSheet = std::make_shared<platform::Tilesheet>(image);
  pugi::xml_node chars;
  for (const pugi::xml_node& font : Xml::elements(description))
    if (std::string_view(font.name()) == "font")
      if (pugi::xml_node c = font.child("chars")) chars = c;
  if (!chars) return *this;
  auto num = [](const pugi::xml_node& e, const char* name) {
    const int value = Xml::toInt(e.attribute(name).value());
    Xml::checkWithin(value, -rt::limits::MAX_GLYPH_METRIC, rt::limits::MAX_GLYPH_METRIC,
                     std::string("char ") + e.attribute("id").value() + " attribute " + name);
    return value;
  };
  int counter = 0;
  for (const pugi::xml_node& ch : Xml::elements(chars)) {
    if (std::string_view(ch.name()) != "char") continue;
    platform::Rectangle rect(num(ch, "x"), num(ch, "y"), num(ch, "width"), num(ch, "height"));
    int xoffset = num(ch, "xoffset"), yoffset = num(ch, "yoffset");
    int code = Xml::toInt(ch.attribute("id").value());
    int advance = num(ch, "xadvance");
    const bool space = code == ' ';
    if (code >= 0 && code <= 255)
      _glyphString += static_cast<char>(code);
    else
      _glyphString += "null";
    // Keeps a wide glyph from running into the next one: width 9, advance 7 and x offset 1 become
    // advance 9 and x offset 0.
    if (rect.width > advance) {
      advance = static_cast<int>(rect.width);
      xoffset = 0;
    }
    // The space takes y offset 1 instead of the described one, so a large value there cannot raise
    // _maxHeight.
    setGlyph(code, rect, counter, xoffset, space ? 1 : yoffset, advance);
    ++counter;
  }
  return *this;
}

// Reads only the top line of each row of boxes: a box's width is followed along that line and its
// height down its left column. Boxes of one row must therefore start on the same line, and a
// separator pixel in a box's top line would split it.
platform::BitmapDataPtr BitmapFont::prepareBitmapData(const platform::BitmapData& image,
                                                      std::vector<platform::Rectangle>& rects) {
  const int w = image.width(), h = image.height();
  const uint32_t top = w > 0 && h > 0 ? image.getPixel32(0, 0) : 0;
  const uint32_t separator = top & 0xFFFFFF;
  auto isSeparator = [&](int x, int y) { return (image.getPixel32(x, y) & 0xFFFFFF) == separator; };
  int y = 0;
  while (y < h) {
    int rowHeight = 0;
    int x = 0;
    while (x < w) {
      if (isSeparator(x, y)) {
        ++x;
        continue;
      }
      // A box that reaches the image's edge ends there.
      int right = x;
      while (right < w && !isSeparator(right, y)) ++right;
      int bottom = y;
      while (bottom < h && !isSeparator(x, bottom)) ++bottom;
      rects.emplace_back(x, y, right - x, bottom - y);
      rowHeight = std::max(rowHeight, bottom - y);
      _maxHeight = std::max(_maxHeight, bottom - y);
      // right is a separator or the image's edge, so the scan can go on one past it.
      x = right + 1;
    }
    // Boxes 8 and 10 high at y 1 put the next scan at 1 + 10 + 1 = 12. A line without boxes has
    // rowHeight 0 and moves the scan down by one.
    y += rowHeight + 1;
  }
  auto out = image.clone();
  platform::PixelBuffer px = out->pixels();
  for (uint32_t& p : px)
    if (p == top) p = 0;
  out->setAllPixels(std::move(px));
  return out;
}

BitmapFont& BitmapFont::loadPixelizer(const platform::BitmapDataPtr& image, const std::string& letters) {
  reset();
  _glyphString = letters;
  if (!image) return *this;
  std::vector<platform::Rectangle> rects;
  auto sheet = prepareBitmapData(*image, rects);
  _tileSheet = std::make_shared<platform::Tilesheet>(sheet);
  for (size_t n = 0; n < rects.size(); ++n) {
    // The unsigned cast keeps letters of 128 and above positive, matching what codeAt returns for
    // a unit that stands alone.
    const int code = n < letters.size() ? static_cast<unsigned char>(letters[n]) : 0;
    setGlyph(code, rects[n], static_cast<int>(n), 0, 0, static_cast<int>(std::floor(rects[n].width)));
  }
  return *this;
}

size_t BitmapFont::characterUnits(std::string_view text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  // 0xC0 and 0xC1 could only begin over-long two-unit forms, so the leads start at 0xC2 and
  // two-unit codes need no range test below.
  if (c < 0xC2 || c > 0xF4) return 1;  // ASCII, a continuation unit, or no lead unit of UTF-8
  const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  if (i + n > text.size()) return 1;
  // The mask strips the length bits from the lead: 0x1F for two units, 0x0F for three, 0x07 for
  // four. E2 82 AC gives 2, then 0x82, then 0x20AC.
  uint32_t code = c & (0x7Fu >> n);
  for (size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(text[i + k]);
    if ((d & 0xC0) != 0x80) return 1;
    code = (code << 6) | (d & 0x3Fu);
  }
  // Over-long forms, surrogates and codes past U+10FFFF are not UTF-8: their units stand alone.
  if (n == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) return 1;
  if (n == 4 && (code < 0x10000 || code > 0x10FFFF)) return 1;
  return n;
}

size_t BitmapFont::lastCharacterStart(std::string_view text) {
  if (text.empty()) return 0;
  const size_t end = text.size();
  // A sequence counts only if it ends exactly at the text's end; otherwise the last unit is the
  // last character. For "a" followed by C3 A9 the result is 1.
  for (size_t back = 2; back <= 4 && back <= end; ++back)
    if (characterUnits(text, end - back) == back) return end - back;
  return end - 1;
}

int BitmapFont::codeAt(std::string_view text, size_t i, size_t& units) {
  const auto c = static_cast<unsigned char>(text[i]);
  // "~x0041" gives 65 and takes 6 units; an escape cut short by the text's end takes only what is
  // left, so the walk never passes the end.
  if (c == '~' && i + 1 < text.size() && text[i + 1] == 'x') {
    const std::string hex = "0x" + std::string(text.substr(i + 2, 4));
    units = std::min<size_t>(6, text.size() - i);
    return rt::parseLeadingInt(hex).value_or(0);
  }
  units = characterUnits(text, i);
  if (units == 1) return c;
  // characterUnits has already checked the sequence, so its units are joined without testing them
  // again.
  int code = c & (0x7F >> units);
  for (size_t k = 1; k < units; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return code;
}

void BitmapFont::reportMissing(int code) {
  if (isControl(code) || missingReported_) return;
  missingReported_ = true;
  rt::trace("BitmapFont - no glyph for character " + std::to_string(code) + "; such characters are skipped");
}

int BitmapFont::getTextWidth(std::string_view text, int letterSpacing, double scale) {
  double sum = 0;
  for (size_t i = 0, units = 1; i < text.size(); i += units) {
    const int code = codeAt(text, i, units);
    if (const FontSymbol* g = glyph(code))
      sum += g->xadvance;
    else
      reportMissing(code);
  }
  // The sum is rounded once, not per glyph: advances 7 and 6 at scale 1.5 make 19.5, so 20.
  int width = static_cast<int>(std::floor(sum * scale + 0.5));
  // Units, a UTF-8 sequence counting as one.
  size_t units = 0;
  for (size_t i = 0; i < text.size(); i += characterUnits(text, i)) ++units;
  // The test keeps units - 1 from wrapping round for an empty text, and the cast to double keeps a
  // negative spacing from turning into a huge unsigned number.
  if (units > 1) width += static_cast<int>(static_cast<double>(letterSpacing) * (units - 1));
  return width;
}

void BitmapFont::render(std::vector<double>& drawData, std::string_view text, uint32_t color, double alpha, int x,
                        int y, int letterSpacing, double scale, bool useColor) {
  _point.setTo(x, y);
  const double red = useColor ? ((color >> 16) & 0xFF) / 255.0 : 1;
  const double green = useColor ? ((color >> 8) & 0xFF) / 255.0 : 1;
  const double blue = useColor ? (color & 0xFF) / 255.0 : 1;
  for (size_t i = 0, units = 1; i < text.size(); i += units) {
    const int code = codeAt(text, i, units);
    const FontSymbol* g = glyph(code);
    // A missing glyph adds no record and leaves the pen where it is, without even the letter
    // spacing.
    if (!g) {
      reportMissing(code);
      continue;
    }
    drawData.push_back(_point.x + g->xoffset * scale);
    drawData.push_back(_point.y + g->yoffset * scale);
    drawData.push_back(g->tileID);
    // These six values follow the order _flags calls for: scale, rotation, three colour channels,
    // alpha. Changing one side without the other makes drawTiles misread every record.
    if (!skipFlags) drawData.insert(drawData.end(), {scale, 0.0, red, green, blue, alpha});
    _point.x += g->xadvance * scale + letterSpacing;
  }
}

void BitmapFont::drawText(platform::Graphics& target, const std::vector<double>& drawData, bool useOwnFlags,
                          int ownFlags) {
  if (!_tileSheet) return;
  _tileSheet->drawTiles(target, drawData, EngineSettings::current.antialias, useOwnFlags ? ownFlags : _flags);
}

}  // namespace orlinth
