#pragma once
// graphics::BitmapFont: a text rendered into one image from a fixed-grid font image (every character one cell of
// the same size, cells in rows, a character-set text naming them in order). It is a Bitmap whose image is rebuilt
// on every text change, one or several aligned lines with extra spacing; it also hands out single characters.
// Unrelated to the label system's font (orlinth::BitmapFont). Shares the font image; owns each text image.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"

namespace orlinth::graphics {

class BitmapFont : public platform::Bitmap {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.BitmapFont";
  static constexpr const char* ALIGN_LEFT = "left";
  static constexpr const char* ALIGN_RIGHT = "right";
  static constexpr const char* ALIGN_CENTER = "center";
  static const std::string TEXT_SET1, TEXT_SET2, TEXT_SET25, TEXT_SET3, TEXT_SET4, TEXT_SET5, TEXT_SET6, TEXT_SET7,
      TEXT_SET8, TEXT_SET9, TEXT_SET10, TEXT_SET11;

  // The font image from the asset path.
  BitmapFont(const std::string& path, int characterWidth, int characterHeight, const std::string& chars,
             int characterPerRow, int characterSpacingX = 0, int characterSpacingY = 0, int offsetX = 0,
             int offsetY = 0);
  // The font image given directly.
  BitmapFont(platform::BitmapDataPtr fontSet, int characterWidth, int characterHeight, const std::string& chars,
             int characterPerRow, int characterSpacingX = 0, int characterSpacingY = 0, int offsetX = 0,
             int offsetY = 0);

  // Stores (upper-cased unless autoUpperCase is off) and renders; returns the stored text.
  const std::string& set_text(std::string_view text);
  const std::string& get_text() const { return _text; }
  // All options and the text in one call; keepLowerCase true turns upper-casing off.
  void setText(std::string_view text, bool multiLine = false, int spacingX = 0, int spacingY = 0,
                       const std::optional<std::string>& align = std::nullopt, bool keepLowerCase = false);
  void buildBitmapFontText();
  // A Bitmap of one cell showing the text's first character (empty for a space or an unknown one).
  std::shared_ptr<platform::Bitmap> getCharacter(std::string_view text) const;
  void pasteLine(platform::BitmapData& output, std::string_view line, int x = 0, int y = 0,
                         int customSpacing = 0) const;
  int getLongestLine() const;
  std::string removeUnsupportedCharacters(bool stripLineBreaks = true) const;

  std::string align = ALIGN_LEFT;
  bool multiLine = false;
  bool autoUpperCase = true;
  int customSpacingX = 0;
  int customSpacingY = 0;
  std::string _text;
  platform::BitmapDataPtr fontSet;
  int offsetX, offsetY;
  int characterWidth, characterHeight;
  int characterSpacingX, characterSpacingY;
  int characterPerRow;
  std::vector<std::optional<platform::Rectangle>> grabData;  // by character code

private:
  const platform::Rectangle* cellOf(unsigned char c) const {
    return c < grabData.size() && grabData[c] ? &*grabData[c] : nullptr;
  }
  void mapCharacters(const std::string& chars);
};

}  // namespace orlinth::graphics
