/*
 * Keeps a direction from 0 to 3 and turns it into a push message for the scene at each UPDATE,
 * then draws a new one.
 */
#include "scripts/hazards/Design_435_435_windactor.h"

#include "orlinth/behavior/Script.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"

namespace scripts {

using orlinth::Script;
using Self = Design_435_435_windactor;
using Stuff = Design_67_67_SceneStuff;

void Self::init() {
  if (actor) newDirection();
}

void Self::newDirection() {
  _RandomDirection = Script::randomInt(0, 3);
  propertyChanged("_RandomDirection", rt::Value(_RandomDirection));
  // Quarter turns: 0, 90, 180 or 270 degrees, so the picture matches the number.
  actor->setAngle(_RandomDirection * 90, false);
}

void Self::_customEvent_UPDATE() {
  // By direction: left, up, right, down; another value pushes nothing.
  const orlinth::Event* pushes[] = {&Stuff::wind_0, &Stuff::wind_1, &Stuff::wind_2, &Stuff::wind_3};
  if (const int d = static_cast<int>(_RandomDirection); d >= 0 && d < 4) Script::sayToScene(Stuff::NAME, *pushes[d]);
  // The redraw comes after the push, so the wind blows the way the actor was already showing.
  runLater(100, whileAlive(this, [this] { newDirection(); }), actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID)
      .attr("Random Direction", &Self::_RandomDirection, "number", 0.0);
}

}  // namespace scripts
