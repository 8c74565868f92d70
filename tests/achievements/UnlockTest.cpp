// The unlock events: flags, the count, pop-ups, Steam, the award for all 50 and the save of an unlock.
#include "../support/AchievementBoot.h"

#include "runtime/Registry.h"
#include "scripts/achievements/AchievementTable.h"
#include "scripts/achievements/Design_538_538_achiconscode.h"

namespace ach = scripts::achievements;
using scripts::Design_536_536_achievements;
using scripts::Design_538_538_achiconscode;

namespace {
struct Unlock : AchievementBoot {};

// A class the registry does not know gives an empty list, so the caller fails on each missing
// event by name instead of reading through a null pointer.
std::vector<std::string> methodsOf(const std::string& className) {
  std::vector<std::string> out;
  if (const rt::ClassInfo* info = rt::Registry::instance().find(className))
    for (const rt::Name& n : info->methodNames()) out.push_back(n.str());
  return out;
}
}  // namespace

// Every id has its event, its table row, its picture, and its unlock sets its flag and reaches Steam.
TEST_F(Unlock, EveryIdHasItsEventRowPictureFlagAndSteamId) {
  // Steam is on so that each unlock leaves a trace in the recorded list, which is compared below.
  steam->running = true;
  enterCarrying();
  run(50);
  const auto methods = methodsOf(Design_536_536_achievements::CLASS_NAME);
  // One spare row actor is enough to check the pictures: each is an animation of this actor type,
  // named by the achievement's id.
  auto probe = orlinth::Script::createRecycledActor(orlinth::Script::getActorType(ach::AchievementRow), 0, 0,
                                                    orlinth::Script::FRONT);
  ASSERT_TRUE(probe);
  EXPECT_TRUE(probe->animationMap.count("ach_unachieved"));
  for (std::string_view idv : ach::Ids) {
    const std::string id(idv);
    SCOPED_TRACE(id);
    EXPECT_NE(std::find(methods.begin(), methods.end(), "_customEvent_" + id), methods.end()) << "no unlock event";
    EXPECT_TRUE(ach::find(id)) << "no table row";
    EXPECT_TRUE(probe->animationMap.count(id)) << "no picture";
    // The training achievement is already held at this point, so it cannot be checked for a clear
    // flag. Its event must still reach Steam.
    if (id != "ach_basic_training") {
      EXPECT_FALSE(flag(id));
    }
    // Emptied before each unlock, so the comparison demands exactly one report carrying this id.
    steam->achievements.clear();
    shout(id);
    EXPECT_TRUE(flag(id)) << "no flag";
    EXPECT_EQ(steam->achievements, std::vector<std::string>{id}) << "no Steam id";
  }
  EXPECT_EQ(ach::table().size(), ach::Ids.size());
  // 51 ids less the award, which does not count itself, and less the training, which was held
  // before, give 49.
  EXPECT_EQ(attr(std::string(ach::UnlockCount.name())).toInt(), 49) << "the award is not counted, the training's flag was held";
}

TEST_F(Unlock, FirstUnlockWithoutSteamShowsAPopUpAndCounts) {
  set({{std::string(ach::UnlockCount.name()), rt::Value()}});
  enterCarrying();
  run(50);
  // Steam is not running here, so the unlock must show itself on the screen and report nothing.
  shout("ach_thinker");
  auto shown = icons();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getX(), 6);
  EXPECT_EQ(shown[0]->getY(), 6);
  EXPECT_EQ(shown[0]->getActorValue("type").toString(), "ach_thinker");
  EXPECT_TRUE(flag("ach_thinker"));
  EXPECT_EQ(attr(std::string(ach::UnlockCount.name())).toInt(), 1) << "an unset count starts at 0";
  EXPECT_TRUE(steam->achievements.empty());
  // The flag is already set, so the second call must neither add a pop-up nor raise the count.
  shout("ach_thinker");
  EXPECT_EQ(icons().size(), 1u) << "a repeated unlock shows nothing";
  EXPECT_EQ(attr(std::string(ach::UnlockCount.name())).toInt(), 1);
  // The pop-up: its sound, then its texts in upper case and its picture once the flag is read.
  EXPECT_EQ(playing(29), ach::AchievementSound);
  run(100);
  EXPECT_EQ(shown[0]->currAnimationName, "ach_thinker");
  // Together with the 100 ms above this makes 6900 ms, just short of the 7 s life. The next 200 ms
  // pass the end at 7100.
  run(6800);
  EXPECT_EQ(icons().size(), 1u) << "a lone pop-up lives 7 s";
  run(200);
  EXPECT_TRUE(icons().empty());
}

TEST_F(Unlock, WithSteamRunningEveryUnlockIsReportedAndNoPopUpShows) {
  steam->running = true;
  set({{std::string(ach::UnlockCount.name()), 3}});
  enterCarrying();
  run(50);
  // Cleared after the scene has started, so that only the two unlocks below are compared.
  steam->achievements.clear();
  shout("ach_trap");
  // The repeat is reported to Steam again but not counted again: the count goes from 3 to 4, not
  // to 5.
  shout("ach_trap");
  EXPECT_EQ(steam->achievements, (std::vector<std::string>{"ach_trap", "ach_trap"}));
  EXPECT_TRUE(icons().empty());
  EXPECT_EQ(attr(std::string(ach::UnlockCount.name())).toInt(), 4);
}

