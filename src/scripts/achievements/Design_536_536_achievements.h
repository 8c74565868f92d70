#pragma once
// "achievements": the scene behaviour that every unlock is shouted to. It holds the 51 unlock events: each sets
// its achievement's flag once, counts it, shows its pop-up while Steam is not running and reports it to Steam
// while it runs; it grants the award for all 50 shortly after the scene starts, and writes the unlocks to the save
// on their own, a moment after the last one.
#include <string>
#include <string_view>

#include "orlinth/behavior/ScriptClass.h"
#include "scripts/achievements/AchievementIds.h"
#include "scripts/GameAttributes.h"

namespace scripts {

class Design_536_536_achievements : public orlinth::SceneScriptOf<Design_536_536_achievements> {
public:
  static constexpr const char* NAME = "achievements";
  static constexpr int BEHAVIOR_ID = 10536;
  // How long after the last unlock its save is written (ms).
  static constexpr double SaveDelayMs = 250;

  bool _achactive = false;
  double _achiconX = 6, _achiconY = 6;
  double _legendjumpercheck = 0;

  ~Design_536_536_achievements() override;
  void init() override;

  ORLINTH_EVENT(legend_jumper_check);
#define FD_DECLARE_UNLOCK(id) ORLINTH_EVENT(id);
  FD_ORDINARY_ACHIEVEMENTS(FD_DECLARE_UNLOCK)
#undef FD_DECLARE_UNLOCK
  ORLINTH_EVENT(ach_legend_jumper);

  // The flag of an achievement reads as set: a value whose integer reading is not 0.
  static bool isUnlocked(const ga::Flag& flag);
  // Writes the achievement flags and the unlock count into the slot "mySave", leaving its other keys as they are.
  static void saveUnlocks();

private:
  // The unlock of one achievement; `counted` raises the unlock count at its first unlock.
  void unlock(const ga::Flag& flag, bool counted);
  void scheduleSave();
  bool savePending_ = false;
};

}  // namespace scripts
