// "ship properties": the eight accessories, the end of the stealth and of the teleport, the reset of the accessory
// states, and the status look (EMP and toxic tints, the pointer highlight).
#include <cmath>

#include "scripts/ActorFilter.h"
#include "scripts/ship/Design_43_43_shipproperties.h"
#include "scripts/ship/ShipCommon.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_43_43_shipproperties;
using namespace ship;

namespace {

// An accessory whose state is already up: the denial sound and nothing else.
bool refused(const char* state) {
  if (!ga::isTrue(state)) return false;
  playOn(DeniedSound, 6);
  return true;
}

}  // namespace

void Self::_customEvent_Activate_Accessorie() {
  if (!actor || gamePaused() || !ga::isTrue("jumped")) return;
  _customEvent_StealthSystemDown();
  const rt::Value type = ga::get("Accessorie Type");
  const std::string name = type.isText() ? type.text() : std::string();
  const double x = actor->getX(), y = actor->getY();
  if (name == "Shield" || name == "Offensive Shield") {
    if (refused("Shield UP")) return;
    playOn(AccessorySound, 12);
    createOnLayer(name == "Shield" ? ShieldBubble : OffensiveShieldBubble, x, y, "front");
    ga::set("Shield UP", true);
  } else if (name == "Scanner") {
    if (ga::textIs("Scanner Mode", "on")) {
      ga::set("Scanner Mode", "off");
      playOn(DeniedSound, 12);
    } else if (ga::textIs("Scanner Mode", "off")) {
      ga::set("Scanner Mode", "on");
      playOn(RadarSound, 12);
    }
  } else if (name == "Dash") {
    if (refused("Dash UP")) return;
    playOn(AccessorySound, 12);
    ga::set("Dash UP", true);
    const rt::Value engines = ga::get("Ship_Engines");
    if (engines.isInt()) ga::add("Ship_Engines", engines.intValue());
    else ga::setNumber("Ship_Engines", ga::number("Ship_Engines") * 2);
  } else if (name == "Piercing Dash") {
    if (refused("Piercing Dash UP")) return;
    playOn(AccessorySound, 12);
    ga::set("Piercing Dash UP", true);
    actor->setActorValue("damage", 5);
    actor->setActorValue("BulletType", "pierce");
  } else if (name == "Emergency Call") {
    if (_EmergencyCallGO) return;
    put(_EmergencyCallGO, "_EmergencyCallGO", true);
    const int tileW = Script::getTileWidth(), tileH = Script::getTileHeight();
    if (tileW <= 0 || tileH <= 0) return;
    const double columns = std::floor(Script::getSceneWidth() / static_cast<double>(tileW) - 4);
    const double rows = std::floor(Script::getSceneHeight() / static_cast<double>(tileH) - 4);
    createOnLayer(EmergencyCallStrike, Script::randomInt(1, columns) * tileW, Script::randomInt(1, rows) * tileH,
                  "front");
  } else if (name == "Stealth System") {
    if (refused("Stealth System UP")) return;
    playOn(AccessorySound, 12);
    ga::set("Stealth System UP", true);
    actor->setAnimation(look("jumping"));
    actor->setCurrentFrame(1);
    later(600, [this] {
      if (actor) actor->setAnimation(look("stealth"));
    });
  } else if (name == "Teleport") {
    if (refused("Teleport UP")) return;
    playOn(AccessorySound, 12);
    ga::set("Teleport UP", true);
    actor->setAnimation(look("jumping"));
  }
}

void Self::_customEvent_StealthSystemDown() {
  if (!ga::isTrue("Stealth System UP")) return;
  later(510, [this] {
    if (!actor || !ga::isTrue("Stealth System UP")) return;
    ga::set("Stealth System UP", false);
    actor->setAnimation(look("idle"));
    playOn(ShieldDownSound, 12);
    if (ActorPtr spark = createOnLayer(HitSpark, actor->getX(), actor->getY(), "front"))
      spark->growTo(1.5, 1.5, 0.3, tw::Expo::easeOut);
  });
}

void Self::_customEvent_TeleportDONE() {
  if (actor) actor->setAnimation(look("idle"));
  ga::set("Teleport UP", false);
}

void Self::_customEvent_Reset_Accessorie_Atributes() {
  for (const char* state : {"Shield UP", "Dash UP", "Piercing Dash UP", "Stealth System UP", "Teleport UP"})
    ga::set(state, false);
}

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
