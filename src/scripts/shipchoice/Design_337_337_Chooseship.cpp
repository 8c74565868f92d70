/*
 * Runs one ship icon from its opening animation through hover and click to the writing of the new
 * run's attributes. init() starts MenuIN and adds the mouse listeners; an accepted release calls
 * _customEvent_start, which fills the attributes from kStarts and then, through a short timer,
 * flickers the icon and tells SceneEvents_7. The flags _OVER, _Choosed, _Flickering and _Stop tie
 * listeners and timers together. The attributes must be complete before the scene is told, because
 * that message starts the change of scene.
 */
#include "scripts/shipchoice/Design_337_337_Chooseship.h"

#include <iterator>

#include "orlinth/behavior/TimedTask.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/shipchoice/ShipChoiceIds.h"

namespace scripts {

using orlinth::Script;
using Self = Design_337_337_Chooseship;
namespace tw = platform::tween;
using namespace shipchoice;

namespace {

// The three numbers are batteries, hull and engines, so the dagger starts with 3, 1 and 2.
constexpr Self::Start kStarts[] = {
    {"balista", nullptr, 2, 2, 2},         {"dagger", &ga::UnlockedDagger, 3, 1, 2}, {"hammer", nullptr, 2, 3, 1},
    {"staff", &ga::UnlockedStaff, 3, 2, 1},  {"knight", &ga::UnlockedKnight, 4, 1, 1}, {"shield", nullptr, 2, 3, 1},
    {"sword", nullptr, 3, 2, 1},
};

// The bets mode's figures for every ship type.
constexpr int kBetsBatteries = 4, kBetsHull = 4, kBetsEngines = 3;

constexpr const char* kShipNames[] = {
    "KR7 DustHeron",
    "ZT-40 PaleComet",
    "VX2 PaleLantern",
    "AL-9 RustSparrow",
    "MR12 BrightWake",
    "QS-3 PaleRunner",
    "BN5 EmberComet",
    "TX-88 IronBeacon",
    "HD4 SaltLantern",
    "OR-21 HollowLantern",
    "CY6 RustBeacon",
    "LF-7 PaleWake",
    "PX19 SilentFalcon",
    "DG-2 NightFerry",
    "SN8 StarComet",
    "WR-55 StarWake",
    "EM3 DarkComet",
    "JK-14 HollowComet",
    "RV1 RustDrifter",
    "GT-60 SwiftBeacon",
    "NY9 RedHound",
    "FA-33 SilentWake",
    "UB4 SwiftHound",
    "KZ-10 FrostAnvil",
    "IL2 SilentWake",
    "YM-71 StarFerry",
    "CR5 EmberPilgrim",
    "TS-8 SilentHound",
    "HV11 GoldLantern",
    "PB-46 StarComet",
    "XA3 DeepHarbor",
    "ND-27 StormVigil",
    "LO6 RustBeacon",
    "MQ-90 LoneTern",
    "ZE4 StarTern",
    "BR-12 BrightKestrel",
    "SK1 HollowAnvil",
    "VT-39 GoldFalcon",
    "AP8 IronWake",
    "GN-5 SwiftRunner",
    "DR3 StormWarden",
    "OX-62 BraveTern",
    "WE7 SwiftRook",
    "FS-18 IronSparrow",
    "KU2 QuietBeacon",
    "HM-44 ColdWarden",
    "RL9 RedMoth",
    "CE-3 SaltComet",
    "YT5 FrostLantern",
    "JN-80 RustWake",
    "QA6 LoneWarden",
    "BZ-25 GoldPilgrim",
    "MI1 DeepMoth",
    "TR-70 StarTern",
    "LK8 IronLantern",
    "PE-13 GreyMoth",
    "UV4 GoldVigil",
    "DS-96 IronComet",
    "GX2 BraveCrane",
    "NO-31 SwiftFerry",
    "ER7 StarVigil",
    "WK-50 AshKestrel",
    "SI3 GoldMarlin",
    "AZ-6 FrostPilgrim",
    "CV9 DustTern",
    "HO-22 BrightAnvil",
    "FL1 DeepSparrow"
};
// Adding or removing a name needs this count changed too, or the build stops here.
static_assert(std::size(kShipNames) == 67);

void playOn(int sound, int channel) { Script::playSoundOnChannel(Script::getSound(sound), channel); }

// Batteries, energy cap and energy; hull capacity and hull; engines: each copy reads the value just written.
void writeFigures(int batteries, int hull, int engines) {
  ga::set(ga::ShipBatteries, batteries);
  // For the knight's 4, 1, 1 the cap and the energy both become 4, so the run starts fully
  // charged; copying the energy before the cap would pick up the previous cap.
  ga::copy(ga::ShipEnergyCap, ga::ShipBatteries);
  ga::copy(ga::ShipEnergy, ga::ShipEnergyCap);
  ga::set(ga::ShipHullMAX, hull);
  ga::copy(ga::ShipHull, ga::ShipHullMAX);
  ga::set(ga::ShipEngines, engines);
}

}  // namespace

// The result points into the static table, so it stays valid and is not the caller's to free.
const Self::Start* Self::startOf(const std::string& type) {
  for (const Start& s : kStarts)
    if (type == s.type) return &s;
  return nullptr;
}

// A type without a row counts as unlocked; a refusal needs a row whose flag is not set.
bool Self::unlocked(const std::string& type) {
  const Start* s = startOf(type);
  return !s || !s->unlockFlag || ga::isTrue(*s->unlockFlag);
}

rt::ListPtr Self::defaultShipNames() {
  auto list = rt::newList();
  for (const char* n : kShipNames) list->items.emplace_back(std::string(n));
  return list;
}

// The member is written first, so propertyChanged is handed the new value.
void Self::set(const char* field, bool& member, bool value) {
  member = value;
  propertyChanged(field, member);
}

void Self::init() {
  if (!actor) return;
  _customEvent_MenuIN();
  const Start* s = startOf(_name);
  // A type with an unlock flag shows "idle" or, while locked, "bp"; a type without a flag or
  // without a row keeps its animation and has its drawing enabled.
  if (s && s->unlockFlag) actor->setAnimation(ga::isTrue(*s->unlockFlag) ? "idle" : "bp");
  else actor->enableActorDrawing();
  // MenuIN, called above, has set a callback for this same delay that grows the icon to 0.8. This
  // one is registered after it and aims at 0.9, the resting size that the mouse-leaving listener
  // also returns to.
  Script::runLater(_TransitionTime * 1000, whileAlive(this, [this] {
                     actor->fadeTo(0.7, 0.2, tw::Expo::easeOut);
                     actor->growTo(0.9, 0.9, 0.2, tw::Expo::easeOut);
                   }),
                   actor);
  // The icon's animation stands on its first frame and plays only while the mouse is over it.
  addWhenDrawingListener(nullptr, whileEnabled(this, [this] {
                           if (!_OVER) actor->setCurrentFrame(0);
                         }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) != MouseState::Entered) return;
                              actor->growTo(1.0, 1.0, 0.2, tw::Expo::easeOut);
                              actor->fadeTo(1.0, 0.2, tw::Expo::easeOut);
                              playOn(HoverSound, 5);
                              set("_OVER", _OVER, true);
                            }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) != MouseState::Left) return;
                              // A chosen icon, or one in a scene change, keeps its full size and
                              // opacity when the mouse leaves. _OVER is cleared regardless, which
                              // puts the animation back on its first frame.
                              if (!Script::isTransitioning() && !_Choosed) {
                                actor->growTo(0.9, 0.9, 0.2, tw::Expo::easeOut);
                                actor->fadeTo(0.7, 0.2, tw::Expo::easeOut);
                              }
                              set("_OVER", _OVER, false);
                            }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) != MouseState::Released || Script::isTransitioning()) return;
                              // A locked ship answers with the denied sound and changes no
                              // attribute.
                              if (!unlocked(_name)) {
                                playOn(DeniedSound, 4);
                                return;
                              }
                              playOn(ClickSound, 4);
                              actor->moveToLayer(0, "2");
                              _customEvent_start();
                            }));
}

