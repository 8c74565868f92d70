// "JumpGate and Store", its landing: the class declaration, the start sequence, prices, the mothership's move, the
// station's offers and passive accessories, the save, the run clock, the Escape key and the developer's jump.
#include "scripts/station/Design_354_354_JumpGateandStore.h"

#include <cmath>
#include <cstdlib>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/station/StationIds.h"
#include "scripts/station/StationCommon.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_354_354_JumpGateandStore;
namespace st = station;

namespace {

// Without an engine this reads as not paused.
bool paused() { return Script::engine() && Script::engine()->isPaused(); }

}  // namespace

// ---- the landing ----

void Self::init() {
  const bool training = ga::isTrue(ga::TUTORIAL);
  // The displayed figures start equal to the real ones, so the read-outs open on the current
  // amounts and not on the attributes' default of 0.
  put(_DisplayReputation, "_DisplayReputation", ga::number(ga::Reputation));
  put(_DisplayScrap, "_DisplayScrap", ga::number(ga::Scrap));
  put(_DisplayScrapBank, "_DisplayScrapBank", ga::number(ga::ScrapBank));
  // A missing cap writes nothing: the save never holds a missing energy.
  if (ga::isNumber(ga::ShipEnergyCap)) ga::copy(ga::ShipEnergy, ga::ShipEnergyCap);
  // A hull driven below zero, say -2, is stored as 0 before the notices and comparisons further on
  // read it.
  if (ga::isNumber(ga::ShipHull) && ga::number(ga::ShipHull) <= 0) ga::set(ga::ShipHull, 0);
  if (!training) {
    // In "bets" mode the new-game-plus shout still goes out, but the scrap and bank ones do not,
    // because the return stands between them. The limits are inclusive: 3000 scrap or a bank of -1
    // is enough.
    Script::runLater(3000, task(this, [](Self*) {
                       if (ga::isTrue(ga::NewGamePlusBool)) Script::shoutToScene("_customEvent_ach_game_plus");
                       if (ga::textIs(ga::GameMODE, "bets")) return;
                       if (ga::isNumber(ga::Scrap) && ga::number(ga::Scrap) >= 3000)
                         Script::shoutToScene("_customEvent_ach_dont_trust");
                       if (ga::isNumber(ga::ScrapBank) && ga::number(ga::ScrapBank) <= -1)
                         Script::shoutToScene("_customEvent_ach_hard_life");
                     }));
    if (ga::isTrue(ga::AchNotCheatingBool)) {
      Script::shoutToScene("_customEvent_ach_not_cheating");
      // The flag stays true for 100 ms after the shout and is then cleared, so the next landing
      // does not repeat it unless it has been set again.
      Script::runLater(100, task(this, [](Self*) { ga::set(ga::AchNotCheatingBool, false); }));
    }
    const rt::Value seven = ga::get(ga::AchJumpSevenBool);
    // A boolean true is required; a missing value or one of another type gives no shout. The
    // second shout below also needs a hull at or above its maximum, with both of them known as
    // numbers.
    if (seven.isBool() && seven.boolValue()) {
      Script::shoutToScene("_customEvent_ach_jump_seven");
      if (ga::isNumber(ga::ShipHull) && ga::isNumber(ga::ShipHullMAX) &&
          ga::number(ga::ShipHull) >= ga::number(ga::ShipHullMAX))
        Script::shoutToScene("_customEvent_ach_jump_seven_dmg");
      Script::runLater(100, task(this, [](Self*) { ga::set(ga::AchJumpSevenBool, false); }));
    }
  }
  // Written before RankPrice, which returns without a price of its own when some other event is
  // named: such an event then trades at this 1.5.
  ga::set(ga::PriceMult, 1.5);
  // The docked ship is the one the pilot flies.
  if (const rt::Value ship = ga::get(ga::ShipType); ship.isText())
    forLiveOfType(st::DockShip, [&](const ActorPtr& a) { a->setAnimation(ship.text()); });
  _customEvent_RankPrice();
  // Has to run before the MenuType choice further down, which reads the EventType written here.
  _customEvent_AmbientType();
  _customEvent_ApplyShaders();
  Script::startShakingScreen(0.002, 2.2);
  // With the default _EventTimer of 2 this fires at 3200 ms, 1.2 s after a dialog that waits for
  // the same timer.
  Script::runLater((1.2 + _EventTimer) * 1000, task(this, [](Self* s) { s->lowHullNotices(); }));
  if (!ga::textIs(ga::BossAmbient, "null"))
    Script::runLater(_EventTimer * 1000, task(this, [](Self* s) {
                       // The 5 matches the threshold set further down, so from an empty counter
                       // this one call moves the mothership: 0 + 5 is not below 5. The timer runs
                       // after init has finished, when BossCanMove is already true.
                       ga::set(ga::BossMovePlus, 5);
                       s->_customEvent_BossMove();
                     }));
  // Cleared after the test above has used it, so the next landing does not start the same move
  // again.
  ga::set(ga::BossAmbient, "null");
  // landingShop reads ActualJumpList, so this copy must come before it; AmbientType has already
  // worked from CurrentJumpList.
  ga::copy(ga::ActualJumpList, ga::CurrentJumpList);
  ga::set(ga::JumpNumber, 0);
  ga::set(ga::CurrentPath, 0);
  ga::set(ga::NextShipType, "null");
  ga::set(ga::WillJump, false);
  ga::set(ga::JumpNow, false);
  ga::set(ga::BossCanMove, true);
  ga::set(ga::FirstLastJump, true);
  ga::set(ga::CallRescue, false);
  // A bank that is not a number does not count as solvent. A bank of -50 with rank 4 gives false,
  // the same debt with rank 5 gives true.
  const bool bankOk = ga::isNumber(ga::ScrapBank) && ga::number(ga::ScrapBank) >= 0;
  const bool rankOk = ga::isNumber(ga::Rank) && ga::number(ga::Rank) >= 5;
  ga::set(ga::CanCallShip, bankOk || rankOk);
  put(_BossMoveThreshold, "_BossMoveThreshold", 5.0);
  // A negative answer means the difficulty has no value of its own; _BossMoveValue then keeps what
  // it had, 1 by default.
  if (const double v = st::bossMoveValueOf(ga::get(ga::DificultyLevel)); v >= 0) put(_BossMoveValue, "_BossMoveValue", v);
  landingShop();
  // Must follow landingShop, which may have written the same attribute from the route.
  if (training) ga::set(ga::LandingShopType, "UpgradeWeapom");
  _customEvent_CreateAmbient();
  Script::runLater(10, task(this, [](Self*) {
                     createOnLayer(st::FtlJumpEffect, -3, -3, "ambient_back");
                     createOnLayer(st::JumpFlash, 0, 0, "ambient_back");
                   }));
  // MenuType is claimed now although a dialog opens _EventTimer seconds later. During that wait
  // the manual and the developer's jump, which need "null", are refused.
  if (training) {
    ga::set(ga::MenuType, "null");
  } else if (ga::textIs(ga::EventType, "null")) {
    // The introduction needs both a jump count of 0 or less and no event done yet. Other quiet
    // landings free the panel and save; a landing that opens a dialog does not save from here.
    if (ga::number(ga::AmountOfJUMPS) <= 0 && !ga::isTrue(ga::DidEvent)) {
      ga::set(ga::MenuType, "event");
      Script::runLater(_EventTimer * 1000, task(this, [](Self* s) {
                         if (ga::textIs(ga::GameMODE, "bets")) {
                           ga::set(ga::EventType, "introbets");
                           s->_customEvent_intro_event_bets();
                         } else {
                           ga::set(ga::EventType, "intro");
                           s->_customEvent_intro_event();
                         }
                       }));
    } else {
      ga::set(ga::MenuType, "null");
      _customEvent_save();
    }
  } else if (ga::textIs(ga::EventType, "sos") || ga::textIs(ga::EventType, "unsignal") ||
             ga::textIs(ga::EventType, "shop")) {
    // No timer is needed here: AmbientType starts the dialog's timer when it picks one of these
    // three events.
    ga::set(ga::MenuType, "event");
  } else if (ga::textIs(ga::EventType, "eject")) {
    ga::set(ga::MenuType, "event");
    // AmbientType returns early for an ejection, so its dialog is started here instead.
    Script::runLater(_EventTimer * 1000, task(this, [](Self* s) { s->_customEvent_Eject_Event(); }));
  }
  // No order may be left over from before: while TempBuyType is not "null", Escape in the store
  // does not close it and the developer's jump is refused.
  ga::set(ga::TempBuyType, "null");
  ga::set(ga::TempBuy, "null");
  ga::set(ga::EquipamentChange, "null");
  _customEvent_Passive_Accessories();
  Script::hideTileLayer(1, "interface_0");
  _customEvent_AccessoriesWeapom_names();
  ga::setNumber(ga::TotalScrap, ga::number(ga::TotalScrap) + ga::number(ga::Scrap));
  // Registered last, so the listeners and periodic tasks begin on the values set above.
  registerListeners();
}

