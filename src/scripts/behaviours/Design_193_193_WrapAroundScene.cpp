/*
 * On each update, carries an actor that has passed one edge of the screen area to the opposite
 * edge.
 */
#include "scripts/behaviours/Design_193_193_WrapAroundScene.h"

#include "orlinth/behavior/Script.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = Design_193_193_WrapAroundScene;

void Self::init() {
  if (!actor) return;
  // The actor must go on being updated outside the view, or it could not be brought back.
  actor->makeAlwaysSimulate();
  addWhenUpdatedListener(nullptr, whileEnabled(this, [this] { step(); }));
}

// Strict tests, so an actor just placed on one side does not wrap straight back.
void Self::step() {
  const double w = Script::getScreenWidth(), h = Script::getScreenHeight();
  // With a screen 640 wide, a margin of 16 and an actor 32 wide, x = -17 moves to 624, which the
  // test for the right side does not exceed.
  if (_WrapX > actor->getX() + actor->getWidth()) actor->setX(w - _WrapX);
  if (_WrapY > actor->getY() + actor->getHeight()) actor->setY(h - _WrapY);
  if (actor->getX() > w - _WrapX) actor->setX(_WrapX - actor->getWidth());
  if (actor->getY() > h - _WrapY) actor->setY(_WrapY - actor->getHeight());
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Wrap X", &Self::_WrapX, "number", 16.0)
      .attr("Wrap Y", &Self::_WrapY, "number", 16.0);
}

}  // namespace scripts
