// The data builder's fonts: a stretch narrows the glyphs and their advances at the same height, and a height asked
// for becomes the height the game measures (the bottom of the deepest glyph cell) without moving a glyph.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <pugixml.hpp>

#include "FontBaker.h"

using namespace databuild;

namespace {

struct Glyph {
  int width, height, yoffset, advance;
};

// Fills the map by character code, so a code listed twice keeps its later entry and an absent
// attribute reads as 0. A description that fails to parse is only recorded by the EXPECT, and the
// empty map then makes at() throw in the test.
std::map<int, Glyph> glyphsOf(const BakedFont& f) {
  pugi::xml_document d;
  EXPECT_TRUE(d.load_string(f.description.c_str()));
  std::map<int, Glyph> out;
  for (pugi::xml_node c : d.child("font").child("chars").children("char"))
    out[c.attribute("id").as_int()] = {c.attribute("width").as_int(), c.attribute("height").as_int(),
                                       c.attribute("yoffset").as_int(), c.attribute("xadvance").as_int()};
  return out;
}

int deepest(const std::map<int, Glyph>& glyphs) {
  int bottom = 0;
  // Only the plain space is passed over; the 0xA0 cell counts, and no glyphs at all give 0.
  for (const auto& [code, g] : glyphs)
    if (code != ' ') bottom = std::max(bottom, g.yoffset + g.height);
  return bottom;
}

const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";

}  // namespace

TEST(FontBaker, AStretchNarrowsTheGlyphsAndAHeightIsTheDeepestCell) {
  const auto plain = glyphsOf(bakeFont({kFace, "DejaVuSansCondensed", 14, "a.png", 24}));
  const auto narrow = glyphsOf(bakeFont({kFace, "DejaVuSansCondensed", 14, "a.png", 24, 86}));
  const auto tall = glyphsOf(bakeFont({kFace, "DejaVuSansCondensed", 14, "a.png", 24, 100, 32}));
  int plainWidth = 0, narrowWidth = 0;
  for (char c : std::string("<[6PC] EMPTY SPACE [WEAK SIGNAL FROM A SHOP]")) {
    plainWidth += plain.at(c).advance;
    narrowWidth += narrow.at(c).advance;
  }
  // The tolerance leaves room for rounding each advance to a whole number: a plain line of 300
  // must come out within 9 of 258.
  EXPECT_NEAR(narrowWidth, plainWidth * 0.86, plainWidth * 0.03);
  EXPECT_EQ(narrow.at('E').height, plain.at('E').height) << "the same height";
  EXPECT_EQ(narrow.at('E').yoffset, plain.at('E').yoffset);
  // Without this the next check would prove nothing, since a font already 32 deep would pass it
  // unchanged.
  EXPECT_LT(deepest(plain), 32);
  EXPECT_EQ(deepest(tall), 32) << "the height asked for";
  EXPECT_EQ(tall.at(0xA0).width, 0) << "a blank cell, drawing nothing";
  EXPECT_EQ(tall.at('g').yoffset, plain.at('g').yoffset) << "no glyph moves";
  EXPECT_EQ(tall.at('g').height, plain.at('g').height);
}
