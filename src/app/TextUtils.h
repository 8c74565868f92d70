#pragma once
// TextUtils: number text with digit groups for read-outs, and text widths in a font resource, for the game's
// drawing listeners. Keeps the last processNumber result in outputString.
#include <string>
#include <string_view>

namespace orlinth {
class Font;
}

namespace app {

class TextUtils {
public:
  static constexpr const char* CLASS_NAME = "TextUtils";
  static inline std::string outputString;

  // Below 100 the number's text unchanged; otherwise its whole-number digits in groups of three joined by the
  // separator (a fraction or an exponent follows ungrouped).
  static const std::string& processNumber(double number, std::string_view separator);
  // In game pixels: no spacing, scale 1, divided by Engine::SCALE.
  static double getTextWidth(std::string_view text, const orlinth::Font& font);
};

}  // namespace app
