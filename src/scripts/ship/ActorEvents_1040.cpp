/*
 * Puts the player ship's likeness on the board tile held in the game attributes and reports
 * harmful contacts there. Each drawing reads the ship type, the knight mode and the tile from
 * those attributes and mirrors DANGER into a local field. The collision listener works apart from
 * the drawing: it filters contacts through isDanger and raises DANGER through danger_collided.
 * Nothing here lowers that flag; the ship's turn step does so.
 */
#include "scripts/ActorFilter.h"
#include "scripts/ResourceIds.h"
#include "scripts/ship/ActorEvents_1040.h"

#include "orlinth/models/collision/Collision.h"
#include "scripts/ship/ShipCommon.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_1040;
using namespace ship;

namespace {

constexpr int BoardDangerB = res::actor::BoardDangerB, SpaceMine = res::actor::SpaceMine,
              BoardDangerC = res::actor::BoardDangerC;

}  // namespace

// Enemy shots and explosions count whatever their damage, and the three board types count whatever
// their group. An enemy ship counts only with a numeric "damage" of at least 1, so an unset or
// text value is harmless.
bool Self::isDanger(const orlinth::Actor& other) {
  const int group = other.getGroupID(), type = other.typeID;
  if (group == EnemyShots || group == Explosions) return true;
  if (type == BoardDangerB || type == SpaceMine || type == BoardDangerC) return true;
  if (group != ids::EnemyShips) return false;
  const rt::Value d = other.getActorValue("damage");
  return d.isNumber() && d.toFloat() >= 1;
}

void Self::init() {
  if (!actor) return;
  actor->setFilter(onlyFilter(Script::createBrightnessFilter(100)));
  addWhenDrawingListener(actor, whileEnabled(this, [this] { frame(); }));
  addCollisionListener(actor, whileEnabled(this, [this](rt::Args a) {
                         auto c = a.empty() ? nullptr : a[0].as<orlinth::Collision>();
                         if (c && c->otherActor && isDanger(*c->otherActor)) _customEvent_danger_collided();
                       }));
}

void Self::frame() {
  if (!actor) return;
  // While the game is paused or an event is open the likeness stays where it was, on frame 0.
  if (gamePaused() || !ga::textIs(ga::EventType, "null")) {
    actor->setCurrentFrame(0);
    return;
  }
  actor->moveToLayer(1, "stars front");
  const std::string type = ga::text(ga::ShipType);
  if (type == "knight") {
    actor->setAnimation("knight_" + ga::text(ga::KnightMode));
    // A knight mode or ship type named in neither list keeps the previous _Ymod.
    if (ga::textIs(ga::KnightMode, "shield")) _Ymod = 0;
    else if (ga::textIs(ga::KnightMode, "sword")) _Ymod = 16;
  } else {
    actor->setAnimation(type);
    if (type == "balista" || type == "hammer" || type == "shield") _Ymod = 0;
    else if (type == "dagger" || type == "staff" || type == "sword") _Ymod = 16;
  }
  propertyChanged("_Ymod", _Ymod);
  actor->setX(ga::number(ga::ActualTileX));
  // Taller looks are raised by _Ymod so that their lower part stays on the tile: for a dagger on a
  // tile at y 320, the actor stands at 304.
  actor->setY(ga::number(ga::ActualTileY) - _Ymod);
  _DANGERLOCAL = ga::isTrue(ga::DANGER);
  propertyChanged("_DANGERLOCAL", _DANGERLOCAL);
  if (!_DANGERLOCAL) actor->setCurrentFrame(0);
}

void Self::_customEvent_danger_collided() {
  // Contacts during a pause, a scene transition or the jump out must not raise the flag.
  if (gamePaused() || Script::isTransitioning() || ga::isTrue(ga::JUMPINGOUT)) return;
  ga::set(ga::DANGER, true);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, "ActorEvents_1040")
      .attr("Y mod", &Self::_Ymod, "number", 0.0)
      .attr("DANGER LOCAL", &Self::_DANGERLOCAL, "boolean", false);
}

}  // namespace scripts
