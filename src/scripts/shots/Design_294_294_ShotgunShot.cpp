/*
 * Runs a shell on two timers: burst at 350 ms creates the pellets, and the die event at 380 ms
 * starts the recycling. Contacts meanwhile are counted by hit in _Shoot, and burst does nothing
 * once that count is above zero.
 */
#include "scripts/shots/Design_294_294_ShotgunShot.h"

#include "orlinth/models/actor/ActorType.h"
#include "platform/tween/Easing.h"
#include "scripts/ResourceIds.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/shots/ShotRules.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_294_294_ShotgunShot;
namespace tw = platform::tween;

namespace {
constexpr int DefaultPellet = res::actor::PelletEmp, PiercePellet = res::actor::PelletPierce,
              HazardPellet = res::actor::PelletToxic;
constexpr double kDeg = 3.141592653589793 / 180;
}  // namespace

void Self::init() {
  if (!actor) return;
  if (!_ShotType) _ShotType = Script::getActorType(DefaultPellet);
  shot::start(*actor, _DamageType, _damage);
  actor->growTo(1.5, 2.0, 0.3, tw::Expo::easeOut);
  actor->moveBy(0, -32, 0.25, tw::Expo::easeOut);
  // Reads back what shot::start wrote from _DamageType, so it must come after that call. With
  // another kind, such as the default "hull", pellet is 0 and _ShotType stays as it was.
  const std::string kind = actor->getActorValue("BulletType").toString();
  const int pellet = kind == "emp" ? DefaultPellet : kind == "pierce" ? PiercePellet : kind == "hazard" ? HazardPellet : 0;
  if (pellet) {
    _ShotType = Script::getActorType(pellet);
    propertyChanged("_ShotType", rt::Value(_ShotType));
  }
  runLater(350, whileAlive(this, [this] { burst(); }), actor);
  runLater(380, whileAlive(this, [this] { _customEvent_die(); }), actor);
  shot::onContact(*this, actor, shot::Explosions, [this](const ActorPtr&) {
    // The die event recycles only 10 ms later, so the hit is counted first; otherwise a burst due
    // within that gap could still fire.
    hit();
    _customEvent_die();
  });
  // An enemy ship or a blocker costs the shell its pellets but does not end it early.
  shot::onContact(*this, actor, shot::EnemyShips, [this](const ActorPtr&) { hit(); });
  shot::onContact(*this, actor, shot::ShotBlockers, [this](const ActorPtr&) { hit(); });
}

void Self::hit() {
  _Shoot += 1;
  propertyChanged("_Shoot", _Shoot);
}

void Self::burst() {
  if (_Shoot > 0 || !actor || !_ShotType) return;
  const double x = actor->getX(false), y = actor->getY(false), angle = shot::degrees(*actor);
  const struct {
    double turn, slide;
  } pellets[] = {{0, 0}, {45, 32}, {315, -32}};
  for (const auto& p : pellets) {
    Script::createRecycledActorOnLayer(_ShotType, x, y, 1, "middle");
    ActorPtr pellet = Script::getLastCreatedActor();
    if (!pellet) continue;
    // A shell at 90 degrees sends its pellets at 90, 135 and 405, the last being the same
    // direction as 45.
    pellet->setAngle((angle + p.turn) * kDeg);
    if (p.slide != 0) pellet->moveBy(p.slide, 0, 0.2, tw::Expo::easeOut);
  }
}

void Self::_customEvent_die() { shot::dieSoon(*this, actor); }

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Damage Type", &Self::_DamageType, "text", "hull")
      .attr("damage", &Self::_damage, "number", 3.0)
      .attr("ShotType", &Self::_ShotType, "actortype", rt::Value(DefaultPellet))
      .attrAs("Shoot?", "_Shoot", &Self::_Shoot, "number", 0.0);
}

}  // namespace scripts
