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
// The numbers follow the field order: batteries, hull, engines. The first row doubles as the
// default in _customEvent_CleanShip for a type that is not listed, so it must stay a usable ship.
constexpr ShipStart kShips[] = {{"balista", 2, 2, 2}, {"dagger", 3, 1, 2}, {"hammer", 2, 3, 1}, {"staff", 3, 2, 1},
                                {"knight", 4, 1, 1},  {"shield", 2, 3, 1}, {"sword", 3, 2, 1}};

}  // namespace

void Self::_customEvent_Eject_Event() {
  ga::add(ga::TotalEjections, 1);
  // The type is set before the box opens because both ejection answers test it, and because
  // CloseEvent skips its save while the type is "eject".
  ga::set(ga::EventType, "eject");
  ga::set(ga::EventName, "eject");
  _customEvent_CreateEventBox();
  scheduleText(&Self::ejectText);
}

void Self::ejectText() {
  // The quoted price is 300 times PriceMult, the same formula renewShip charges; change both
  // together. With a multiplier of 1.5 it is 450.
  const st::DialogText t = st::ejectDialog(ga::isTrue(ga::CanCallShip), 300 * ga::number(ga::PriceMult));
  openDialog(t.question, t.first, t.second);
}

void Self::_customEvent_eject_A_zero() {
  if (answered() || !ga::textIs(ga::EventType, "eject")) return;
  // Without the right to call a ship, the first answer means bankruptcy. With it, a next ship must
  // have been chosen, or the press is refused and the dialog stays open.
  if (!ga::isTrue(ga::CanCallShip)) return bankruptcy();
  if (ga::textIs(ga::NextShipType, "null") || ga::get(ga::NextShipType).isNull()) {
    Script::playSoundOnChannel(Script::getSound(st::DeniedSound), 6);
    return;
  }
  _customEvent_CloseEvent();
  // The renewal waits 100 ms so that the box has been told to leave before the new ship and the
  // payment sign appear.
  Script::runLater(100, task(this, [](Self* s) { s->renewShip(); }));
}

void Self::renewShip() {
  _customEvent_CleanShip();
  // The rescue is paid from the bank, not from carried scrap, and no balance is required: a bank
  // of 100 with a price of 300 ends at -200, which also triggers the achievement below.
  ga::setNumber(ga::ScrapBank, ga::number(ga::ScrapBank) - 300 * ga::number(ga::PriceMult));
  if (ga::number(ga::ScrapBank) <= -1) Script::shoutToScene("_customEvent_ach_hard_life");
  sign(st::ScrapPaidSign, Readout::Scrap, 0.7);
  createOnLayer(st::RescueShip, 152, 38, "interface_2");
}

void Self::bankruptcy() {
  // Set directly instead of through CloseEvent: further answers are blocked during the fade, but
  // this path neither saves nor marks the event as done.
  closing_ = true;
  ga::set(ga::EndingType, "bankruptcy");
  switchSceneWithFades(st::DiedScene, 2, 0x000000, 1, 0x000000);
}

void Self::_customEvent_eject_A_one() {
  if (answered() || !ga::textIs(ga::EventType, "eject")) return;
  const rt::Value next = ga::get(ga::NextShipType);
  // This answer works only once NextShipType holds a real name. With "null" or a value that is not
  // text the press does nothing, without even the denied sound.
  if (next.isText() && next.text() != "null") _customEvent_CloseEvent();
}

// Resets equipment, cargo and ship values to those of a fresh ship of the current ShipType. The
// type itself is only read, so it must already be right when this runs.
void Self::_customEvent_CleanShip() {
  const std::string type = ga::text(ga::ShipType);
  const ShipStart* ship = &kShips[0];
  for (const ShipStart& s : kShips)
    if (type == s.type) ship = &s;
  if (type == "knight") {
    ga::set(ga::KnightMode, "shield");
    ga::set(ga::KnightShieldAtk, 0);
    ga::set(ga::KnightSwordAtk, 0);
  }
  const bool bets = ga::textIs(ga::GameMODE, "bets");
  // In bets mode every type starts alike with 4 batteries, 4 hull and 3 engines; otherwise a
  // knight, for example, gets 4, 1 and 1.
  const int batteries = bets ? 4 : ship->batteries, hull = bets ? 4 : ship->hull, engines = bets ? 3 : ship->engines;
  ga::set(ga::ShipBasicAttack, 0);
  ga::set(ga::AccessoriesButton1, "Scanner");
  for (const ga::Text& slot : {ga::AccessoriesButton2, ga::AccessoriesButton3, ga::WeapomsButton1, ga::WeapomsButton2})
    ga::set(slot, "null");
  ga::set(ga::ScannerMode, "on");
  ga::set(ga::MinesInCargo, 0);
  ga::set(ga::MissilesInCargo, 0);
  ga::set(ga::ShipBatteries, batteries);
  ga::set(ga::ShipEnergyCap, batteries);
  // Energy and its cap both equal the battery count, and hull equals its maximum, so the new ship
  // starts fully charged and undamaged.
  ga::set(ga::ShipEnergy, batteries);
  ga::set(ga::ShipHullMAX, hull);
  ga::set(ga::ShipHull, hull);
  ga::set(ga::ShipEngines, engines);
  // The new ship is whole: the ejected one's death must not carry over and make the next board ignore every press.
  ga::set(ga::SHIPISDEAD, false);
  _customEvent_Passive_Accessories();
}

void Self::_customEvent_GetOut_Ship() {
  Script::playSoundOnChannel(Script::getSound(st::GetOutSound), 4);
  createOnLayer(st::ShipExitEffect, 152, 38, "interface_2");
  // The save and the docked ship's new look wait one second behind the exit effect. ShipType is
  // read inside the task, so the animation shows the type held at that moment.
  Script::runLater(1000, task(this, [](Self* s) {
                     s->_customEvent_save();
                     const std::string look = ga::text(ga::ShipType);
                     forLiveOfType(st::DockShip, [&](const ActorPtr& a) { a->setAnimation(look); });
                   }));
}

}  // namespace scripts
