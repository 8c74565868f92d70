#pragma once
// A tiny AngelCode font for text tests, 13 high: every letter a-z and A-Z is a 10-pixel advance (8 wide, 12 high), the
// space a 10-pixel advance, "i" a 4-pixel one; "z" has no glyph.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "orlinth/graphics/fonts/BitmapFont.h"

namespace texttest {

inline std::shared_ptr<orlinth::BitmapFont> monoFont() {
  std::string xml = "<font><chars>";
  int x = 0;
  auto add = [&](int code, int width, int advance) {
    xml += "<char id=\"" + std::to_string(code) + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"" +
           std::to_string(width) + "\" height=\"12\" xoffset=\"1\" yoffset=\"0\" xadvance=\"" +
           std::to_string(advance) + "\"/>";
    x += width + 1;
  };
  add(' ', 0, 10);
  for (int c = 'a'; c < 'z'; ++c) add(c, c == 'i' ? 2 : 8, c == 'i' ? 4 : 10);
  for (int c = 'A'; c <= 'Z'; ++c) add(c, 8, 10);
  for (int c : {0xE9, 0x20AC}) add(c, 8, 10);
  xml += "</chars></font>";
  static pugi::xml_document doc;
  doc.load_string(xml.c_str());
  auto font = std::make_shared<orlinth::BitmapFont>();
  font->loadAngelCode(platform::BitmapData::create(600, 12, true, 0xFFFFFFFF), doc);
  return font;
}

}  // namespace texttest
