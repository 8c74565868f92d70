#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "orlinth/graphics/fonts/FontSymbol.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Tilesheet.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class Graphics;
}

namespace orlinth {

class BitmapFont;
using BitmapFontPtr = std::shared_ptr<BitmapFont>;

// BitmapFont: the font of text labels: the glyph table of one image and the tile sheet cut from it, one tile per
// glyph, filled from an AngelCode description (XML form) or a Pixelizer strip. Measures text, turns it into tile
// records and draws them in one batched call. Owns its table, tile sheet and pen point; the image is shared.
// Text is walked one unit (byte) at a time, except that a well-formed UTF-8 sequence is one character whose code
// is its code point; "~x" and four hex digits name any code of the table.
class BitmapFont {
public:
  // Tile flags of drawText: scale, rotation, colour and alpha in every record.
  static inline int _flags = platform::Tilesheet::TILE_SCALE | platform::Tilesheet::TILE_ROTATION |
                             platform::Tilesheet::TILE_RGB | platform::Tilesheet::TILE_ALPHA;
  // When on, render writes only x, y and tile per glyph (draw those with own flags 0).
  static inline bool skipFlags = false;

  BitmapFont() = default;
  virtual ~BitmapFont() = default;

  // Resets the font and loads every "char" of the description's "font/chars"; a null image leaves it empty.
  // A glyph metric beyond the data limits throws DataError naming the glyph, and leaves the font empty.
  BitmapFont& loadAngelCode(const platform::BitmapDataPtr& image, const pugi::xml_document& description);
  // Resets the font and cuts the glyph boxes of a strip, naming them by the letters in order (code 0 for boxes
  // beyond the letters). The separator colour is the image's top-left pixel.
  BitmapFont& loadPixelizer(const platform::BitmapDataPtr& image, const std::string& letters);
  void reset();
  void dispose();
  // Appends the strip's boxes in reading order; returns a copy with the separator colour made transparent.
  platform::BitmapDataPtr prepareBitmapData(const platform::BitmapData& image,
                                                    std::vector<platform::Rectangle>& rects);
  void setGlyph(int code, const platform::Rectangle& rect, int tileIndex, int xoffset = 0, int yoffset = 0,
                        int xadvance = 0);
  // Appends one record per drawable glyph: x, y, tile, then (unless skipFlags) scale, 0, red, green, blue
  // (the colour's channels when tinted, else 1) and alpha. The pen moves by advance x scale + spacing.
  void render(std::vector<double>& drawData, std::string_view text, uint32_t color, double alpha, int x,
                      int y, int letterSpacing, double scale, bool useColor = true);
  uint32_t toARGB(uint32_t color, int alpha) const { return color + static_cast<uint32_t>(alpha) * 0x1000000u; }
  // One drawTiles call with the game's smoothing and _flags (or the caller's own flags).
  void drawText(platform::Graphics& target, const std::vector<double>& drawData, bool useOwnFlags = false,
                        int ownFlags = 0);
  // The advances (scaled, rounded half up) plus spacing x (units - 1), truncated toward zero.
  int getTextWidth(std::string_view text, int letterSpacing = 0, double scale = 1.0);
  // The largest glyph height plus its y offset.
  int getFontHeight() const { return _maxHeight; }
  int get_numLetters() const { return _num_letters; }
  int numLetters() const { return _num_letters; }
  // A substring test on the letters in load order.
  bool containsCharacter(std::string_view text) const { return _glyphString.find(text) != std::string::npos; }

  static void store(const std::string& name, BitmapFontPtr font) { storedFonts()[name] = std::move(font); }
  // Forgets every stored font (tests).
  static void forgetStored() { storedFonts().clear(); }
  static BitmapFontPtr fetch(const std::string& name);

  const std::unordered_map<int, FontSymbol>& glyphs() const { return _glyphs; }
  const FontSymbol* glyph(int code) const {
    auto it = _glyphs.find(code);
    return it == _glyphs.end() ? nullptr : &it->second;
  }
  const std::shared_ptr<platform::Tilesheet>& tileSheet() const { return _tileSheet; }

  // The units of the character at text[i]: 2 to 4 for a well-formed UTF-8 sequence, else 1.
  static size_t characterUnits(std::string_view text, size_t i);
  // Where the last character of the text starts (0 for an empty text).
  static size_t lastCharacterStart(std::string_view text);
  const std::string& glyphString() const { return _glyphString; }

protected:
  // The code at text[i] (after the "~x" escape) and how many units it took.
  static int codeAt(std::string_view text, size_t i, size_t& units);
  // Traces the first code without a glyph, once per font.
  void reportMissing(int code);

  std::unordered_map<int, FontSymbol> _glyphs;
  int _num_letters = 0;
  std::shared_ptr<platform::Tilesheet> _tileSheet;
  std::string _glyphString;
  int _maxHeight = 0;
  platform::Point _point;
  bool missingReported_ = false;

private:
  static std::map<std::string, BitmapFontPtr>& storedFonts();
};

// DefaultFontGenerator: builds the built-in pixel font (96 glyph records in fontData) and stores it under
// "default".
class DefaultFontGenerator {
public:
  // Each record: the letter, its width and height digits, then width x height bits, rows from the top.
  static const char* const fontData;
  static void generateAndStoreDefaultFont();
  // The stored "default" font, generated on first need.
  static BitmapFontPtr defaultFont();
};

}  // namespace orlinth
