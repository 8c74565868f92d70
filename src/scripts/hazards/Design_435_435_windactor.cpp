#include "scripts/hazards/Design_435_435_windactor.h"

#include "orlinth/behavior/Script.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = Design_435_435_windactor;

void Self::init() {
  if (actor) newDirection();
}

void Self::newDirection() {
  _RandomDirection = Script::randomInt(0, 3);
  propertyChanged("_RandomDirection", rt::Value(_RandomDirection));
  actor->setAngle(_RandomDirection * 90, false);
}

void Self::_customEvent_UPDATE() {
  if (!actor) return;
  const std::string event = "_customEvent_wind_" + std::to_string(static_cast<int>(_RandomDirection));
  Script::sayToScene("Scene Stuff", event);
  runLater(100, whileAlive(this, [this] { newDirection(); }), actor);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Random Direction", &Self::_RandomDirection, "number", 0.0)
      .event("UPDATE", &Self::_customEvent_UPDATE);
}

}  // namespace scripts
