#pragma once
#include <memory>
#include <string>

#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/models/Resource.h"

namespace orlinth {

// Font: the resource of one bitmap font (an AngelCode description and its page image), with the scale and letter
// spacing its text is drawn at. Also the built-in default font, which every unloaded font falls back to. Owns its
// glyph data.
class Font : public rt::Registered<Font, Resource> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.Font";
  static constexpr const char* DEFAULT_FNT = "assets/graphics/default-font.fnt";
  static constexpr const char* DEFAULT_PNG = "assets/graphics/default-font.png";

  // The default font's glyph data; null until a default font has loaded.
  static inline BitmapFontPtr defaultFont;

  // Loads at once, whatever the atlas.
  Font(int ID, int atlasID, std::string name, bool isDefault);

  // A description or image that is missing or damaged is traced with its file, and the font falls back to the
  // default font's glyphs.
  void loadGraphics() override;
  void unloadGraphics() override;
  int getHeight() const { return font ? font->getFontHeight() : 0; }
  // Truncated toward zero.
  void setLetterSpacing(double spacing) { letterSpacing = static_cast<int>(spacing); }

  std::string descriptionKey() const { return std::to_string(ID) + ".fnt"; }
  std::string imageKey() const { return std::to_string(ID) + ".png"; }
  std::string imagePath() const;

  BitmapFontPtr font;
  double fontScale = 1.0;
  int letterSpacing = 0;
  bool isDefault;

private:
  void fallBack(const std::string& why);
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace orlinth
