#pragma once
// Text helpers of the radar's, the JUMP button's and the events box's hints: numbers in their plain text form,
// a font's line height and a text's width in stage pixels, the jump range text and the ship types' radar tints.
#include <string>

#include "runtime/Value.h"

namespace orlinth {
class G;
}

namespace scripts::routes {

// Up to 15 significant digits, whole numbers without a decimal part.
std::string numberText(double v);
// A value's plain text form: numbers as numberText, unset as "null".
std::string plainText(const rt::Value& v);
// A font's line height and a text's width in it, in stage pixels (0 for a missing font).
double lineHeight(int font);
double textWidth(int font, const std::string& text);
// "[JUMP RANGE = [" + "Ship_Engines" + "Ship Energy Cap" + "pc]".
std::string jumpRangeText();
// The radar tint of a ship type's out-of-range nodes; -1 for a ship type without one.
int shipTint(const rt::Value& shipType);
// The drawing context of a drawing listener's arguments (null when there is none).
orlinth::G* drawingContext(rt::Args a);

}  // namespace scripts::routes
