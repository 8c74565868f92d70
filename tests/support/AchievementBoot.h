#pragma once
// The game booted headless for the achievements: the story boot's scratch saves and recording Steam kit, on the
// training's end scene (a scene that carries the unlock behaviour and does little else).
#include <algorithm>
#include <string>
#include <vector>

#include "StoryBoot.h"
#include "orlinth/behavior/ScriptScenes.h"
#include "scripts/achievements/AchievementIds.h"
#include "scripts/achievements/Design_536_536_achievements.h"

struct AchievementBoot : StoryBoot {
  static constexpr int CarryingScene = 13;
  void SetUp() override {
    StoryBoot::SetUp();
    steam->running = false;
  }
  // Enters the carrying scene with its own unlock already held, so that only the test's unlocks show.
  void enterCarrying() {
    set({{"ach_basic_training", true}});
    enter(CarryingScene);
  }
  static void shout(const std::string& id) { orlinth::Script::shoutToScene("_customEvent_" + id); }
  std::vector<orlinth::ActorPtr> icons() const { return actorsOf(scripts::achievements::AchievementRow); }
  static bool flag(const std::string& id) {
    for (const scripts::ga::Flag& f : scripts::achievements::Flags)
      if (f.name() == id) return scripts::Design_536_536_achievements::isUnlocked(f);
    ADD_FAILURE() << id << " is no achievement";
    return false;
  }
};
