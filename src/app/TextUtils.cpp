/*
 * Formats numbers with digit groups and measures text in game pixels. processNumber returns a
 * reference to the shared outputString, so its next call changes the text behind a reference kept
 * from an earlier one; copy the result to keep it. getTextWidth keeps no state and gives 0 for a
 * resource without a font.
 */
#include "app/TextUtils.h"

#include "orlinth/Engine.h"
#include "orlinth/models/Font.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"
#include "runtime/Value.h"

namespace app {

const std::string& TextUtils::processNumber(double number, std::string_view separator) {
  std::string text = rt::formatNumber(number);
  // Negative numbers and NaN leave here too, so -1234 stays ungrouped.
  if (!(number >= 100)) return outputString = text;
  // Only the leading run of digits is grouped: "1234.5" gives "1,234.5", "1e+21" stays as it is.
  size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  const std::string whole = text.substr(0, digits), rest = text.substr(digits);
  // For "12345" there is one full group and first is 2, giving "12,345"; for "123456" first is 0
  // and no separator may lead.
  const size_t groups = whole.size() / 3, first = whole.size() - 3 * groups;
  std::string out;
  if (first > 0) {
    out = whole.substr(0, first);
    if (groups > 0) out += separator;
  }
  for (size_t g = 0; g < groups; ++g) {
    if (g > 0) out += separator;
    out += whole.substr(first + 3 * g, 3);
  }
  return outputString = out + rest;
}

double TextUtils::getTextWidth(std::string_view text, const orlinth::Font& font) {
  if (!font.font) return 0;
  return font.font->getTextWidth(text, 0, 1.0) / orlinth::Engine::SCALE;
}

RT_REGISTER {
  auto& meta = rt::Registry::instance().add(TextUtils::CLASS_NAME).meta();
  meta["processNumber"] =
      rt::Value(rt::fn([](double n, std::string sep) { return TextUtils::processNumber(n, sep); }));
  meta["getTextWidth"] = rt::Value(rt::fn([](std::string text, std::shared_ptr<orlinth::Font> font) {
    return font ? TextUtils::getTextWidth(text, *font) : 0.0;
  }));
}

}  // namespace app