// Three unlocks in one step: three pop-ups, each one icon height below the last, living 7, 9 and 11 s.
TEST_F(Unlock, ThreeQuickUnlocksStackThreePopUps) {
  enterCarrying();
  run(50);
  for (const char* id : {"ach_trap", "ach_staff", "ach_dagger"}) shout(id);
  auto shown = icons();
  ASSERT_EQ(shown.size(), 3u);
  // Sorted from top to bottom, since the order in which icons() returns the pop-ups is not relied
  // on.
  std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a->getY() < b->getY(); });
  const double h = shown[0]->getHeight();
  EXPECT_EQ(shown[0]->getY(), 6);
  EXPECT_EQ(shown[1]->getY(), 6 + h);
  EXPECT_EQ(shown[2]->getY(), 6 + 2 * h);
  // The pointers in shown outlive the pop-ups, so a finished one is known by being dead or
  // recycled, not by having left the list.
  const auto alive = [&] {
    int n = 0;
    for (auto& a : shown) n += a->isAlive() && !a->recycled;
    return n;
  };
  // The checks fall 50 ms after each life ends: at 7050, 9050 and 11050 ms.
  run(7050);
  EXPECT_EQ(alive(), 2);
  run(2000);
  EXPECT_EQ(alive(), 1);
  run(2000);
  EXPECT_EQ(alive(), 0);
}

// Two separate paths give the award: the ordinary flags, looked at about 1000 ms after the start,
// and the count, about 100 ms later. The low count of 10 in the first case shows that the flags
// suffice alone. The last case stays one short on both paths.
TEST_F(Unlock, TheAwardComesFromTheFlagsOrTheCountAtTheSceneStart) {
  struct Case {
    const char* name;
    int flags;     // ordinary flags set
    double count;  // the unlock count
    double at;     // ms after the start the award appears (0: never)
  } cases[] = {
      {"all 50 flags, a low count", 50, 10, 1000},
      {"49 flags, a count of 50", 49, 50, 1100},
      {"49 flags, a count of 49", 49, 49, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Writes every ordinary flag, true or false, so nothing is carried over from the case before.
    // With 49 flags only the last ordinary id stays clear.
    for (std::size_t i = 0; i < ach::OrdinaryCount; ++i)
      set({{std::string(ach::Ids[i]), static_cast<int>(i) < c.flags}});
    set({{std::string(ach::UnlockCount.name()), c.count}, {"ach_legend_jumper", false}, {"ach_basic_training", true}});
    enter(AchievementBoot::CarryingScene);
    double seen = 0;
    // The callback keeps the first time at which the flag is seen, and 0 means it was not. The
    // 1300 ms reach past the later of the two checks.
    run(1300, [&] {
      if (!seen && flag("ach_legend_jumper")) seen = now;
    });
    if (c.at == 0) {
      EXPECT_EQ(seen, 0);
    } else {
      EXPECT_NEAR(seen, c.at, 30) << "counted from the scene's load";
      EXPECT_EQ(attr(std::string(ach::UnlockCount.name())).toFloat(), c.count) << "the award is not counted";
    }
  }
}

TEST_F(Unlock, EachSceneStartResetsTheWorkingValues) {
  set({{"ach_mult_enemies_explosion_num", 5}, {"ach_hold_finger_bool", false}, {"Turns Left", 4},
       {"ach_shopping_time_bool", true}});
  enterCarrying();
  // Each value was set to something else before entry, so a start that left them alone would fail
  // here. The turn value is not cleared but taken from "Turns Left", which is 4.
  EXPECT_EQ(attr("ach_mult_enemies_explosion_num").toInt(), 0);
  EXPECT_TRUE(attr("ach_hold_finger_bool").toBool());
  EXPECT_EQ(attr("ach_movement_combos_cturn").toInt(), 4);
  EXPECT_FALSE(attr("ach_shopping_time_bool").toBool());
}

// An unlock is written to the save on its own a moment later, the rest of the save untouched; a scene left before
// that moment writes it as it goes.
TEST_F(Unlock, AnUnlockIsSavedOnItsOwn) {
  for (bool leaveAtOnce : {false, true}) {
    SCOPED_TRACE(leaveAtOnce ? "left at once" : "staying");
    // The save holds 10 for "Scrap" while the running game holds 999. A write of the whole game
    // state would therefore show as 999 below.
    writeSave({{"Pilot NAME", "Ana"}, {"Scrap", 10}, {"ach_kool_code", false}});
    set({{"Scrap", 999}, {"ach_kool_code", false}});
    enterCarrying();
    run(50);
    shout("ach_kool_code");
    if (leaveAtOnce) {
      // No time passes between the unlock and the change of scene, so the delayed write has had no
      // chance to run by itself.
      ASSERT_TRUE(switchTo(14));
    } else {
      // The extra 20 ms carry the run past the moment the delayed write falls due.
      run(Design_536_536_achievements::SaveDelayMs + 20);
    }
    auto saved = readSave();
    EXPECT_TRUE(saved->get(rt::Value("ach_kool_code")).toBool());
    EXPECT_EQ(saved->get(rt::Value("Pilot NAME")).toString(), "Ana");
    EXPECT_EQ(saved->get(rt::Value("Scrap")).toInt(), 10) << "only the achievements are written";
    // The count must be saved along with the flag, or the two would disagree after loading.
    EXPECT_EQ(saved->get(rt::Value(ach::UnlockCount.name())).toFloat(), attr(std::string(ach::UnlockCount.name())).toFloat());
  }
}
