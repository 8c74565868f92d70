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
  int leading = 0;        // extra line height in image pixels, half above the glyphs and half below
  int stretch = 100;      // the glyphs' width and advance in percent of the face's, at the same height
  int height = 0;         // the font's height as the game measures it (its deepest glyph cell), 0: the glyphs'
};

// Bakes the printable ASCII range, Latin-1 160..255, Latin Extended-A and a set of punctuation, currency, arrow,
// mathematical and shape characters (each only where the face has it). Throws std::runtime_error naming the face
// file when FreeType cannot open or render it.
BakedFont bakeFont(const FontRequest& request);

}  // namespace databuild