void Self::_customEvent_start() {
  set("_Choosed", _Choosed, true);
  // The method is also registered as the event "start", so it checks for a running transition
  // itself and does not rely on the click listener's check.
  if (Script::isTransitioning()) return;
  ga::set(ga::OnGoingGAME, true);
  ga::set(ga::SHIPISDEAD, false);
  ga::set(ga::ShipType, _name);
  const size_t rows = _ShipNames ? _ShipNames->items.size() : 0;
  // A null or empty list leaves the ship name as it was. With the 67 default names the pick runs
  // from 0 to 66, the last valid index.
  if (rows > 0) {
    const int pick = Script::randomInt(0, static_cast<double>(rows) - 1);
    ga::set(ga::ShipNAME, _ShipNames->items[static_cast<size_t>(pick)].toString());
  }
  ga::set(ga::ShipBasicAttack, 0);
  ga::set(ga::AccessoriesButton1, "Scanner");
  // The empty slots hold the text "null", not a null value.
  for (const ga::Text& slot : {ga::AccessoriesButton2, ga::AccessoriesButton3, ga::WeapomsButton1, ga::WeapomsButton2})
    ga::set(slot, "null");
  ga::set(ga::ScannerMode, "on");
  if (const Start* s = startOf(ga::text(ga::ShipType))) {
    // The main weapon's shot looks up the knight's figures by this stance and finds no row for
    // anything but "shield" or "sword", so the run has to start with one of them.
    if (std::string(s->type) == "knight") {
      ga::set(ga::KnightMode, "shield");
      ga::set(ga::KnightShieldAtk, 0);
      ga::set(ga::KnightSwordAtk, 0);
    }
    writeFigures(s->batteries, s->hull, s->engines);
  }
  // This comes after the ship's own figures so that it replaces them: a balista's 2, 2, 2 becomes
  // 4, 4, 3. The knight's stance set above stays.
  if (ga::textIs(ga::GameMODE, "bets")) writeFigures(kBetsBatteries, kBetsHull, kBetsEngines);
  Script::runLater(10, whileAlive(this, [this] {
                     _customEvent_Flicker();
                     Script::sayToScene("SceneEvents_7", "_customEvent_ShipChoosed");
                   }),
                   actor);
}

