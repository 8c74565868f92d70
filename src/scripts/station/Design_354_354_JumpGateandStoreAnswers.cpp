// "JumpGate and Store", its first answers: the distress signal's outcomes and the black market's purchases, with
// the change signs they show.
#include <algorithm>
#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/station/Design_354_354_JumpGateandStore.h"
#include "scripts/station/StationIds.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_354_354_JumpGateandStore;
namespace st = station;

namespace {

void play(int sound, int channel) { Script::playSoundOnChannel(Script::getSound(sound), channel); }
void deny() { play(st::DeniedSound, 6); }

// The attribute holds a number of at least the amount: an unset or non-number scrap or cargo never pays.
bool holds(const ga::Number& name, double amount) { return ga::isNumber(name) && ga::number(name) >= amount; }

// Adds n to a cargo count, never above 9.
void addCargo(const ga::Number& name, double n) {
  // Comparing with 9 - n tests the sum before adding. With n = 3, a count of 6 becomes 9, while a
  // count of 7 fails the test and is set to 9 instead of 10.
  if (ga::number(name) <= 9 - n) ga::add(name, n);
  else ga::set(name, 9);
}

}  // namespace

// The sign is created at the read-out's own height and slides sideways to its rest. Reputation and
// hull signs start at x 285 and move right to 334 and 332 by default, while a scrap sign starts at
// 240 and moves left to 116. Only the sprite is handled here, so the caller changes the attribute
// itself.
void Self::sign(int type, Readout readout, double seconds) {
  double x0 = 285, x = _NotReputationX, y = _NotReputationY;
  if (readout == Readout::Scrap) x0 = 240, x = _NotScrapX, y = _NotScrapY;
  else if (readout == Readout::Hull) x = _NotHULLX, y = _NotHULLY;
  if (ActorPtr s = createOnLayer(type, x0, y, "interface_2")) s->moveTo(x, y, seconds, platform::tween::Expo::easeOut);
}

// ---- distress signal ----