// Takes the shop from the route entry at the current jump. A route that is not exactly 0, 1 or 2
// leaves LandingShopType as it was, while a missing list or an index outside it still goes on,
// with a null entry for shopOfRouteEntry to judge.
void Self::landingShop() {
  const rt::Value route = ga::get(ga::ActualJumpList);
  if (!route.isNumber()) return;
  const double r = route.toFloat();
  if (r != 0 && r != 1 && r != 2) return;
  const rt::ListPtr list = ga::get(ga::indexed(ga::JumpPointList, std::to_string(static_cast<int>(r)))).asList();
  rt::Value entry;
  const double at = std::trunc(ga::number(ga::AmountOfJUMPS));
  // The bounds are checked as doubles before the cast, since a negative number turned into size_t
  // would become a huge index. With 7 entries, a count of 6 reads the last one and 7 leaves the
  // entry null.
  if (list && at >= 0 && at < static_cast<double>(list->items.size())) entry = list->items[static_cast<size_t>(at)];
  ga::set(ga::LandingShopType, st::shopOfRouteEntry(entry));
}

void Self::registerListeners() {
  // The clock tests neither the enabled state nor the pause at this point; clockTick itself stands
  // still while the options panel is open.
  Script::runPeriodically(1000, task(this, [](Self* s) { s->clockTick(); }));
  // A release of the mouse stands for a possible change of equipment or a spent action. The
  // accessories are read 50 ms later, so slots changed by the same click are seen, and BossMove
  // collects what BossMovePlus has gathered.
  addMouseReleasedListener(whileEnabled(this, [this] {
    if (paused()) return;
    Script::runLater(50, task(this, [](Self* s) { s->_customEvent_Passive_Accessories(); }));
    _customEvent_BossMove();
  }));
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) { drawHud(a); }));
  Script::runPeriodically(500, task(this, [](Self* s) {
                            if (s->isEnabled()) s->blinkFonts();
                          }));
  // Counting stops in a pause, while the blinking above goes on.
  Script::runPeriodically(2, task(this, [](Self* s) {
                            if (s->isEnabled() && !paused()) s->countDisplays();
                          }));
  // The interval is drawn once, at registration: a 6 gives a storm step each 6000 ms until the
  // next landing. The weather is tested at each step, so the task also runs in other ambiences and
  // does nothing there.
  Script::runPeriodically(Script::randomInt(4, 8) * 1000, task(this, [](Self* s) {
                            if (s->isEnabled() && ga::textIs(ga::AmbientType, "storm")) s->_customEvent_storm_ambient();
                          }));
  // Acts on the call whose first argument is true, so the one carrying false does nothing.
  addKeyStateListener("ESC QUIT", whileEnabled(this, [this](rt::Args a) {
                        if (!a.empty() && a[0].toBool()) escapePressed();
                      }));
  // The environment is read at registration; without the switch the key gets no listener at all.
  if (developerJumpEnabled())
    addKeyStateListener("JUMP", whileEnabled(this, [](rt::Args a) {
                          if (!a.empty() && a[0].toBool()) developerJump();
                        }));
}

