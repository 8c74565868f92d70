/*
 * Renders text by copying fixed-size cells from a font image into a new image. The constructor
 * walks the character set once and records in grabData where each character's cell lies. A text
 * change then goes through set_text, which stores the text and calls buildBitmapFontText; that
 * measures the lines, creates the image, lets pasteLine copy the cells and shows the result.
 * Changing an option field directly has no visible effect until the next build.
 */
#include "orlinth/graphics/BitmapFont.h"

#include <algorithm>
#include <cmath>

#include "platform/Assets.h"
#include "platform/display/BitmapData.h"

namespace orlinth::graphics {

namespace {
std::string range(char from, char to) {
  std::string s;
  for (int c = from; c <= to; ++c) s += static_cast<char>(c);
  return s;
}
// Splits at each newline and returns views into the given text, which must outlive them. The loop
// runs one step past the end to add the last line, so "A\n" gives "A" and an empty line, and an
// empty text gives one empty line.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '\n') {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return out;
}
}  // namespace

// In all these sets the order matters, because a character's position is its cell number in the
// font image: the space comes last in TEXT_SET3 but right after Z in TEXT_SET4.
const std::string BitmapFont::TEXT_SET1 = range(' ', '~');
const std::string BitmapFont::TEXT_SET2 = range(' ', 'Z');
// Leaves out the four characters between the double quote and the apostrophe: # $ % &.
const std::string BitmapFont::TEXT_SET25 = " !\"" + range('\'', 'Z');
const std::string BitmapFont::TEXT_SET3 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
const std::string BitmapFont::TEXT_SET4 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
const std::string BitmapFont::TEXT_SET5 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.,/() '!?-*:0123456789";
const std::string BitmapFont::TEXT_SET6 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!?:;0123456789\"(),-.' ";
const std::string BitmapFont::TEXT_SET7 = "AGMSY+:4BHNTZ!;5CIOU.?06DJPV,(17EKQW\")28FLRX-'39";
const std::string BitmapFont::TEXT_SET8 = "0123456789 .ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string BitmapFont::TEXT_SET9 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ()-0123456789.:,'\"?!";
const std::string BitmapFont::TEXT_SET10 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string BitmapFont::TEXT_SET11 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.,\"-+!?()':;0123456789";

BitmapFont::BitmapFont(const std::string& path, int w, int h, const std::string& chars, int perRow, int sx, int sy,
                       int ox, int oy)
    : BitmapFont(platform::Assets::getBitmapData(path), w, h, chars, perRow, sx, sy, ox, oy) {}

BitmapFont::BitmapFont(platform::BitmapDataPtr set, int w, int h, const std::string& chars, int perRow, int sx,
                       int sy, int ox, int oy)
    : fontSet(std::move(set)), offsetX(ox), offsetY(oy), characterWidth(w), characterHeight(h),
      characterSpacingX(sx), characterSpacingY(sy), characterPerRow(perRow) {
  mapCharacters(chars);
}

void BitmapFont::mapCharacters(const std::string& chars) {
  int cx = offsetX, cy = offsetY, column = 0;
  for (char ch : chars) {
    const auto code = static_cast<unsigned char>(ch);
    // The unsigned code is the index, so the table grows to the highest code seen and codes not in
    // the set stay without a cell. A character listed twice keeps its later cell.
    if (grabData.size() <= code) grabData.resize(code + 1u);
    grabData[code] = platform::Rectangle(cx, cy, characterWidth, characterHeight);
    // With 16 per row, the 17th character starts the second row. A row length of 0 or less is
    // never reached, so all cells then lie in one row.
    if (++column == characterPerRow) {
      column = 0;
      cx = offsetX;
      cy += characterHeight + characterSpacingY;
    } else {
      cx += characterWidth + characterSpacingX;
    }
  }
}