void Self::_customEvent_SOS_A_zero() {
  // The event name stays set for a moment after a close, so without this guard a second press
  // would pay out the same event again.
  if (answered()) return;
  const std::string name = ga::text(ga::EventName);
  const auto reputation = [this](double n, double seconds) {
    ga::add(ga::Reputation, n);
    sign(st::ReputationSign, Readout::Reputation, seconds);
  };
  const auto scrapGain = [this](double n) {
    ga::add(ga::Scrap, n);
    play(st::ScrapSound, 6);
    sign(st::ScrapSign, Readout::Scrap, 0.7);
  };
  if (name == "nothing_shows" || name == "repeats_message") {
    _customEvent_CloseEvent();
  } else if (name == "fake_beacon") {
    ga::add(ga::Reputation, 300);
    // This reward is rolled when the answer is given, 16 to 20 scrap, unlike the trade and repair
    // events, whose number is rolled before their text is shown.
    put(_StockEventNumber, "_StockEventNumber", static_cast<double>(Script::randomInt(16, 20)));
    ga::add(ga::Scrap, _StockEventNumber);
    sign(st::ReputationSign, Readout::Reputation, 0.5);
    play(st::ScrapSound, 6);
    sign(st::ScrapSign, Readout::Scrap, 0.7);
    _customEvent_CloseEvent();
  } else if (name == "strangely_conserved") {
    play(st::HullAlarmSound, 6);
    // The blast costs one hull point before the outcome is decided. Hull 1 drops to 0 and the
    // pilot still collects the reward; hull 0 drops to -1 and takes the death branch below.
    ga::add(ga::ShipHull, -1);
    sign(st::LossSign, Readout::Hull, 0.7);
    Script::startShakingScreen(0.011, ga::isNumber(ga::Time) ? ga::number(ga::Time) : 0.5);
    play(st::TrapBlastSound, 15);
    // The flag makes drawHud fill the screen with white, and the task clears it 210 ms later.
    put(_Explosionflash, "_Explosionflash", true);
    Script::runLater(210, task(this, [](Self* s) {
                       s->put(s->_Explosionflash, "_Explosionflash", false);
                       Script::shoutToScene("_customEvent_ach_trap");
                     }));
    if (ga::number(ga::ShipHull) <= -1) {
      // The ending is recorded before the dialog closes and the scene changes. The return keeps a
      // dead pilot from receiving the reward below, and the 300 ms wait lets the box's closing
      // steps, about 110 ms in all, run first.
      ga::set(ga::EndingType, "death_strangely_conserved");
      _customEvent_CloseEvent();
      Script::runLater(300, task(this, [](Self* s) { s->trapDeath(); }));
      return;
    }
    // One roll pays both reputation and scrap, so 200 gives 200 of each.
    put(_StockEventNumber, "_StockEventNumber", static_cast<double>(Script::randomInt(111, 333)));
    reputation(_StockEventNumber, 0.5);
    scrapGain(_StockEventNumber);
    _customEvent_CloseEvent();
  } else if (name == "malfunction_ship") {
    // sosText rolled this number from 3 to 9 before showing the text. A roll of 5 costs 40 scrap
    // and earns 500 reputation.
    const double price = 8 * _StockEventNumber;
    // A refusal returns without closing, so the dialog stays open and the player can still take
    // the other answer.
    if (!holds(ga::Scrap, price)) return deny();
    ga::add(ga::Scrap, -price);
    play(st::ScrapSound, 6);
    sign(st::ScrapSign, Readout::Scrap, 0.7);
    reputation(100 * _StockEventNumber, 0.5);
    _customEvent_CloseEvent();
  } else if (name == "dagger" || name == "staff" || name == "knight") {
    ga::set(name == "dagger" ? ga::UnlockedDagger : name == "staff" ? ga::UnlockedStaff : ga::UnlockedKnight, true);
    reputation(name == "knight" ? 500 : 300, 0.5);
    Script::shoutToScene(name == "dagger"  ? "_customEvent_ach_dagger"
                         : name == "staff" ? "_customEvent_ach_staff"
                                           : "_customEvent_ach_knight");
    // The flag for this plan was set above, so finding the last of the three reports the full
    // fleet at once.
    if (ga::isTrue(ga::UnlockedDagger) && ga::isTrue(ga::UnlockedStaff) && ga::isTrue(ga::UnlockedKnight))
      Script::shoutToScene("_customEvent_ach_full_fleet");
    _customEvent_CloseEvent();
  } else if (name == "missile_scrap" || name == "scrap_missile" || name == "mine_scrap" || name == "scrap_mine") {
    // The lot is 1 to 3 pieces at 25 scrap each, the same rate in both directions: three missiles
    // cost 75 scrap or bring in 75.
    const double n = _StockEventNumber, price = 25 * n;
    const bool missiles = name == "missile_scrap" || name == "scrap_missile";
    const ga::Number cargo = missiles ? ga::MissilesInCargo : ga::MinesInCargo;
    const bool buying = name == "missile_scrap" || name == "mine_scrap";
    // The side that gives something up is checked before anything moves: scrap when buying, cargo
    // when selling. A failed check therefore changes no attribute.
    if (buying ? !holds(ga::Scrap, price) : !holds(cargo, n)) return deny();
    play(st::BuySound, 6);
    if (buying) {
      ga::add(ga::Scrap, -price);
      sign(st::ScrapPaidSign, Readout::Scrap, 0.7);
      addCargo(cargo, n);
    } else {
      ga::add(cargo, -n);
      ga::add(ga::Scrap, price);
      sign(missiles ? st::ScrapSign : st::ScrapPaidSign, Readout::Scrap, 0.7);
    }
    ga::set(ga::BossMovePlus, 1);
    _customEvent_CloseEvent();
  } else if (name == "ejected_ship") {
    reputation(100, 0.5);
    ga::set(ga::BossMovePlus, 1);
    _customEvent_CloseEvent();
  } else if (name == "start_engine") {
    ga::add(ga::ShipEnergy, -1);
    sign(st::LossSign, Readout::Hull, 0.7);
    // The number is 1 to 3 here, so scrap and reputation each rise by 105, 210 or 315 for one
    // point of energy.
    scrapGain(105 * _StockEventNumber);
    reputation(105 * _StockEventNumber, 0.7);
    ga::set(ga::BossMovePlus, 0);
    _customEvent_CloseEvent();
  }
}

// Reached from the trap when the hull has fallen to -1 or lower. A second flash and a longer shake
// cover the start of the fade to the death scene; the ending type was already set by the caller.
void Self::trapDeath() {
  put(_Explosionflash, "_Explosionflash", true);
  Script::runLater(230, task(this, [](Self* s) { s->put(s->_Explosionflash, "_Explosionflash", false); }));
  play(st::ShipExplosionSound, 16);
  Script::startShakingScreen(0.02, 1.5);
  switchSceneWithFades(st::DiedScene, 2, 0x000000, 1, 0x000000);
}

// ---- unidentified signal ----