// ---- prices, the route entry, the mothership ----

void Self::_customEvent_RankPrice() {
  // The two seller events return at once because the guard at the end would replace a multiplier
  // of 0 with 1.5, and the goods of "ejected_ship" are meant to be free.
  if (ga::textIs(ga::EventName, "unofficial_sell")) {
    ga::set(ga::PriceMult, Script::randomInt(0, 1) == 1 ? 0.6 : 0.5);
    return;
  }
  if (ga::textIs(ga::EventName, "ejected_ship")) {
    ga::set(ga::PriceMult, 0);
    return;
  }
  // Another event keeps the price it was given; a missing name reads "null".
  if (const rt::Value event = ga::get(ga::EventName); !event.isNull() && event.toString() != "null") return;
  // A result of 0 or less stands for a rank without a price and leaves the multiplier as it is for
  // the check below.
  if (const double p = st::priceOfRank(ga::get(ga::Rank)); p > 0) ga::set(ga::PriceMult, p);
  // A multiplier that is not a positive number would make the store's goods free: the rank's price (rank 1's
  // when the rank is no number either) takes its place.
  const rt::Value m = ga::get(ga::PriceMult);
  // isfinite is needed because NaN passes a "<= 0" test as false and would otherwise stay in
  // place.
  if (!m.isNumber() || !std::isfinite(m.toFloat()) || m.toFloat() <= 0) ga::set(ga::PriceMult, 1.5);
}

