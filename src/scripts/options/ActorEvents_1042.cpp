/*
 * Picks the indicator's animation from the hull and its maximum at each drawing, so a changed hull
 * shows without any message. init() sets the angle once; the drawing listener does the rest.
 */
#include "scripts/options/ActorEvents_1042.h"

#include <cmath>

#include "scripts/ScriptFunctions.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_1042;

std::string Self::frameFor(const rt::Value& hull, const rt::Value& max) {
  // A full or overfull hull gives "4" whatever the maximum, so this test comes before the limit to
  // 1 to 4.
  if (!hull.isNull() && !max.isNull() && Script::asNumber(hull) >= Script::asNumber(max)) return "4";
  if (!max.isNumber()) return "";
  const double m = max.toFloat();
  if (m != 1 && m != 2 && m != 3 && m != 4) return "";
  // Hull 2 of 3 gives 2 + (4 - 3) = 3: one point missing, one step below full.
  return rt::Value(Script::asNumber(hull) + (4 - m)).toString();
}

void Self::init() {
  if (!actor) return;
  // The flip is an angle in degrees: 0 or 180 turns the picture upright or upside down.
  actor->setAngle(coinToss(0.0, 180.0), false);
  addWhenDrawingListener(nullptr, whileEnabled(this, [this] {
                           if (!actor) return;
                           actor->setAlpha(0.35);
                           actor->moveToBottom();
                           const std::string frame =
                               frameFor(ga::get(ga::ShipHull), ga::get(ga::ShipHullMAX));
                           // An empty name leaves the last animation in place.
                           if (!frame.empty()) actor->setAnimation(frame);
                         }));
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(1042, "ActorEvents_1042"); }

}  // namespace scripts
