#pragma once
// FontBaker: renders one TrueType face at one pixel size into a glyph page and its AngelCode
// description (XML form), with FreeType.
#include <cstdint>
#include <string>
#include <vector>

#include "Raster.h"

namespace databuild {

struct BakedFont {
  Raster page{1, 1};
  std::string description;  // AngelCode XML
  int lineHeight = 0;
  int glyphCount = 0;
};

struct FontRequest {
  std::string facePath;   // .ttf file
  std::string faceName;   // written into the description
  int pixelSize = 12;     // em size in image pixels
  std::string pageFile;   // file name written into the description, e.g. "font-42.png"
};

// Bakes the printable ASCII range and Latin-1 160..255. Throws std::runtime_error naming the face
// file when FreeType cannot open or render it.
BakedFont bakeFont(const FontRequest& request);

}  // namespace databuild