// Turns the route entry of this landing into the ambience and, where allowed, the event. Each
// early return leaves AmbientType and EventType as they were: no route from 0 to 2, no list, an
// index out of range or an entry that splitRouteEntry does not know.
void Self::_customEvent_AmbientType() {
  const rt::Value route = ga::get(ga::CurrentJumpList);
  rt::ListPtr list;
  if (route.isNumber())
    for (int r = 0; r < 3; ++r)
      if (route.toFloat() == r) list = ga::get(ga::indexed(ga::JumpPointList, std::to_string(r))).asList();
  if (!list) return;
  // A new list object is made, so adding or removing entries in the local one does not alter the
  // route's own.
  put(_JumpPointListLocal, "_JumpPointListLocal", std::make_shared<rt::List>(list->items));
  const double at = std::trunc(ga::number(ga::AmountOfJUMPS));
  if (at < 0 || at >= static_cast<double>(list->items.size())) return;
  const rt::Value entry = list->items[static_cast<size_t>(at)];
  const st::RouteEntry e = st::splitRouteEntry(entry);
  if (!e.known) return;
  // Written before the next return, so ejection and training landings get the right ambience as
  // well.
  ga::set(ga::AmbientType, e.ambience);
  // A landing whose ejection dialog is pending keeps it; the route's event waits for another landing.
  if (ga::textIs(ga::EventType, "eject") || ga::isTrue(ga::TUTORIAL)) return;
  // Seconds to milliseconds: the default 2 gives 2000.
  const double later = _EventTimer * 1000;
  if (e.event == "SOS") {
    ga::set(ga::EventType, "sos");
    Script::runLater(later, task(this, [](Self* s) { s->_customEvent_SOS_Event(); }));
  } else if (e.event == "UnidentifiedSignal") {
    ga::set(ga::EventType, "unsignal");
    Script::runLater(later, task(this, [](Self* s) { s->_customEvent_unsignal_Event(); }));
  } else if (e.shop && ga::isTrue(ga::RankUp)) {
    ga::set(ga::EventType, "shop");
    Script::runLater(later, task(this, [](Self* s) { s->_customEvent_shop_Event(); }));
  } else {
    // A plain entry, or a shop entry without RankUp, must wipe the event of the landing before;
    // init takes this "null" as its sign to show the introduction or to save.
    ga::set(ga::EventType, "null");
  }
}

// Adds the points in BossMovePlus to a counter and moves the mothership once the counter reaches
// the threshold. Outside the "original" mode nothing happens, and the points stay where they are.
void Self::_customEvent_BossMove() {
  if (!ga::textIs(ga::GameMODE, "original")) return;
  Script::runLater(100, task(this, [](Self* s) {
                     // This shout stands before the BossCanMove test, so it goes out even while
                     // the mothership is held.
                     if (ga::isTrue(ga::AchShoppingTimeBool)) Script::shoutToScene("_customEvent_ach_shopping_time");
                     if (!ga::isTrue(ga::BossCanMove)) return;
                     s->put(s->_BossMove, "_BossMove", s->_BossMove + ga::number(ga::BossMovePlus));
                     // Taken points are cleared at once, or the next mouse release would add them
                     // a second time.
                     ga::set(ga::BossMovePlus, 0);
                     if (s->_BossMove < s->_BossMoveThreshold) return;
                     // The surplus is dropped, not carried over. With a threshold of 5, points of
                     // 3 and then 4 give 3 and 7; the 7 causes one move and the counter restarts
                     // at 0, not 2. The distance grows by _BossMoveValue, however large the sum
                     // was.
                     s->put(s->_BossMove, "_BossMove", 0.0);
                     ga::setNumber(ga::DistanceToBOSS, ga::number(ga::DistanceToBOSS) + s->_BossMoveValue);
                     Script::playSoundOnChannel(Script::getSound(st::BossMoveSound), 9);
                     // The distance notice at (80, 11); it flickers and ends itself. Its words go to its label.
                     st::setLabel(createOnLayer(st::FlickerOverlay, 80, 11, "interface_2"),
                                  "[MOTHERSHIP MOVED +" + rt::Value(s->_BossMoveValue).toString() + "pc]");
                   }));
}

// ---- the station's offers and passive accessories ----

