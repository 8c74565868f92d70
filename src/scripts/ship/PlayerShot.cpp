/*
 * Moves a player shot one tile on each UPDATE_SHIP event outside a pause and recycles it on the
 * event after its last step.
 */
#include "scripts/ship/PlayerShot.h"

#include <cmath>

#include "scripts/ship/ShipCommon.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::Script;
using namespace ship;

void PlayerShot::init() {
  if (!actor) return;
  taken_ = 0;
  actor->setActorValue("damage", _Damage);
  actor->setActorValue("BulletType", _DamageType);
  actor->killSelfAfterLeavingScreen();
}

void PlayerShot::_customEvent_UPDATE_SHIP() {
  if (!actor || gamePaused()) return;
  // With 3 steps, events 1 to 3 move the shot and the 4th ends it.
  if (++taken_ > _Steps) {
    recycleAfter(this, actor, 10);
    return;
  }
  const double a = actor->getAngle();
  // Rounding snaps the heading to eight directions: 20 degrees goes straight up, 45 degrees moves
  // 32 across and 32 up.
  actor->moveBy(std::round(std::sin(a)) * 32, -std::round(std::cos(a)) * 32, ga::stepTime(), tw::Expo::easeOut);
}

RT_REGISTER {
  orlinth::ScriptClass<PlayerShot>()
      .behavior(PlayerShot::BEHAVIOR_ID, PlayerShot::NAME)
      .attr("Damage", &PlayerShot::_Damage, "number", 1.0)
      .attr("Damage Type", &PlayerShot::_DamageType, "text", "hull")
      .attr("Steps", &PlayerShot::_Steps, "number", 3.0);
}

}  // namespace scripts