const std::string& BitmapFont::set_text(std::string_view text) {
  _text = std::string(text);
  // Only a to z are changed; other bytes, including accented letters, stay as they are.
  if (autoUpperCase)
    for (char& c : _text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  buildBitmapFontText();
  return _text;
}

void BitmapFont::setText(std::string_view text, bool multi, int spacingX, int spacingY,
                         const std::optional<std::string>& alignment, bool keepLowerCase) {
  multiLine = multi;
  customSpacingX = spacingX;
  customSpacingY = spacingY;
  align = alignment.value_or(ALIGN_LEFT);
  autoUpperCase = !keepLowerCase;
  // Comes last because it renders at once with the options set above.
  set_text(text);
}

void BitmapFont::buildBitmapFontText() {
  // The custom spacing follows every character, the last one included. characterSpacingX plays no
  // part here; it only separates cells in the font image.
  const int advance = customSpacingX + characterWidth;
  platform::BitmapDataPtr image;
  if (multiLine) {
    auto all = lines(_text);
    const int width = getLongestLine() * advance;
    // No spacing after the last line: 3 lines of height 8 with spacing 2 give 10 * 3 - 2 = 28.
    const int height = (characterHeight + customSpacingY) * static_cast<int>(all.size()) - customSpacingY;
    image = platform::BitmapData::create(std::max(width, 0), std::max(height, 0), true, 0x0000000F);
    int y = 0;
    for (std::string_view line : all) {
      const int lineWidth = static_cast<int>(line.size()) * advance;
      int x = 0;
      // Centring adds half the spacing to make up for the gap after the last character. With width
      // 60, line width 40 and spacing 3, x is 10 + 1 = 11.
      if (align == ALIGN_RIGHT)
        x = width - lineWidth;
      else if (align == ALIGN_CENTER)
        x = static_cast<int>(std::floor(width * 0.5 - lineWidth * 0.5)) +
            static_cast<int>(std::floor(customSpacingX * 0.5));
      pasteLine(*image, line, x, y, customSpacingX);
      y += characterHeight + customSpacingY;
    }
  } else {
    image = platform::BitmapData::create(advance * static_cast<int>(_text.size()), characterHeight, true, 0x0000000F);
    pasteLine(*image, _text, 0, 0, customSpacingX);
  }
  setBitmapData(image);
}

void BitmapFont::pasteLine(platform::BitmapData& output, std::string_view line, int x, int y,
                           int customSpacing) const {
  for (char ch : line) {
    const auto c = static_cast<unsigned char>(ch);
    // Tested before the cell lookup, so a space advances even in a set without one, such as
    // TEXT_SET10. Any other character without a cell is skipped and takes no room.
    if (c == ' ') {
      x += characterWidth + customSpacing;
    } else if (const platform::Rectangle* cell = cellOf(c)) {
      if (fontSet) output.copyPixels(*fontSet, *cell, platform::Point(x, y));
      x += characterWidth + customSpacing;
    }
  }
}

// Counts characters, not pixels, and splits at newlines whether or not multiLine is set.
int BitmapFont::getLongestLine() const {
  if (_text.empty()) return 0;
  size_t longest = 0;
  for (std::string_view line : lines(_text)) longest = std::max(longest, line.size());
  return static_cast<int>(longest);
}

// Returns a filtered copy; the stored text and the image stay unchanged.
std::string BitmapFont::removeUnsupportedCharacters(bool stripLineBreaks) const {
  std::string out;
  for (char ch : _text) {
    const auto c = static_cast<unsigned char>(ch);
    if (cellOf(c) || c == ' ' || (c == '\n' && !stripLineBreaks)) out += ch;
  }
  return out;
}

std::shared_ptr<platform::Bitmap> BitmapFont::getCharacter(std::string_view text) const {
  auto image = platform::BitmapData::create(characterWidth, characterHeight, true, 0x0000000F);
  if (!text.empty()) {
    // The character is looked up as given, without upper-casing, so a lower-case letter finds
    // nothing in an upper-case set.
    const auto c = static_cast<unsigned char>(text[0]);
    if (c != ' ')
      if (const platform::Rectangle* cell = cellOf(c); cell && fontSet)
        image->copyPixels(*fontSet, *cell, platform::Point(0, 0));
  }
  return platform::Bitmap::create(image);
}

}  // namespace orlinth::graphics