void Self::_customEvent_AccessoriesWeapom_names() {
  // randomInt includes both ends. The weapon draws have overlapping ranges and may give equal
  // numbers.
  ga::set(ga::WeapomsName0, Script::randomInt(0, 9));
  ga::set(ga::WeapomsName1, Script::randomInt(0, 7));
  ga::set(ga::WeapomsName2, Script::randomInt(0, 5));
  ga::set(ga::WeapomsName3, Script::randomInt(0, 8));
  ga::set(ga::WeapomsName4, Script::randomInt(0, 32));
  // Each accessory draw has three numbers to itself, 0 to 2, then 3 to 5, up to 12 to 14, so the
  // five never coincide.
  ga::set(ga::AccessoriesName0, Script::randomInt(0, 2));
  ga::set(ga::AccessoriesName1, Script::randomInt(3, 5));
  ga::set(ga::AccessoriesName2, Script::randomInt(6, 8));
  ga::set(ga::AccessoriesName3, Script::randomInt(9, 11));
  ga::set(ga::AccessoriesName4, Script::randomInt(12, 14));
}

// Rebuilds the passive effects from the three slots. The flags are written both ways, so an
// accessory taken out loses its effect at the next call, and calling this repeatedly does no harm.
void Self::_customEvent_Passive_Accessories() {
  const auto equipped = [](std::string_view name) {
    for (const ga::Text& slot : {ga::AccessoriesButton1, ga::AccessoriesButton2, ga::AccessoriesButton3})
      if (ga::textIs(slot, name)) return true;
    return false;
  };
  // Each passive accessory's flag is named as the accessory.
  for (const ga::Flag& flag : {ga::Scanner, ga::AdvancedJumpLanding, ga::EnergyEater, ga::EnergyMagnet, ga::KineticEMP,
                               ga::ScrapMagnet, ga::SpikedHull})
    ga::set(flag, equipped(flag.name()));
  // Kept as a number and not as a flag because it is added to the batteries below.
  ga::set(ga::ExtraBatteries, equipped("Extra Batteries") ? 1 : 0);
  // The cap is computed afresh from ShipBatteries, not raised from its old value, so repeated
  // calls do not pile up: 4 batteries with the accessory give 5 each time. If ShipBatteries is not
  // a number, the old cap stays.
  Script::runLater(10, task(this, [](Self*) {
                     if (ga::isNumber(ga::ShipBatteries))
                       ga::setNumber(ga::ShipEnergyCap, ga::number(ga::ShipBatteries) + ga::number(ga::ExtraBatteries));
                   }));
}

// ---- the manual panel ----

void Self::_customEvent_CreateManual() {
  // Both conditions are released together, 1300 ms after CloseManual, so the manual cannot be
  // opened again while its pages are still leaving.
  if (!ga::textIs(ga::MenuType, "null") || _ManualCreated) {
    Script::playSoundOnChannel(Script::getSound(st::DeniedSound), 6);
    return;
  }
  put(_ManualCreated, "_ManualCreated", true);
  ga::set(ga::MenuType, "manual");
  createOnLayer(res::actor::ManualPage, 32, 300, "ship_stats");
  _customEvent_LowBloom();
}

void Self::_customEvent_CloseManual() {
  if (!ga::textIs(ga::MenuType, "manual")) {
    Script::playSoundOnChannel(Script::getSound(st::DeniedSound), 6);
    return;
  }
  // The pages are told to leave and not removed here; the bloom returns after 200 ms, and the
  // panel is given free later, once they have had their time.
  forLiveOfType(res::actor::ManualPage, [](const ActorPtr& page) {
    if (page->isAlive()) page->say("Manual Code", rt::Name("_customEvent_ManualAway"), {});
  });
  Script::runLater(200, task(this, [](Self* self) { self->_customEvent_HiBloom(); }));
  Script::runLater(1300, task(this, [](Self* self) {
                     ga::set(ga::MenuType, "null");
                     self->put(self->_ManualCreated, "_ManualCreated", false);
                   }));
}

// ---- the save ----

void Self::_customEvent_save() {
  if (ga::isTrue(ga::TUTORIAL)) return;
  // The delay lets the caller finish first: init asks for the save before it has reset the orders,
  // drawn the offers and added up TotalScrap, and saveRun then finds those values in place.
  Script::runLater(700, task(this, [](Self*) { st::saveRun(); }));
}

// ---- the run clock, the warnings, the Escape key ----

