/*
 * Converts stored values, fonts and draw arguments into text, sizes, a tint and a drawing context,
 * with a fixed fallback where the input is missing.
 */
#include "scripts/routes/RouteText.h"

#include <cstdio>

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Font.h"
#include "scripts/GameAttributes.h"

namespace scripts::routes {

using orlinth::Script;

// Fifteen significant digits drop trailing zeros and rounding noise: 12.0 prints as "12" and 0.1 +
// 0.2 as "0.3".
std::string numberText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

std::string plainText(const rt::Value& v) {
  if (v.isNull()) return "null";
  if (v.isNumber()) return numberText(v.toFloat());
  return v.toString();
}

// The font's height is divided by the engine scale; a missing font gives 0.
double lineHeight(int font) {
  auto f = Script::getFont(font);
  return f ? f->getHeight() / orlinth::Engine::SCALE : 0;
}

double textWidth(int font, const std::string& text) {
  auto f = Script::getFont(font);
  return f ? app::TextUtils::getTextWidth(text, *f) : 0;
}

std::string jumpRangeText() {
  return "[JUMP RANGE = [" + numberText(ga::number(ga::ShipEngines) + ga::number(ga::ShipEnergyCap)) + "pc]";
}

// Returns -1 for an unknown ship, which no colour here can equal.
int shipTint(const rt::Value& shipType) {
  const std::string s = shipType.isText() ? shipType.text() : "";
  if (s == "balista") return 0x266197;
  if (s == "dagger") return 0x36836A;
  if (s == "hammer") return 0x7A5930;
  if (s == "staff") return 0x453186;
  return -1;
}

// The pointer is borrowed from the argument and may be null, so callers must test it and not keep
// it.
orlinth::G* drawingContext(rt::Args a) { return a.empty() ? nullptr : a[0].as<orlinth::G>().get(); }

}  // namespace scripts::routes
