#include "orlinth/graphics/fonts/BitmapFont.h"

#include <cmath>

#include "orlinth/io/Xml.h"

namespace orlinth {

void BitmapFont::dispose() {
  _tileSheet.reset();
  _glyphs.clear();
  _num_letters = 0;
}

void BitmapFont::reset() {
  dispose();
  _maxHeight = 0;
  _glyphString.clear();
}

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
  auto num = [](const pugi::xml_node& e, const char* name) { return Xml::toInt(e.attribute(name).value()); };
  int counter = 0;
  for (const pugi::xml_node& ch : Xml::elements(chars)) {
    if (std::string_view(ch.name()) != "char") continue;
    platform::Rectangle rect(num(ch, "x"), num(ch, "y"), num(ch, "width"), num(ch, "height"));
    int xoffset = num(ch, "xoffset"), yoffset = num(ch, "yoffset");
    int code = num(ch, "id");
    int advance = num(ch, "xadvance");
    const bool space = code == ' ';
    if (code >= 0 && code <= 255)
      _glyphString += static_cast<char>(code);
    else
      _glyphString += "null";
    if (rect.width > advance) {
      advance = static_cast<int>(rect.width);
      xoffset = 0;
    }
    setGlyph(code, rect, counter, xoffset, space ? 1 : yoffset, advance);
    ++counter;
  }
  return *this;
}

}  // namespace orlinth