void Self::_customEvent_unsignal_A_zero() {
  if (answered()) return;
  const std::string name = ga::text(ga::EventName);
  // unsignalText rolled this number before building the text, so the amount charged is the one
  // passed to the dialog.
  const double price = _StockEventNumber;
  // Reputation stops at 0: with 50 left, a cost of 80 leaves 0 and shows no loss sign, while a
  // cost of 30 leaves 20 and shows one.
  const auto reputationCost = [this](double cost) {
    if (ga::number(ga::Reputation) >= cost) {
      ga::add(ga::Reputation, -cost);
      sign(st::LossSign, Readout::Reputation, 0.7);
    } else {
      ga::set(ga::Reputation, 0);
    }
  };
  // Adds a points but never passes ShipHullMAX. With hull 2 of 4, a repair of 2 is added as it
  // stands, and a repair of 3 sets the hull to the maximum and shows the full-hull sign instead.
  const auto repair = [this](double a) {
    if (ga::number(ga::ShipHull) <= ga::number(ga::ShipHullMAX) - a) {
      ga::add(ga::ShipHull, a);
      sign(st::ReputationSign, Readout::Hull, 0.7);
    } else {
      ga::copy(ga::ShipHull, ga::ShipHullMAX);
      sign(st::HullFullSign, Readout::Hull, 0.7);
    }
  };
  // At least one whole point must be missing, and both values must be numbers, so an unset hull
  // counts as not repairable.
  const auto damaged = [] {
    return ga::isNumber(ga::ShipHull) && ga::isNumber(ga::ShipHullMAX) &&
           ga::number(ga::ShipHull) <= ga::number(ga::ShipHullMAX) - 1;
  };
  if (name == "nothing_shows") {
    _customEvent_CloseEvent();
  } else if (name == "try_fix") {
    if (!damaged() || !holds(ga::Scrap, price)) return deny();
    ga::add(ga::Scrap, -price);
    Script::shoutToScene("_customEvent_ach_fix_at_blackmarket");
    sign(st::ScrapPaidSign, Readout::Scrap, 0.7);
    // The gamble runs from 0 to the maximum hull, and the scrap is already spent by now. A roll of
    // 0 closes the dialog with nothing repaired.
    put(_StockANumber, "_StockANumber",
        static_cast<double>(Script::randomInt(0, std::trunc(std::max(0.0, ga::number(ga::ShipHullMAX))))));
    if (_StockANumber == 0) return _customEvent_CloseEvent();
    play(st::EquipSound, 6);
    repair(_StockANumber);
    _customEvent_CloseEvent();
  } else if (name == "lowprice_fix") {
    if (!damaged() || !holds(ga::Scrap, price)) return deny();
    ga::set(ga::BossMovePlus, 1);
    Script::shoutToScene("_customEvent_ach_fix_at_blackmarket");
    // The cheap repair also costs ten times its scrap price in reputation, so a price of 12 takes
    // 120. The dialog is left open, and another press buys another point while hull is missing and
    // scrap lasts.
    reputationCost(10 * price);
    play(st::EquipSound, 6);
    ga::add(ga::Scrap, -price);
    sign(st::ScrapPaidSign, Readout::Scrap, 0.7);
    put(_StockANumber, "_StockANumber", 1.0);
    repair(1);
  } else if (name == "cheap_missile" || name == "cheap_mine") {
    const ga::Number cargo = name == "cheap_missile" ? ga::MissilesInCargo : ga::MinesInCargo;
    // Nine pieces is a full hold, so the purchase is refused before any scrap or reputation is
    // taken. As with the cheap repair, the dialog stays open for further purchases.
    if (ga::number(cargo) > 8 || !holds(ga::Scrap, price)) return deny();
    ga::set(ga::BossMovePlus, 1);
    reputationCost(5 * price);
    play(st::BuySound, 6);
    ga::add(ga::Scrap, -price);
    put(_StockANumber, "_StockANumber", 1.0);
    addCargo(cargo, 1);
  } else if (name == "reinforce_hull") {
    if (!holds(ga::Scrap, price)) return deny();
    Script::shoutToScene("_customEvent_ach_fix_at_blackmarket");
    put(_StockANumber, "_StockANumber", static_cast<double>(Script::randomInt(1, 3)));
    // The stronger the reinforcement, the higher BossMovePlus: 1 to 3 hull points set it to 2 to
    // 4.
    ga::set(ga::BossMovePlus, 1 + _StockANumber);
    play(st::EquipSound, 6);
    ga::add(ga::Scrap, -price);
    // These points are added without a comparison with ShipHullMAX, so an undamaged ship can end
    // above its maximum, unlike with the two repairs.
    ga::add(ga::ShipHull, _StockANumber);
    sign(st::ReputationSign, Readout::Hull, 0.7);
    _customEvent_CloseEvent();
  }
}

}  // namespace scripts
