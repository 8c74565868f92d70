#pragma once

namespace orlinth {

// FontSymbol: the metrics of one glyph of a bitmap font and its tile in the font's tile sheet.
struct FontSymbol {
  int xoffset = 0;   // font pixels from the pen to the glyph's left edge
  int yoffset = 0;   // font pixels from the line top to the glyph's top edge
  int xadvance = 0;  // pen movement after the glyph
  int tileID = 0;    // index of the glyph's tile
};

}  // namespace orlinth
