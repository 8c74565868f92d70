/*
 * On each update, pushes an actor back to the screen edge it has crossed and clears its speed on
 * that axis only, so it can still slide along the edge.
 */
#include "scripts/behaviours/Design_24_24_CannotExitScreen.h"

#include "orlinth/behavior/Script.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = Design_24_24_CannotExitScreen;

void Self::init() {
  if (!actor) return;
  actor->makeAlwaysSimulate();
  addWhenUpdatedListener(nullptr, whileEnabled(this, [this] { step(); }));
}

// Screen positions are read afresh for each test: an actor wider than the screen ends on the right edge.
void Self::step() {
  if (actor->getScreenX() < 0) {
    // Positions are set in scene coordinates, so the screen's own origin is the left edge.
    actor->setX(Script::getScreenX());
    actor->setXVelocity(0);
  }
  if (actor->getScreenY() < 0) {
    actor->setY(Script::getScreenY());
    actor->setYVelocity(0);
  }
  const double w = Script::getScreenWidth(), h = Script::getScreenHeight();
  if (actor->getScreenX() + actor->getWidth() > w) {
    // With the screen's origin at 200, a width of 640 and an actor 32 wide, x becomes 808.
    actor->setX(Script::getScreenX() + w - actor->getWidth());
    actor->setXVelocity(0);
  }
  if (actor->getScreenY() + actor->getHeight() > h) {
    actor->setY(Script::getScreenY() + h - actor->getHeight());
    actor->setYVelocity(0);
  }
}

RT_REGISTER { orlinth::ScriptClass<Self>().behavior(Self::BEHAVIOR_ID, Self::NAME); }

}  // namespace scripts
