/*
 * Checks the bitmap font from its readers to its output: fonts are built from small XML texts, a
 * painted strip or the built-in data, then measured, rendered and drawn. The XML cases share one
 * helper that pairs the text with a blank image, so they judge glyph numbers, widths and render
 * records instead of pixels. Rendering appends a group of numbers per glyph to a list, and the
 * tests index into that list by the group's size. That size hangs on the static switch skipFlags,
 * which each test that sets it must put back, or later renders in the same program change their
 * layout.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <string>

#include "../support/FontFixture.h"
#include "orlinth/graphics/fonts/BitmapFont.h"
#include "platform/display/Graphics.h"
#include "runtime/Trace.h"

using orlinth::BitmapFont;
using orlinth::DefaultFontGenerator;

namespace {

// The document is static and load_string replaces its tree on the next call, so a font must have
// taken what it needs by the time this returns. Some tests keep two fonts from here alive at once.
std::shared_ptr<BitmapFont> angelCode(const char* xml) {
  static pugi::xml_document doc;
  doc.load_string(xml);
  auto font = std::make_shared<BitmapFont>();
  font->loadAngelCode(platform::BitmapData::create(64, 64), doc);
  return font;
}

}  // namespace

TEST(BitmapFontAngelCode, GlyphRulesOfTheReader) {
  // Tiles are numbered in reading order: 65, 66, 32, 0x43 and the second 65 take 0 to 4, and the
  // kerning element between them takes none. Code 65 comes twice on purpose, with different sizes.
  auto font = angelCode(R"(<font><info face="x"/><chars count="5">
      <char id="65" x="0" y="0" width="7" height="9" xoffset="2" yoffset="3" xadvance="5"/>
      <char id="66" x="8" y="0" width="4" height="9" xoffset="1" yoffset="1"/>
      <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="4" xadvance="3"/>
      <kerning first="65" second="66" amount="-1"/>
      <char id="0x43" x="12" y="0" width="3" height="5" xadvance="4"/>
      <char id="65" x="20" y="0" width="2" height="2" xoffset="0" yoffset="0" xadvance="2"/>
    </chars></font>)");
  const auto& a = font->glyphs().at(65);
  EXPECT_EQ(a.xadvance, 2) << "the later glyph of one code wins";
  EXPECT_EQ(a.tileID, 4) << "but both took tiles";
  // Glyph elements are counted, not distinct codes, of which there are four.
  EXPECT_EQ(font->numLetters(), 5);
  EXPECT_EQ(font->tileSheet()->tileCount(), 5);
  EXPECT_EQ(font->glyphs().at(66).xadvance, 4) << "a missing advance becomes the width";
  EXPECT_EQ(font->glyphs().at(66).xoffset, 0);
  EXPECT_EQ(font->glyphs().at(32).yoffset, 1) << "the space always sits one pixel down";
  EXPECT_EQ(font->glyphs().at(67).xadvance, 4) << "ids may be hexadecimal";
  // The 12 can come only from the first glyph of code 65, although a later one replaced it in the
  // table; the 66 reaches just 9 + 1 = 10.
  EXPECT_EQ(font->getFontHeight(), 12) << "9 high at y offset 3";
  EXPECT_TRUE(font->containsCharacter("AB"));
  EXPECT_TRUE(font->containsCharacter("")) << "the empty text is in every loaded font";

  auto empty = angelCode("<font><info/></font>");
  EXPECT_EQ(empty->numLetters(), 0);
  pugi::xml_document doc;
  // With no image and an empty document the font has no glyphs, and measuring must still give 0.
  BitmapFont noImage;
  noImage.loadAngelCode(nullptr, doc);
  EXPECT_EQ(noImage.getTextWidth("AB"), 0);
}

TEST(BitmapFontMeasure, AdvancesSpacingAndScale) {
  auto font = angelCode(R"(<font><chars>
      <char id="65" width="5" height="5" xadvance="5"/><char id="66" width="6" height="5" xadvance="6"/>
      <char id="126" width="4" height="5" xadvance="4"/></chars></font>)");
  // The advances are scaled and rounded first, and the spacing is added unscaled: for "AB" at 1.5
  // with spacing 2, 11 * 1.5 = 16.5 becomes 17, plus 2 is 19. Spacing goes between characters, so
  // a single "A" gets none. An escape counts as the six characters it is written with: "~x0041" at
  // spacing 1 is 5 + 5 = 10.
  struct Case { std::string text; int spacing; double scale; int expected; };
  const Case cases[] = {
      {"AB", 2, 1.0, 13},          {"AB", 2, 1.5, 19},  // 16.5 rounds up to 17
      {"AB", 0, 2.0, 22},          {"", 5, 1.0, 0},
      {"A", 9, 1.0, 5},            {"~x0041", 0, 1.0, 5},  // the escape names code 65
      {"~x0041", 1, 1.0, 10},      {"~y", 0, 1.0, 4},      // a "~" not followed by x is itself
      {"A?B", 1, 1.0, 13},         // no glyph: no advance, but the spacing still counts it
      {"AB", -3, 1.0, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(font->getTextWidth(c.text, c.spacing, c.scale), c.expected)
        << '"' << c.text << "\" spacing " << c.spacing << " scale " << c.scale;
}

TEST(BitmapFontRender, RecordsPerGlyphWithTintScaleAndSpacing) {
  auto font = angelCode(R"(<font><chars>
      <char id="65" x="0" width="5" height="5" xoffset="1" yoffset="2" xadvance="5"/>
      <char id="66" x="6" width="6" height="5" xadvance="6"/></chars></font>)");
  // The 99 stands for what a caller already has in the list; the first glyph's record therefore
  // starts at index 1 and the second at 10.
  std::vector<double> data{99};
  font->render(data, "A?B", 0xFF8000, 0.5, 10, 20, 3, 2.0);
  ASSERT_EQ(data.size(), 1u + 2 * 9) << "appends; the missing glyph adds nothing";
  // The place is the pen plus the scaled glyph offset: 10 + 1 * 2 = 12 and 20 + 2 * 2 = 24. Then
  // come the tile at index 2, the scale at 3, the tint's red, green and blue as fractions at 5 to
  // 7, and the alpha last.
  const std::vector<double> first = {12, 24, 0, 2, 0, 1, 128 / 255.0, 0, 0.5};
  for (size_t i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(data[1 + i], first[i]) << "field " << i;
  // The "?" leaves the pen where it is, without even a spacing, whereas getTextWidth counts a gap
  // for it.
  EXPECT_DOUBLE_EQ(data[10], 10 + 5 * 2 + 3) << "the pen moved by the scaled advance plus the spacing";
  EXPECT_DOUBLE_EQ(data[12], 1);
  data.clear();
  // The last argument turns the tint off: the three colour fields stay at 1 whatever colour is
  // passed.
  font->render(data, "A", 0xFF8000, 1, 0, 0, 0, 1, false);
  EXPECT_EQ(std::vector<double>(data.begin() + 5, data.begin() + 8), (std::vector<double>{1, 1, 1}));
  // With the flag set a record shrinks to x, y and tile.
  BitmapFont::skipFlags = true;
  data.clear();
  font->render(data, "AB", 0, 1, 0, 0, 0, 1);
  BitmapFont::skipFlags = false;
  EXPECT_EQ(data, (std::vector<double>{1, 2, 0, 5, 0, 1}));

  platform::Graphics g;
  font->render(data, "AB", 0, 1, 0, 0, 0, 1);
  // Drops the three-number records as well as the render just appended, so that drawText gets one
  // layout only: four glyphs at four corners each make the 16 vertices.
  data.clear();
  font->render(data, "ABAB", 0, 1, 0, 0, 0, 1);
  font->drawText(g, data);
  ASSERT_EQ(g.items().size(), 1u) << "a whole text is one batched tile item";
  EXPECT_EQ(g.items()[0].vertices.size(), 16u);
}

// A well-formed UTF-8 sequence is one character with its code point; any other unit stands for itself (0 to 255),
// and the escape still names any code.
TEST(BitmapFontText, UTF8SequencesAreOneCharacter) {
  auto font = angelCode(R"(<font><chars>
      <char id="65" width="5" height="5" xadvance="5"/><char id="0xE9" width="6" height="5" xadvance="6"/>
      <char id="0x20AC" width="7" height="5" xadvance="7"/><char id="0x1F680" width="8" height="5" xadvance="8"/>
      <char id="0xC3" width="3" height="5" xadvance="3"/><char id="0xA9" width="2" height="5" xadvance="2"/>
    </chars></font>)");
  struct Case { const char* what; std::string text; int spacing; int width; };
  // The broken forms are told apart by their widths: 0xC3 and 0xA9 have glyphs of their own (3 and
  // 2), while 0xE2, 0x82 and 0xC0 have none and add nothing. Some literals are split before an "A"
  // because a hex escape would take that letter as another digit.
  const Case cases[] = {
      {"two units, one letter", "\xC3\xA9", 0, 6},
      {"three units", "A\xE2\x82\xAC", 0, 12},
      {"four units", "\xF0\x9F\x9A\x80", 0, 8},
      {"spacing counts letters, not units", "A\xE2\x82\xAC" "A", 2, 17 + 4},
      {"the escape", "~x20AC", 0, 7},
      {"a lone Latin-1 unit", "\xE9", 0, 6},
      {"a lead unit alone", "\xC3", 0, 3},
      {"a cut sequence: its units", "\xE2\x82", 0, 0},
      {"a lead unit before ASCII", "\xC3" "A", 0, 8},
      {"an over-long form: its units", "\xC0\xA9", 0, 2},
      {"a surrogate: its units", "\xED\xA0\x80", 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(font->getTextWidth(c.text, c.spacing), c.width) << c.what;

  std::vector<double> data;
  BitmapFont::skipFlags = true;
  font->render(data, "A\xE2\x82\xAC\xC3\xA9", 0, 1, 0, 0, 0, 1.0, false);
  // Reset before the ASSERT, which leaves the test at once when it fails.
  BitmapFont::skipFlags = false;
  ASSERT_EQ(data.size(), 9u);
  EXPECT_EQ(data[2], font->glyph(65)->tileID);
  EXPECT_EQ(data[5], font->glyph(0x20AC)->tileID);
  EXPECT_EQ(data[8], font->glyph(0xE9)->tileID);
  EXPECT_EQ(data[6], 12) << "the pen moved past the euro";

  EXPECT_EQ(BitmapFont::lastCharacterStart("A\xE2\x82\xAC"), 1u);
  // Continuation units with no lead are characters of their own, so the last one starts at 2.
  EXPECT_EQ(BitmapFont::lastCharacterStart("A\x82\xAC"), 2u);
  EXPECT_EQ(BitmapFont::lastCharacterStart(""), 0u);
}

TEST(BitmapFontRender, AMissingGlyphIsTracedOncePerFont) {
  auto font = angelCode(R"(<font><chars><char id="65" width="5" height="5" xadvance="5"/></chars></font>)");
  auto other = angelCode(R"(<font><chars><char id="65" width="5" height="5" xadvance="5"/></chars></font>)");
  rt::TraceCapture traces;
  std::vector<double> data;
  for (int frame = 0; frame < 5; ++frame) {
    font->render(data, "A#", 0, 1, 0, 0, 0, 1);
    font->getTextWidth("A%");
  }
  other->getTextWidth("#");
  // One record for each font, however many frames or codes are missed. A record per code would
  // make three: "#" and "%" from the first font and "#" from the other.
  EXPECT_EQ(traces.records().size(), 2u);
}

// A line feed inside a one-line text (the energy notice's "RENEWED \n ENERGY: [..]") is a control character: it
// takes no room, draws nothing and is no missing glyph to report; a printable one still is.
TEST(BitmapFontRender, ControlCharactersAreSkippedWithoutATrace) {
  auto font = angelCode(R"(<font><chars><char id="65" width="5" height="5" xadvance="5"/>
      <char id="32" width="0" height="0" xadvance="3"/></chars></font>)");
  rt::TraceCapture traces;
  std::vector<double> data;
  BitmapFont::skipFlags = true;
  font->render(data, "A \n A\t\r\x7f", 0, 1, 0, 0, 0, 1);
  BitmapFont::skipFlags = false;
  EXPECT_EQ(font->getTextWidth("A \n A"), 5 + 3 + 3 + 5);
  ASSERT_EQ(data.size(), 4u * 3) << "two letters and two blanks";
  EXPECT_DOUBLE_EQ(data[9], 11) << "the second letter follows the two blanks";
  EXPECT_TRUE(traces.records().empty());
  // Shows that the capture was listening, and that the skipped control characters had not used up
  // the font's one report.
  font->getTextWidth("#");
  EXPECT_EQ(traces.records().size(), 1u);
}

TEST(BitmapFontPixelizer, BoxesInReadingOrderNamedByTheLetters) {
  // Grey separator; three boxes on the first row (2, 3 and 1 wide), one on a second row.
  auto strip = platform::BitmapData::create(12, 8, true, 0xFF888888);
  // Paints a filled rectangle. The second box is fully transparent and must still be found, since
  // it differs from the grey around it.
  auto box = [&](int x, int y, int w, int h, uint32_t c) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) strip->setPixel32(x + i, y + j, c);
  };
  box(1, 1, 2, 3, 0xFFFFFFFF);
  box(4, 1, 3, 2, 0x00000000);
  box(8, 1, 1, 3, 0xFF00FF00);
  box(1, 5, 4, 2, 0xFFFFFFFF);
  BitmapFont more;
  more.loadPixelizer(strip, "ab");
  EXPECT_EQ(more.numLetters(), 4);
  EXPECT_EQ(more.glyphs().at('a').xadvance, 2);
  EXPECT_EQ(more.glyphs().at('b').xadvance, 3);
  EXPECT_EQ(more.glyphs().at(0).tileID, 3) << "boxes beyond the letters take code 0 (the last wins)";
  EXPECT_EQ(more.tileSheet()->getTileRect(3), platform::Rectangle(1, 5, 4, 2));
  EXPECT_EQ(more.getFontHeight(), 3);
  EXPECT_EQ(more.tileSheet()->image()->getPixel32(0, 0), 0u) << "the separator becomes transparent";
  EXPECT_EQ(strip->getPixel32(0, 0), 0xFF888888u) << "the source is left alone";

  BitmapFont fewer;
  // Four boxes serve "a" to "d". The rest get no glyph, yet containsCharacter still finds them
  // because it goes by the letters given.
  fewer.loadPixelizer(strip, "abcdefg");
  EXPECT_EQ(fewer.glyphs().count('g'), 0u);
  EXPECT_TRUE(fewer.containsCharacter("fg")) << "letters without a box stay in the letters";
}

TEST(DefaultFont, BuiltInFontIsGeneratedOnceAndComplete) {
  auto font = DefaultFontGenerator::defaultFont();
  ASSERT_TRUE(font);
  EXPECT_EQ(font, BitmapFont::fetch("default"));
  EXPECT_EQ(DefaultFontGenerator::defaultFont(), font) << "stored, not generated again";
  EXPECT_EQ(font->numLetters(), 96);
  EXPECT_EQ(font->getFontHeight(), 7);
  // The data: 96 records of a letter, a width of 2 to 6, a height of 6 or 7 and their bits, 2,867 characters.
  const std::string data = DefaultFontGenerator::fontData;
  EXPECT_EQ(data.size(), 2867u);
  size_t records = 0;
  // Each step passes the three header characters and one character per pixel. The max keeps a bad
  // size from moving the position backwards, so the loop ends on damaged data too.
  for (size_t at = 0; at + 3 <= data.size(); ++records) {
    const int w = data[at + 1] - '0', h = data[at + 2] - '0';
    EXPECT_TRUE(w >= 2 && w <= 6 && (h == 6 || h == 7)) << "record " << records << " " << data.substr(at, 3);
    at += 3 + static_cast<size_t>(std::max(w * h, 0));
    EXPECT_LE(at, data.size());
  }
  EXPECT_EQ(records, 96u);
  EXPECT_EQ(font->glyphs().count('`'), 0u) << "the backquote's place holds an apostrophe";
  for (int c = 32; c <= 126; ++c) {
    if (c == '`') continue;
    ASSERT_EQ(font->glyphs().count(c), 1u) << "code " << c;
    const int advance = font->glyphs().at(c).xadvance;
    EXPECT_GE(advance, 2) << "code " << c;
    EXPECT_LE(advance, 6) << "code " << c;
  }
  EXPECT_GT(font->glyphs().at('}').tileID, font->glyphs().at('|').tileID) << "the later record of a letter wins";
  // In code order the apostrophe (39) would come well before "_" (95); a later tile shows that the
  // record in the backquote's place supplied its glyph.
  EXPECT_GT(font->glyphs().at('\'').tileID, font->glyphs().at('_').tileID);
  // Ink is white on transparent: the "!" box holds white pixels and no grey.
  const auto& sheet = *font->tileSheet()->image();
  const auto rect = font->tileSheet()->getTileRect(font->glyphs().at('!').tileID);
  int white = 0;
  for (int y = 0; y < rect.height; ++y)
    for (int x = 0; x < rect.width; ++x) {
      // The tile's rectangle is in sheet coordinates, so its corner is added to each pixel's
      // place.
      const uint32_t p = sheet.getPixel32(static_cast<int>(rect.x) + x, static_cast<int>(rect.y) + y);
      EXPECT_TRUE(p == 0xFFFFFFFFu || p == 0u);
      white += p == 0xFFFFFFFFu;
    }
  EXPECT_EQ(white, 4);
  BitmapFont::store("default", font);
  EXPECT_EQ(BitmapFont::fetch("never stored"), nullptr);
}
