/*
 * Ties a barrier to the ship that raised it by searching for that ship rather than keeping a
 * pointer to it. Init publishes the damage values and schedules a first UPDATE; each UPDATE
 * searches again by type and overlap, then either copies the ship's life or recycles the barrier.
 * A spawner that died or moved away is therefore noticed at the next UPDATE, not at once.
 */
#include "scripts/enemyshots/Design_147_147_LaserBarrier.h"

#include "orlinth/behavior/Script.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"
#include "scripts/pirates/PirateIds.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_147_147_LaserBarrier;

namespace {

// The barrier kinds a spawner type raises.
bool matches(int type, const std::string& barrier) {
  if (barrier == "LaserBarrierH") return type == ids::BarrierShipH;
  if (barrier == "LaserBarrierV") return type == ids::BarrierShipV;
  if (barrier == "LaserBarrierHV") return type == ids::BarrierShipHV;
  // An unknown barrier name matches no ship, so such a barrier is recycled at its first UPDATE.
  return false;
}

bool overlap(const orlinth::Actor& a, const orlinth::Actor& b) {
  // The comparisons are strict, so boxes that only share an edge do not overlap: with a width of
  // 32, x = 0 and x = 32 fail on 32 < 32.
  return a.getX() < b.getX() + b.getWidth() && b.getX() < a.getX() + a.getWidth() && a.getY() < b.getY() + b.getHeight() &&
         b.getY() < a.getY() + a.getHeight();
}

}  // namespace

void Self::init() {
  if (!actor) return;
  actor->setActorValue("damage", _Damage);
  actor->setActorValue("BulletType", _BulletType);
  actor->setActorValue("BulletName", _BulletName);
  // The spawner sets the barrier type right after the creation: read it one step later.
  runLater(10, whileAlive(this, [this] { _customEvent_UPDATE(); }), actor);
}

ActorPtr Self::spawner() const {
  ActorPtr found;
  forLiveMembers(ids::EnemyShips, [&](const ActorPtr& a) {
    // The walk goes on after a hit, so the test on found keeps the first match when several ships
    // overlap.
    if (!found && matches(a->typeID, _BarrierType) && overlap(*a, *actor)) found = a;
  });
  return found;
}

void Self::_customEvent_UPDATE() {
  if (!actor || !actor->isAlive()) return;
  ActorPtr s = spawner();
  if (!s) {
    Script::recycleActor(actor);
    return;
  }
  _Life = Script::asNumber(s->getValue(orlinth::field<&Design_43_43_PiratesShips::_Life>));
  propertyChanged("_Life", rt::Value(_Life));
  // The life is published under "hull" as well, so both copies must change together.
  actor->setActorValue("hull", _Life);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Barrier Type", &Self::_BarrierType, "text", "LaserBarrierH")
      .attr("Damage", &Self::_Damage, "number", 1.0)
      .attr("Bullet Type", &Self::_BulletType, "text", "hull")
      .attr("Bullet Name", &Self::_BulletName, "text", "Laser Barrier")
      .attr("Life", &Self::_Life, "number", 1.0);
}

}  // namespace scripts
