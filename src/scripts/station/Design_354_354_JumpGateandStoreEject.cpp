// "JumpGate and Store", the ejection: the dialog after an ejection, its answers (the rescue or the bankruptcy),
// the renewal of the ship and the pilot's exit.
#include <cctype>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/station/Design_354_354_JumpGateandStore.h"
#include "scripts/station/StationCommon.h"
#include "scripts/station/StationIds.h"
#include "scripts/station/StationTexts.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_354_354_JumpGateandStore;
namespace st = station;

namespace {

// A new ship of a type: batteries, hull and engines.
struct ShipStart {
  const char* type;
  int batteries, hull, engines;
};
constexpr ShipStart kShips[] = {{"balista", 2, 2, 2}, {"dagger", 3, 1, 2}, {"hammer", 2, 3, 1}, {"staff", 3, 2, 1},
                                {"knight", 4, 1, 1},  {"shield", 2, 3, 1}, {"sword", 3, 2, 1}};

}  // namespace

void Self::_customEvent_Eject_Event() {
  ga::add("Total Ejections", 1);
  ga::set("Event Type", "eject");
  ga::set("Event Name", "eject");
  _customEvent_CreateEventBox();
  scheduleText(&Self::ejectText);
}

void Self::ejectText() {
  const st::DialogText t = st::ejectDialog(ga::isTrue("CanCallShip"), 300 * ga::number("PriceMult"));
  openDialog(t.question, t.first, t.second);
}

void Self::_customEvent_eject_A_zero() {
  if (answered() || !ga::textIs("Event Type", "eject")) return;
  if (!ga::isTrue("CanCallShip")) return bankruptcy();
  if (ga::textIs("NextShipType", "null") || ga::get("NextShipType").isNull()) {
    Script::playSoundOnChannel(Script::getSound(st::DeniedSound), 6);
    return;
  }
  _customEvent_CloseEvent();
  Script::runLater(100, task(this, [](Self* s) { s->renewShip(); }));
}

void Self::renewShip() {
  _customEvent_CleanShip();
  ga::setNumber("Scrap Bank", ga::number("Scrap Bank") - 300 * ga::number("PriceMult"));
  if (ga::number("Scrap Bank") <= -1) Script::shoutToScene("_customEvent_ach_hard_life");
  sign(st::ScrapPaidSign, Readout::Scrap, 0.7);
  createOnLayer(st::RescueShip, 152, 38, "interface_2");
}

void Self::bankruptcy() {
  closing_ = true;
  ga::set("Ending Type", "bankruptcy");
  switchSceneWithFades(st::DiedScene, 2, 0x000000, 1, 0x000000);
}

void Self::_customEvent_eject_A_one() {
  if (answered() || !ga::textIs("Event Type", "eject")) return;
  const rt::Value next = ga::get("NextShipType");
  if (next.isText() && next.text() != "null") _customEvent_CloseEvent();
}

void Self::_customEvent_CleanShip() {
  const std::string type = ga::text("ship_type");
  const ShipStart* ship = &kShips[0];
  for (const ShipStart& s : kShips)
    if (type == s.type) ship = &s;
  if (type == "knight") {
    ga::set("knight mode", "shield");
    ga::set("knight_shield_atk", 0);
    ga::set("knight_sword_atk", 0);
  }
  const bool bets = ga::textIs("Game MODE", "bets");
  const int batteries = bets ? 4 : ship->batteries, hull = bets ? 4 : ship->hull, engines = bets ? 3 : ship->engines;
  ga::set("ship_basic_attack", 0);
  ga::set("Accessories Button 1", "Scanner");
  for (const char* slot : {"Accessories Button 2", "Accessories Button 3", "Weapoms Button 1", "Weapoms Button 2"})
    ga::set(slot, "null");
  ga::set("Scanner Mode", "on");
  ga::set("Mines in Cargo", 0);
  ga::set("Missiles in Cargo", 0);
  ga::set("Ship Batteries", batteries);
  ga::set("Ship Energy Cap", batteries);
  ga::set("ship energy", batteries);
  ga::set("ship hull MAX", hull);
  ga::set("ship hull", hull);
  ga::set("Ship_Engines", engines);
  // The new ship is whole: the ejected one's death must not carry over and make the next board ignore every press.
  ga::set("SHIP IS DEAD", false);
  _customEvent_Passive_Accessories();
}

void Self::_customEvent_GetOut_Ship() {
  Script::playSoundOnChannel(Script::getSound(st::GetOutSound), 4);
  createOnLayer(st::ShipExitEffect, 152, 38, "interface_2");
  Script::runLater(1000, task(this, [](Self* s) {
                     s->_customEvent_save();
                     const std::string look = ga::text("ship_type");
                     forLiveOfType(st::DockShip, [&](const ActorPtr& a) { a->setAnimation(look); });
                   }));
}

}  // namespace scripts