void Self::clockTick() {
  if (ga::textIs(ga::MenuType, "options")) return;
  ga::add(ga::GameClockSec, 1);
  // At 59 the tick makes 60, which becomes 0 seconds and one more minute.
  if (ga::number(ga::GameClockSec) >= 60) {
    ga::set(ga::GameClockSec, 0);
    ga::add(ga::GameClockMin, 1);
  }
  const bool known = ga::isNumber(ga::GameClockMin) && ga::isNumber(ga::Reputation);
  const double minutes = ga::number(ga::GameClockMin), reputation = ga::number(ga::Reputation);
  // Whole minutes are compared, so 16 lasts until 16:59, and the reputation must be above 75000,
  // not equal to it. While this holds, the shouts below are repeated at each tick.
  const bool fastRun = known && minutes <= 16 && reputation > 75000;
  // A fast "hard" run earns both shouts, this one and the next.
  if (fastRun && (ga::textIs(ga::DificultyMODE, "normal") || ga::textIs(ga::DificultyMODE, "hard")))
    Script::shoutToScene("_customEvent_ach_defeat_min_normal");
  if (fastRun && ga::textIs(ga::DificultyMODE, "hard")) Script::shoutToScene("_customEvent_ach_defeat_min_hard");
  // New game plus has its own limits, up to 9:59 and above 150000, and does not look at
  // DificultyMODE.
  if (ga::isTrue(ga::NewGamePlusBool) && known && minutes <= 9 && reputation > 150000)
    Script::shoutToScene("_customEvent_ach_defeat_min_new");
}

void Self::lowHullNotices() {
  const double max = ga::number(ga::ShipHullMAX), hull = ga::number(ga::ShipHull);
  const bool known = ga::isNumber(ga::ShipHull) && ga::isNumber(ga::ShipHullMAX);
  // A ship whose maximum is 1 would be warned at full hull by the first rule, so it is warned at 0
  // instead. With a maximum of 4, the notice starts at 1.
  if (known && ((max >= 2 && hull <= 1) || (max == 1 && hull <= 0))) {
    Script::playSoundOnChannel(Script::getSound(st::HullAlarmSound), 19);
    st::notice(st::HullNoticeLabel, 305, 320, 272, "[HULL LOW]");  // ends above the HULL read-out and its warning
  }
  // Runs whether or not the hull was low. The 800 ms keep the second sound from starting together
  // with the first, as both use channel 19.
  Script::runLater(800, task(this, [](Self*) {
                     if (!ga::isNumber(ga::ScrapBank) || ga::number(ga::ScrapBank) > -1) return;
                     Script::playSoundOnChannel(Script::getSound(st::AlertSound), 19);
                     st::notice(st::NoticeLabel, 150, 320, 280, "[BANK IN DEBT]");
                   }));
}

// Escape does what the open panel's own button would do, chosen by MenuType. Events other than the
// two signals get no answer, so their dialogs stay open.
void Self::escapePressed() {
  // The behaviour and message names are matched as text, so renaming a behaviour or an event on
  // the receiving side means changing it here too.
  const auto sayToType = [](int type, const char* behaviour, const char* message) {
    forLiveOfType(type, [&](const ActorPtr& a) { a->say(behaviour, rt::Name(message), {}); });
  };
  if (ga::textIs(ga::MenuType, "null") || ga::textIs(ga::MenuType, "options")) {
    sayToType(st::ShipOptionsButton, "ActorEvents_842", "_customEvent_PressButton");
  } else if (ga::textIs(ga::MenuType, "manual")) {
    _customEvent_CloseManual();
  } else if (ga::textIs(ga::MenuType, "radar")) {
    sayToType(st::JumpRadarButton, "ActorEvents_143", "_customEvent_PressButton");
  } else if (ga::textIs(ga::MenuType, "shop")) {
    // A pending order comes first: one press cancels it, and a later press, with TempBuyType back
    // at "null", closes the store.
    if (ga::textIs(ga::TempBuyType, "access"))
      sayToType(st::AccessoryOfferButton, "Accessories Shop Buttons", "_customEvent_CancelOrder");
    else if (ga::textIs(ga::TempBuyType, "weapom"))
      sayToType(st::WeaponOfferButton, "Weapoms Shop Buttons", "_customEvent_CancelOrder");
    else if (ga::textIs(ga::TempBuyType, "sell"))
      sayToType(st::RecycleButton, "ActorEvents_608", "_customEvent_CancelOrder");
    else if (ga::textIs(ga::TempBuyType, "null"))
      sayToType(st::ComShopButton, "ActorEvents_526", "_customEvent_PressButton");
  } else if (ga::textIs(ga::MenuType, "event")) {
    // Escape declines what can be declined: the second answer of a signal.
    if (ga::textIs(ga::EventType, "sos")) _customEvent_SOS_A_one();
    else if (ga::textIs(ga::EventType, "unsignal")) _customEvent_unsignal_A_one();
  }
}

