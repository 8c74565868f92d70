/*
 * Checks how a text label breaks its text into rows, places and colours its glyphs, sizes its
 * background and decides when to lay out again, plus the grouping of digits in numbers. Most label
 * tests build a label through one helper with a fixture font of known glyph widths, so the
 * expected rows and pixels can be worked out by hand. They set switches and text, then read back
 * rows, draw data or graphics bounds. Draw data is a flat array of nine numbers per glyph copy,
 * with x first.
 */
#include <gtest/gtest.h>

#include "../support/FontFixture.h"
#include "app/TextUtils.h"
#include "orlinth/graphics/fonts/Label.h"

using orlinth::Label;
using orlinth::TextAlign;

namespace {

// A label in the fixture font with the given switches.
std::shared_ptr<Label> label(bool fixedWidth, bool multiLine, bool wordWrap = true, int width = 1) {
  // The default width of 1 is narrower than a letter, so a test that needs rows in a fixed width
  // has to pass its own.
  auto l = std::make_shared<Label>(texttest::monoFont());
  l->set_fixedWidth(fixedWidth);
  l->set_multiLine(multiLine);
  l->set_wordWrap(wordWrap);
  l->setWidth(width);
  return l;
}

using Rows = std::vector<std::string>;

}  // namespace

// The texts hold a backslash followed by n, two characters that the label reads as a line break,
// not a newline character.
TEST(LabelRows, BreakingAtSpacesLettersAndLineBreaks) {
  // Letters are 10 wide, "i" 4; "z" has no glyph.
  struct Case { const char* what; bool fixed, multi, wrap; int width; const char* text; Rows rows; };
  // With wrap at 60, "ab cd" takes 50 and fits, while adding " ef" would need 80, so "ef" starts a
  // row. Without wrap the cut also removes the last glyph that fitted: at 35, three glyphs of
  // "abcdef" fit and "ab" stays; at 45, four of "ab cd" fit and "ab " stays. The UTF-8 literal is
  // split before "abc" because those letters are hex digits and would join the escape.
  const Case cases[] = {
      {"no fixed width, line breaks kept", false, true, true, 1, "ab\\ncd", {"ab", "cd"}},
      {"no fixed width, first line only", false, false, true, 1, "ab\\ncd", {"ab"}},
      {"a new label's width drops every word", true, false, true, 1, "ab cd", {}},
      {"wrap, two rows", true, true, true, 60, "ab cd ef", {"ab cd", "ef"}},
      {"wrap, single line drops the rest", true, false, true, 60, "ab cd ef", {"ab cd"}},
      {"wrap, a word wider than the box is dropped", true, true, true, 35, "abcd ab", {"ab"}},
      {"wrap, lines break rows too", true, true, true, 60, "ab\\ncd ef gh", {"ab", "cd ef", "gh"}},
      {"no wrap, the cut loses the last letter that fitted", true, false, false, 35, "abcdef", {"ab"}},
      {"no wrap, a cut inside the word", true, false, false, 45, "ab cd", {"ab "}},
      {"no wrap, the cut drops the space before the word", true, false, false, 35, "ab cd", {"ab"}},
      {"empty text, a space fits", true, false, true, 10, "", {""}},
      {"empty text, no space fits", true, false, true, 5, "", {}},
      {"no wrap, a word of no width ends the row", true, false, false, 5, "zzz", {"zzz"}},
      {"no wrap, empty words end", true, true, false, 5, "  ", {""}},
      {"wrap, a single word too wide", true, false, true, 5, "abc", {}},
      {"no wrap, UTF-8 letters are cut whole", true, false, false, 35, "\xC3\xA9\xE2\x82\xAC" "abc", {"\xC3\xA9\xE2\x82\xAC"}},
      {"no wrap, the cut drops a whole UTF-8 letter", true, false, false, 25, "a\xC3\xA9\xE2\x82\xAC", {"a"}},
  };
  for (const Case& c : cases) {
    auto l = label(c.fixed, c.multi, c.wrap, c.width);
    l->set_text(c.text);
    EXPECT_EQ(l->rows(), c.rows) << c.what;
  }
}

TEST(LabelLayout, AlignmentOffsetsInFixedAndFreeWidth) {
  // The first x is 1 plus padding plus the alignment's share of the 40 spare pixels: fixed right
  // with padding 2 gives 1 + 2 + 40 = 43. Free centre counts the padding twice: 1 + 20 + 2 x 3 =
  // 27. Alignments 0 and 7 land where left alignment would.
  struct Case { bool fixed; int alignment; int padding; double firstX; };
  // Row "ab" (20 wide) in a width of 60, which is also the least content width of a free label.
  const Case cases[] = {
      {true, TextAlign::LEFT, 0, 1},   {true, TextAlign::CENTER, 0, 21}, {true, TextAlign::RIGHT, 0, 41},
      {false, TextAlign::CENTER, 3, 27}, {false, TextAlign::RIGHT, 3, 44}, {true, 0, 0, 1},
      {true, 7, 2, 3},                  {true, TextAlign::RIGHT, 2, 43},
  };
  for (const Case& c : cases) {
    auto l = label(c.fixed, false, true, 60);
    l->set_padding(c.padding);
    l->set_alignment(c.alignment);
    l->set_text("ab");
    ASSERT_FALSE(l->drawData().empty());
    EXPECT_DOUBLE_EQ(l->drawData()[0], c.firstX)
        << "fixed " << c.fixed << " alignment " << c.alignment << " padding " << c.padding;
  }
}

