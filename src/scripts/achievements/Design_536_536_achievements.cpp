/*
 * Turns unlock events into saved flags, pop-ups and Steam reports. Each event goes through unlock,
 * which does the one-time work if the flag is not yet set and then asks for a save; scheduleSave
 * gathers close unlocks into one write by saveUnlocks. The final award is checked twice after the
 * scene starts, first by counting the set flags and then by the stored unlock count. The
 * destructor writes whatever is still waiting.
 */
#include "scripts/achievements/Design_536_536_achievements.h"

#include <cmath>

#include "orlinth/behavior/ScriptActors.h"
#include "orlinth/models/Actor.h"
#include "platform/steam/SteamWrap.h"
#include "runtime/Function.h"
#include "runtime/Trace.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using platform::steam::SteamWrap;
using Self = Design_536_536_achievements;
namespace ach = achievements;

Self::~Design_536_536_achievements() {
  // The scene ended before the save's delay: the unlocks are written now.
  if (savePending_) saveUnlocks();
}

void Self::init() {
  // unlock returns at once while this is false, so events that arrive before init have no effect.
  put(_achactive, "_achactive", true);
  ga::set(ga::AchMultEnemiesExplosionNum, 0);
  ga::set(ga::AchHoldFingerBool, true);
  ga::copy(ga::AchMovementCombosCturn, ga::TurnsLeft);
  ga::set(ga::AchShoppingTimeBool, false);
  Script::runLater(1000, whileAlive(this, [this] {
                     _customEvent_legend_jumper_check();
                     Script::runLater(100, whileAlive(this, [this] {
                                        // A second route to the award, through the stored count
                                        // instead of the flags. If the first check has already
                                        // granted it, unlock finds its flag set and neither shows
                                        // nor saves it again.
                                        if (ga::isNumber(ach::UnlockCount) && ga::number(ach::UnlockCount) >= 50)
                                          _customEvent_ach_legend_jumper();
                                      }));
                   }));
}

bool Self::isUnlocked(const ga::Flag& flag) {
  const rt::Value v = ga::get(flag);  // read as a number: a save may hold its count
  if (v.isNull()) return false;
  const double n = Script::asNumber(v);
  // The fraction is cut off first, so 0.5 reads as locked and 1 or 3 as unlocked; a value that is
  // not a finite number reads as locked.
  return std::isfinite(n) && std::trunc(n) != 0;
}

void Self::unlock(const ga::Flag& flag, bool counted) {
  if (!_achactive) return;
  const std::string name(flag.name());
  if (!isUnlocked(flag)) {
    if (!SteamWrap::isSteamRunning()) {
      Script::createRecycledActor(Script::getActorType(ach::AchievementRow), _achiconX, _achiconY, Script::FRONT);
      // The new icon learns its achievement from this value, which it reads 10 ms after its own
      // init.
      if (auto icon = Script::getLastCreatedActor()) icon->setActorValue("type", rt::Value(name));
    }
    ga::set(flag, true);
    if (counted) ga::add(ach::UnlockCount, 1);
    scheduleSave();
  }
  // Outside the block above, so an achievement whose flag is already set is still reported when
  // its event comes again with Steam running.
  if (SteamWrap::isSteamRunning()) SteamWrap::setAchievement(name);
}

void Self::scheduleSave() {
  // The delay runs from the first unlock of a group and later ones join it: unlocks at 0, 100 and
  // 200 ms are written together at 250.
  if (savePending_) return;
  savePending_ = true;
  Script::runLater(SaveDelayMs, whileAlive(this, [this] {
                     // Lowered before the write, so the next unlock can start a new delay and the
                     // destructor does not write the same group again.
                     savePending_ = false;
                     saveUnlocks();
                   }));
}

void Self::saveUnlocks() {
  if (!ga::all()) return;  // no game runs
  auto unlocks = rt::newMap();
  for (const ga::Flag& flag : ach::Flags) {
    const rt::Value v = ga::get(flag);
    // Attributes without a value are left out, so no null is written over what the slot holds.
    if (!v.isNull()) unlocks->set(rt::Value(flag.name()), v);
  }
  const rt::Value count = ga::get(ach::UnlockCount);
  if (!count.isNull()) unlocks->set(rt::Value(ach::UnlockCount.name()), count);
  Script::saveAttributes("mySave", unlocks, rt::Value(rt::fn([](bool ok) {
                           if (!ok) rt::trace("mySave: the achievements could not be saved");
                         })));
}

void Self::_customEvent_legend_jumper_check() {
  put(_legendjumpercheck, "_legendjumpercheck", 0.0);
  // Covers the ordinary achievements and leaves out the award itself, whose flag must not count
  // towards its own condition.
  for (std::size_t i = 0; i < ach::OrdinaryCount; ++i)
    if (isUnlocked(ach::Flags[i])) put(_legendjumpercheck, "_legendjumpercheck", _legendjumpercheck + 1);
  if (_legendjumpercheck >= 50) _customEvent_ach_legend_jumper();
}

// The id serves both as the event's name and, as text, as the name of the flag, so the two must be
// spelled alike.
#define FD_DEFINE_UNLOCK(id) \
  void Self::_customEvent_##id() { unlock(ga::declaredAs<ga::Flag>(#id), true); }
FD_ORDINARY_ACHIEVEMENTS(FD_DEFINE_UNLOCK)
#undef FD_DEFINE_UNLOCK

void Self::_customEvent_ach_legend_jumper() { unlock(ach::Flags.back(), false); }

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("ach active", &Self::_achactive, "boolean", false)
      .attrAs("ach_icon_X", "_achiconX", &Self::_achiconX, "number", 6.0)
      .attrAs("ach_icon_Y", "_achiconY", &Self::_achiconY, "number", 6.0)
      .attrAs("legend_jumper_check", "_legendjumpercheck", &Self::_legendjumpercheck, "number", 0.0);
}

}  // namespace scripts
