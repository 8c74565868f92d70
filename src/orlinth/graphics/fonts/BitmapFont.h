#pragma once
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "orlinth/graphics/fonts/FontSymbol.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Tilesheet.h"
#include "platform/geom/Rectangle.h"

namespace orlinth {

// BitmapFont: the glyph table of a bitmap font and the tile sheet cut from its image, one tile per glyph. Filled
// from an AngelCode description (XML form). Owns its table and tile sheet; the image is shared.
class BitmapFont {
public:
  BitmapFont() = default;
  virtual ~BitmapFont() = default;

  // Resets the font and loads every "char" of the description's "font/chars"; a null image leaves it empty.
  virtual BitmapFont& loadAngelCode(const platform::BitmapDataPtr& image, const pugi::xml_document& description);
  virtual void reset();
  virtual void dispose();
  virtual void setGlyph(int code, const platform::Rectangle& rect, int tileIndex, int xoffset = 0, int yoffset = 0,
                        int xadvance = 0);
  // The largest glyph height plus its y offset.
  virtual int getFontHeight() const { return _maxHeight; }
  int get_numLetters() const { return _num_letters; }
  bool containsCharacter(const std::string& text) const { return _glyphString.find(text) != std::string::npos; }

  const std::map<int, FontSymbol>& glyphs() const { return _glyphs; }
  const std::shared_ptr<platform::Tilesheet>& tileSheet() const { return _tileSheet; }

protected:
  std::map<int, FontSymbol> _glyphs;
  int _num_letters = 0;
  std::shared_ptr<platform::Tilesheet> _tileSheet;
  std::string _glyphString;
  int _maxHeight = 0;
};

using BitmapFontPtr = std::shared_ptr<BitmapFont>;

}  // namespace orlinth