bool Self::developerJumpEnabled() {
  const char* v = std::getenv("FD_STATION_JUMP");
  // Unset, empty or beginning with "0" means off, so "01" is off as well; "1" or "yes" turns it
  // on.
  return v && *v && *v != '0';
}

void Self::developerJump() {
  // Refused during a scene change, with a panel open or with an order pending, so the jump cannot
  // leave one of them half done.
  if (Script::isTransitioning() || !ga::textIs(ga::MenuType, "null") || !ga::textIs(ga::TempBuyType, "null")) return;
  // WillJump and JumpNumber were set to false and 0 by the landing, so they are written here
  // before the combat scene is entered.
  ga::set(ga::WillJump, true);
  ga::set(ga::JumpNumber, 1);
  ga::set(ga::MenuType, "null");
  switchSceneWithFades(st::CombatScene, 1, 0xFFFFFF, 1, 0xFFFFFF);
}

// ---- the class ----

RT_REGISTER {
  using orlinth::ScriptClass;
  ScriptClass<Self> c;
  c.behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Accessories Names", &Self::_AccessoriesNames, "list", rt::Value(st::accessoryNames()))
      .attr("Weapoms Name EMP", &Self::_WeapomsNameEMP, "list", rt::Value(st::weaponNamesEMP()))
      .attr("Weapoms Name HULL", &Self::_WeapomsNameHULL, "list", rt::Value(st::weaponNamesHULL()))
      .attr("Weapoms Name PIERCE", &Self::_WeapomsNamePIERCE, "list", rt::Value(st::weaponNamesPIERCE()))
      .attr("Weapoms Name TOXIC", &Self::_WeapomsNameTOXIC, "list", rt::Value(st::weaponNamesTOXIC()))
      .attr("Weapoms Name", &Self::_WeapomsName, "list", rt::Value(st::weaponNames()))
      .attr("Bloom", &Self::_Bloom, "shader")
      .attr("Boss Move Value", &Self::_BossMoveValue, "number", 1.0)
      .attr("Boss Move Threshold", &Self::_BossMoveThreshold, "number", 4.0)
      .attr("Boss Move", &Self::_BossMove, "number", 0.0)
      .attr("Jump Point List Local", &Self::_JumpPointListLocal, "list")
      .attr("Random Color", &Self::_RandomColor, "number", 0.0)
      .attr("Background Color", &Self::_BackgroundColor, "int", 0)
      .attr("bg0 velocity", &Self::_bg0velocity, "number", 0.0)
      .attr("bg0 velocity Defaut", &Self::_bg0velocityDefaut, "number", 0.0)
      .attr("bg1 velocity", &Self::_bg1velocity, "number", 0.0)
      .attr("bg1 velocity Defaut", &Self::_bg1velocityDefaut, "number", 0.0)
      .attr("Event Timer", &Self::_EventTimer, "number", 2.0)
      .attr("Random Event", &Self::_RandomEvent, "number", 0.0)
      .attr("Extra Events", &Self::_ExtraEvents, "number", 0.0)
      .attr("Total Normal Events", &Self::_TotalNormalEvents, "number", 9.0)
      .attr("Stock Event Number", &Self::_StockEventNumber, "number", 0.0)
      .attr("Explosion flash", &Self::_Explosionflash, "boolean", false)
      .attr("Stock A Number", &Self::_StockANumber, "number", 0.0)
      .attr("Storm X", &Self::_StormX, "number", 0.0)
      .attr("Storm Y", &Self::_StormY, "number", 0.0)
      .attr("Blink HULL", &Self::_BlinkHULL, "boolean", false)
      .attr("Blink EMP", &Self::_BlinkEMP, "boolean", false)
      .attr("Font HULL", &Self::_FontHULL, "font")
      .attr("Font EMP", &Self::_FontEMP, "font")
      .attr("Blink Bank", &Self::_BlinkBank, "boolean", false)
      .attr("Font Bank", &Self::_FontBank, "font")
      .attr("Event Question X", &Self::_EventQuestionX, "number", 122.0)
      .attr("Event Question Y", &Self::_EventQuestionY, "number", 110.0)
      .attr("Event A01 X", &Self::_EventA01X, "number", 109.0)
      .attr("Event A0 Y", &Self::_EventA0Y, "number", 176.0)
      .attr("Event A1 Y", &Self::_EventA1Y, "number", 194.0)
      .attr("Not Reputation X", &Self::_NotReputationX, "number", 334.0)
      .attr("Not Reputation Y", &Self::_NotReputationY, "number", 10.0)
      .attr("Not Scrap X", &Self::_NotScrapX, "number", 116.0)
      .attr("Not Scrap Y", &Self::_NotScrapY, "number", 312.0)
      .attr("Not HULL X", &Self::_NotHULLX, "number", 332.0)
      .attr("Not HULL Y", &Self::_NotHULLY, "number", 312.0)
      .attr("NOT HULL", &Self::_NOTHULL, "actortype", st::HullNoticeLabel)
      .attr("NOT REPUTATION", &Self::_NOTREPUTATION, "actortype", st::NoticeLabel)
      .attr("NOT SCRAP", &Self::_NOTSCRAP, "actortype", st::ScrapNoticeLabel)
      .attr("Manual Created", &Self::_ManualCreated, "boolean", false)
      .attr("Event Message 1", &Self::_EventMessage1, "text", "")
      .attr("Event Message 2", &Self::_EventMessage2, "text", "")
      .attr("Event Message 3", &Self::_EventMessage3, "text", "")
      .attr("Event Message 4", &Self::_EventMessage4, "text", "")
      .attr("Display Scrap", &Self::_DisplayScrap, "number", 0.0)
      .attr("Display Scrap Bank", &Self::_DisplayScrapBank, "number", 0.0)
      .attr("Display Reputation", &Self::_DisplayReputation, "number", 0.0)
      .event("save", &Self::_customEvent_save)
      .event("AmbientType", &Self::_customEvent_AmbientType)
      .event("ApplyShaders", &Self::_customEvent_ApplyShaders)
      .event("LowBloom", &Self::_customEvent_LowBloom)
      .event("HiBloom", &Self::_customEvent_HiBloom)
      .event("StormCloudOut", &Self::_customEvent_StormCloudOut)
      .event("RankPrice", &Self::_customEvent_RankPrice)
      .event("BossMove", &Self::_customEvent_BossMove)
      .event("AccessoriesWeapom_names", &Self::_customEvent_AccessoriesWeapom_names)
      .event("Passive_Accessories", &Self::_customEvent_Passive_Accessories)
      .event("CreateManual", &Self::_customEvent_CreateManual)
      .event("CloseManual", &Self::_customEvent_CloseManual)
      .event("CreateAmbient", &Self::_customEvent_CreateAmbient)
      .event("storm_ambient", &Self::_customEvent_storm_ambient)
      .event("RandomColor", &Self::_customEvent_RandomColor)
      .event("SetEvent", &Self::_customEvent_SetEvent)
      .event("CloseEvent", &Self::_customEvent_CloseEvent)
      .event("CreateEventBox", &Self::_customEvent_CreateEventBox)
      .event("intro_event", &Self::_customEvent_intro_event)
      .event("intro_A_zero", &Self::_customEvent_intro_A_zero)
      .event("intro_event_bets", &Self::_customEvent_intro_event_bets)
      .event("introBets_A", &Self::_customEvent_introBets_A)
      .event("bet_creator", &Self::_customEvent_bet_creator)
      .event("SOS_Event", &Self::_customEvent_SOS_Event)
      .event("SOS_A_zero", &Self::_customEvent_SOS_A_zero)
      .event("SOS_A_one", &Self::_customEvent_SOS_A_one)
      .event("unsignal_Event", &Self::_customEvent_unsignal_Event)
      .event("unsignal_A_zero", &Self::_customEvent_unsignal_A_zero)
      .event("unsignal_A_one", &Self::_customEvent_unsignal_A_one)
      .event("shop_Event", &Self::_customEvent_shop_Event)
      .event("shop_A_zero", &Self::_customEvent_shop_A_zero)
      .event("Eject_Event", &Self::_customEvent_Eject_Event)
      .event("eject_A_zero", &Self::_customEvent_eject_A_zero)
      .event("eject_A_one", &Self::_customEvent_eject_A_one)
      .event("GetOut_Ship", &Self::_customEvent_GetOut_Ship)
      .event("CleanShip", &Self::_customEvent_CleanShip);
}

}  // namespace scripts