TEST(LabelLayout, OutlineShadowBackgroundAndSizes) {
  auto l = label(false, true);
  l->set_text("ab\\ncd");
  l->set_outline(true);
  l->set_outlineColor(0x00FF00);
  EXPECT_EQ(l->drawData().size(), 2u * 2 * (9 + 1) * 9) << "nine outline copies and the text per glyph";
  // The first record is an outline copy, so outlines come before the text; index 6 holds green,
  // scaled from 0 to 1.
  EXPECT_DOUBLE_EQ(l->drawData()[5], 0.0) << "outline records are tinted with the outline colour";
  EXPECT_DOUBLE_EQ(l->drawData()[6], 1.0);
  l->set_shadow(true);
  EXPECT_FALSE(l->get_outline()) << "the shadow turns the outline off";
  EXPECT_EQ(l->drawData().size(), 2u * 2 * 2 * 9);
  // Plain text starts at x 1, so a first x of 2 also shows that the shadow precedes the text.
  EXPECT_DOUBLE_EQ(l->drawData()[0], 1 + 1) << "the shadow is one pixel right";
  l->set_outline(true);
  EXPECT_FALSE(l->get_shadow());

  // Background: W x (H + gaps); with outline W = 20 + 2, H = 2 rows x 13 (the space sits one pixel down) + 2.
  l->set_lineSpacing(-3);
  EXPECT_EQ(l->get_lineSpacing(), 3) << "spacings store their absolute value";
  l->set_background(true);
  ASSERT_FALSE(l->graphics().items().empty());
  const auto bounds = l->graphics().items().front().bounds;
  EXPECT_EQ(bounds.width, 22);
  // Two rows have one gap between them, so the spacing of 3 counts once.
  EXPECT_EQ(bounds.height, 28 + 3);

  // No text is set, and a width of 5 cannot hold even the 10 wide space that stands in for an
  // empty text.
  auto none = label(true, false, true, 5);
  none->set_padding(2);
  none->set_background(true);
  none->set_outline(true);
  EXPECT_TRUE(none->rows().empty());
  EXPECT_EQ(none->graphics().bounds().height, 2 * 2 + 2) << "no row: 2 x padding + 2 with the outline";
}

TEST(LabelSetters, ChangesLayOutOnceAndSameValuesCostNothing) {
  auto l = label(false, false);
  // Counts are compared with this start, since building the label may already have laid it out.
  const int start = l->layoutCount();
  l->set_text("ab");
  l->set_text("ab");
  l->set_color(0xFF0000);
  l->set_color(0xFF0000);
  EXPECT_EQ(l->layoutCount(), start + 2);
  l->set_backgroundColor(0x123456);
  EXPECT_EQ(l->layoutCount(), start + 2) << "the background colour waits while the background is off";
  l->setWidth(0);
  EXPECT_EQ(l->fieldWidth(), 1);
  l->setWidth(-5);
  EXPECT_EQ(l->fieldWidth(), 1);
  l->set_letterSpacing(-2);
  EXPECT_EQ(l->get_letterSpacing(), 2);
  l->set_fontScale(-2);
  EXPECT_EQ(l->get_fontScale(), 2);

  l->set_autoUpperCase(true);
  EXPECT_EQ(l->get_text(), "AB");
  const int before = l->layoutCount();
  l->set_text("ab");
  EXPECT_EQ(l->get_text(), "AB") << "compared before upper-casing: lays out again with the same result";
  EXPECT_EQ(l->layoutCount(), before + 1);
  l->set_autoUpperCase(false);
  // Upper-casing replaced the stored text, so switching it off does not bring "ab" back.
  EXPECT_EQ(l->get_text(), "AB");

  l->destroy();
  l->set_text("cd");
  EXPECT_EQ(l->rows(), (std::vector<std::string>{"AB"})) << "a destroyed label keeps its last drawing";
}

TEST(LabelDefault, ALabelWithoutFontUsesTheBuiltInFont) {
  Label l;
  ASSERT_TRUE(l.get_font());
  EXPECT_EQ(l.get_font(), orlinth::BitmapFont::fetch("default"));
  // Without a fixed width, no word is dropped for being too wide.
  l.set_fixedWidth(false);
  l.set_text("Hi!");
  EXPECT_EQ(l.rows(), (std::vector<std::string>{"Hi!"}));
  EXPECT_FALSE(l.graphics().items().empty());
}

TEST(TextUtils, ProcessNumberGroupsWholeDigits) {
  const std::pair<double, const char*> cases[] = {
      {5, "5"},          {99.5, "99.5"},           {-5000, "-5000"},   {100, "100"},
      {1234, "1,234"},   {123456, "123,456"},      {1000000, "1,000,000"},
      {1234.5, "1,234.5"}, {98765.4321, "98,765.4321"}, {1e21, "1e+21"},
  };
  for (const auto& [number, expected] : cases) EXPECT_EQ(app::TextUtils::processNumber(number, ","), expected) << number;
  EXPECT_EQ(app::TextUtils::processNumber(1000000, " "), "1 000 000");
  // The static string keeps the latest result, so this check must directly follow the call with
  // the space separator.
  EXPECT_EQ(app::TextUtils::outputString, "1 000 000");
}