// _Flickering keeps a second flicker from starting over a running one. One timer raises _Stop
// after _FlickerTime, 200 ms by default, and the periodic task below sees it on its next tick.
// With a _FlickerLength of 0.05 a tick comes each 50 ms, and the icon is hidden for the first 25
// ms of it.
void Self::_customEvent_Flicker() {
  if (_Flickering || !actor) return;
  set("_Flickering", _Flickering, true);
  Script::runLater(_FlickerTime * 1000, whileAlive(this, [this] { set("_Stop", _Stop, true); }), actor);
  Script::runPeriodically(
      _FlickerLength * 1000, whileAlive(this, [this](rt::Args a) {
        // Both flags are cleared here, so the next call can flicker again; a _Stop left set would
        // end that flicker on its first tick.
        if (_Stop) {
          set("_Stop", _Stop, false);
          set("_Flickering", _Flickering, false);
          // The task receives itself as its first argument, and clearing repeats is what ends it.
          if (auto t = a.empty() ? nullptr : a[0].as<orlinth::TimedTask>()) t->repeats = false;
          return;
        }
        const double half = 0.5 * _FlickerLength;
        if (_TrueFlicker) actor->disableActorDrawing();
        else actor->fadeTo(_FlickerOpacity / 100, _Fade ? half : 0, tw::Linear::easeNone);
        Script::runLater(half * 1000, whileAlive(this, [this, half] {
                           if (_TrueFlicker) {
                             // In this mode the click sound is heard each time the icon reappears.
                             playOn(ClickSound, 9);
                             actor->enableActorDrawing();
                           } else {
                             actor->fadeTo(1.0, _Fade ? half : 0, tw::Linear::easeNone);
                           }
                         }),
                         actor);
      }),
      actor);
}

void Self::_customEvent_MenuIN() {
  if (!actor) return;
  Script::runLater(200, whileAlive(this, [this] { _customEvent_Flicker(); }), actor);
  actor->setFilter(Script::createBrightnessFilter(100));
  actor->growTo(0.01, 0.9, 0.01, tw::Linear::easeNone);
  // The 20 ms wait out the 0.01 s squeeze above, so the growth starts from the narrow width.
  Script::runLater(20, whileAlive(this, [this] { actor->growTo(1.0, 1.0, _TransitionTime, tw::Expo::easeOut); }),
                   actor);
  // The brightness filter lasts for the opening only; it goes when the growth is due to end, and
  // the icon then settles to a smaller size.
  Script::runLater(_TransitionTime * 1000, whileAlive(this, [this] {
                     actor->clearFilters();
                     actor->growTo(0.8, 0.8, 0.2, tw::Expo::easeOut);
                   }),
                   actor);
}

// Closes the icon with the opening's effects in reverse: it flickers, brightens and narrows to
// 0.01 of its width, then is recycled once _TransitionTime has passed.
void Self::_customEvent_MenuOUT() {
  if (!actor) return;
  _customEvent_Flicker();
  Script::runLater(10, whileAlive(this, [this] { actor->setFilter(Script::createBrightnessFilter(100)); }), actor);
  actor->growTo(0.01, 0.8, _TransitionTime, tw::Expo::easeOut);
  Script::runLater(_TransitionTime * 1000, whileAlive(this, [this] {
                     if (actor->isAlive()) Script::recycleActor(actor);
                   }),
                   actor);
}

// These defaults repeat the header's member initialisers and should be kept in step with them.
// "Ship Names" differs: it is null in the header and gets the full list here.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(30337, Self::NAME)
      .attr("name", &Self::_name, "text", "")
      .attr("Flickering", &Self::_Flickering, "boolean", false)
      .attr("Stop", &Self::_Stop, "boolean", false)
      .attr("Flicker Time", &Self::_FlickerTime, "number", 0.2)
      .attr("True Flicker", &Self::_TrueFlicker, "boolean", true)
      .attr("Flicker Opacity", &Self::_FlickerOpacity, "number", 0.0)
      .attr("Flicker Length", &Self::_FlickerLength, "number", 0.0)
      .attr("Fade", &Self::_Fade, "boolean", false)
      .attr("Transition Time", &Self::_TransitionTime, "number", 0.4)
      .attr("OVER", &Self::_OVER, "boolean", false)
      .attr("Choosed", &Self::_Choosed, "boolean", false)
      .attr("Ship Names", &Self::_ShipNames, "list", rt::Value(Self::defaultShipNames()))
      .attr("Random Number", &Self::_RandomNumber, "number", 0.0)
      .event("start", &Self::_customEvent_start)
      .event("Flicker", &Self::_customEvent_Flicker)
      .event("MenuIN", &Self::_customEvent_MenuIN)
      .event("MenuOUT", &Self::_customEvent_MenuOUT);
}

}  // namespace scripts
