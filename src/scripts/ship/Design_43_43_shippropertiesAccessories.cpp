// "ship properties": the eight accessories, the end of the stealth and of the teleport, the reset of the accessory
// states, and the status look (EMP and toxic tints, the pointer highlight).
#include <cmath>

#include "scripts/ActorFilter.h"
#include "scripts/ship/Design_43_43_shipproperties.h"
#include "scripts/ship/ShipCommon.h"
#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_43_43_shipproperties;
using namespace ship;

namespace {

// An accessory whose state is already up: the denial sound and nothing else.
bool refused(const ga::Flag& state) {
  // False means the state is free and the caller goes on. True means the sound has been asked for
  // and the caller must return without touching anything.
  if (!ga::isTrue(state)) return false;
  playOn(DeniedSound, 6);
  return true;
}

}  // namespace

void Self::_customEvent_Activate_Accessorie() {
  if (!actor || gamePaused() || !ga::isTrue(ga::Jumped)) return;
  // Using an accessory ends a running stealth, even if the use is then refused. Choosing the
  // stealth system while it is up therefore switches it off after the delay.
  _customEvent_StealthSystemDown();
  const rt::Value type = ga::get(ga::AccessorieType);
  // A type that is not text becomes an empty name, which matches no branch.
  const std::string name = type.isText() ? type.text() : std::string();
  const double x = actor->getX(), y = actor->getY();
  if (name == "Shield" || name == "Offensive Shield") {
    if (refused(ga::ShieldUP)) return;
    playOn(AccessorySound, 12);
    createOnLayer(name == "Shield" ? ShieldBubble : OffensiveShieldBubble, x, y, "front");
    ga::set(ga::ShieldUP, true);
  } else if (name == "Scanner") {
    if (ga::textIs(ga::ScannerMode, "on")) {
      ga::set(ga::ScannerMode, "off");
      playOn(DeniedSound, 12);
    } else if (ga::textIs(ga::ScannerMode, "off")) {
      ga::set(ga::ScannerMode, "on");
      playOn(RadarSound, 12);
    }
  } else if (name == "Dash") {
    if (refused(ga::DashUP)) return;
    playOn(AccessorySound, 12);
    ga::set(ga::DashUP, true);
    // A whole number is doubled by adding it to itself, which avoids the floating-point path: 3
    // becomes 6. The turn step later restores the remembered value.
    const rt::Value engines = ga::get(ga::ShipEngines);
    if (engines.isInt()) ga::add(ga::ShipEngines, engines.intValue());
    else ga::setNumber(ga::ShipEngines, ga::number(ga::ShipEngines) * 2);
  } else if (name == "Piercing Dash") {
    if (refused(ga::PiercingDashUP)) return;
    playOn(AccessorySound, 12);
    ga::set(ga::PiercingDashUP, true);
    // These hold until _PiercingDashGO falls, when the listener set in init puts the normal body
    // damage back.
    actor->setActorValue("damage", 5);
    actor->setActorValue("BulletType", "pierce");
  } else if (name == "Emergency Call") {
    // The latch is set before the tile sizes are tested, so a call that finds no tiles still uses
    // it up.
    if (_EmergencyCallGO) return;
    put(_EmergencyCallGO, "_EmergencyCallGO", true);
    const int tileW = Script::getTileWidth(), tileH = Script::getTileHeight();
    if (tileW <= 0 || tileH <= 0) return;
    // Leaves out columns at the far side: a scene 1024 pixels wide with tiles of 32 gives 32 - 4 =
    // 28, so the strike's x is at most 28 * 32 = 896.
    const double columns = std::floor(Script::getSceneWidth() / static_cast<double>(tileW) - 4);
    const double rows = std::floor(Script::getSceneHeight() / static_cast<double>(tileH) - 4);
    createOnLayer(EmergencyCallStrike, Script::randomInt(1, columns) * tileW, Script::randomInt(1, rows) * tileH,
                  "front");
  } else if (name == "Stealth System") {
    if (refused(ga::StealthSystemUP)) return;
    playOn(AccessorySound, 12);
    ga::set(ga::StealthSystemUP, true);
    actor->setAnimation(look("jumping"));
    actor->setCurrentFrame(1);
    later(600, [this] {
      if (actor) actor->setAnimation(look("stealth"));
    });
  } else if (name == "Teleport") {
    if (refused(ga::TeleportUP)) return;
    playOn(AccessorySound, 12);
    // The flag stays up, and keeps the turn step from restoring the idle look, until TeleportDONE
    // lowers it.
    ga::set(ga::TeleportUP, true);
    actor->setAnimation(look("jumping"));
  }
}

// Activation, waiting and the turn step can each schedule this before the first delay ends. The
// flag is therefore tested again inside: the first call to arrive lowers it, and the others end
// without a second sound or spark.
void Self::_customEvent_StealthSystemDown() {
  if (!ga::isTrue(ga::StealthSystemUP)) return;
  later(510, [this] {
    if (!actor || !ga::isTrue(ga::StealthSystemUP)) return;
    ga::set(ga::StealthSystemUP, false);
    actor->setAnimation(look("idle"));
    playOn(ShieldDownSound, 12);
    if (ActorPtr spark = createOnLayer(HitSpark, actor->getX(), actor->getY(), "front"))
      spark->growTo(1.5, 1.5, 0.3, tw::Expo::easeOut);
  });
}

void Self::_customEvent_TeleportDONE() {
  if (actor) actor->setAnimation(look("idle"));
  ga::set(ga::TeleportUP, false);
}

// Lowers the flags alone; engines already doubled and damage already set on the actor are not put
// back here.
void Self::_customEvent_Reset_Accessorie_Atributes() {
  for (const ga::Flag& state : {ga::ShieldUP, ga::DashUP, ga::PiercingDashUP, ga::StealthSystemUP, ga::TeleportUP})
    ga::set(state, false);
}

// Rebuilds the look from the current marks, so a tint whose mark is gone disappears. Call it after
// changing _DamageState or _MouseonActor. The highlight is applied last, after the toxic tint,
// which itself follows the EMP's.
void Self::_customEvent_update_status_effect() {
  if (!actor) return;
  actor->clearFilters();
  if (_DamageState && !_DamageState->empty()) {
    if (_DamageState->has("emp")) actor->setFilter(onlyFilter(Script::createTintFilter(0x00CCFF, 0.6)));
    if (_DamageState->has("hazard")) actor->setFilter(onlyFilter(Script::createTintFilter(0xFF3399, 0.6)));
  }
  if (_MouseonActor) actor->setFilter(onlyFilter(Script::createBrightnessFilter(25)));
}

}  // namespace scripts
