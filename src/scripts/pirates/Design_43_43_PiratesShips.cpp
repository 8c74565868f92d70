#include "scripts/pirates/Design_43_43_PiratesShips.h"

#include "orlinth/behavior/Script.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using Self = Design_43_43_PiratesShips;

void Self::init() {
  runLater(10, whileAlive(this, [this] { startUp(); }), actor);
}

void Self::startUp() {
  if (_HaveShield) {
    _Life += 1;
    propertyChanged("_Life", _Life);
    _maxlife = _Life;
    propertyChanged("_maxlife", _maxlife);
    _shieldbroken = _maxlife - 1;
    propertyChanged("_shieldbroken", _shieldbroken);
  } else {
    _maxlife = _Life;
    propertyChanged("_maxlife", _maxlife);
  }
  if (_ForceResetActionCounter) {
    _CountTurnSteps = 1;
    propertyChanged("_CountTurnSteps", _CountTurnSteps);
  }
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Life", &Self::_Life, "number", 3.0)
      .attrAs("max life", "_maxlife", &Self::_maxlife, "number", 0.0)
      .attrAs("shield broken", "_shieldbroken", &Self::_shieldbroken, "number", 1.0)
      .attrAs("damage per turn", "_damageperturn", &Self::_damageperturn, "boolean", true)
      .attr("Step Turns", &Self::_StepTurns, "number", 2.0)
      .attr("Count Turn Steps", &Self::_CountTurnSteps, "number", 0.0)
      .attr("Random Turn Steps", &Self::_RandomTurnSteps, "boolean", false)
      .attr("Force Reset Action Counter", &Self::_ForceResetActionCounter, "boolean", false)
      .attr("Have Shield?", &Self::_HaveShield, "boolean", false)
      .attrAs("Is BOSS?", "_IsBOSS", &Self::_IsBOSS, "boolean", false)
      .event("ActionPass", &Self::_customEvent_ActionPass)
      .event("UPDATE", &Self::_customEvent_UPDATE);
}

}  // namespace scripts
