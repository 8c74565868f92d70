/*
 * Rewards a won run and prepares its report. The row of ENDINGS that matches EndingType supplies
 * the reputation, scrap, texts and achievement, which playEnding applies. The order in init
 * matters: the reward and the count of defeated dragons come first, then the records, and the
 * delayed achievement checks read the finished totals. Achievements go out as scene events, most
 * of them through shoutLater. The save's callback sets _saved, which lets the prompt start
 * blinking.
 */
#include "scripts/story/SceneEvents_6.h"

#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "scripts/GameAttributes.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/story/ResultRecords.h"
#include "scripts/story/StoryIds.h"

namespace scripts {

using orlinth::Script;
using Self = SceneEvents_6;

// One row per ending, matched by its first text. That text also chooses the backdrop: playEnding
// tests whether it begins with "destroy", so a new row's name decides which one is shown.
const Self::Ending Self::ENDINGS[4] = {
    {"destroy", ga::DragonsKilled, false, 3000, 1500, "YOU DESTROYED THE DRAGON MOTHERSHIP!",
     "After taking many, many shots (both kinds), you see no option and choose to",
     "destroy this mothership by shooting directly at its head.", "_customEvent_ach_killed_dragon"},
    {"peace", ga::StoppedMotherships, false, 6000, 2000, "YOU STOPPED THE DRAGON MOTHERSHIP!",
     "Even while dodging bullets, you follow your drunken heart and shoot the batteries",
     "of the mothership, preventing the Dragons from fleeing while also sparing them.",
     "_customEvent_ach_not_killed_dragon"},
    {"destroy_eject", ga::DragonsKilled, true, 3000, 1500, "YOU DESTROYED THE DRAGON MOTHERSHIP",
     "After taking many, many shots (both kinds), you see no option and choose to destroy",
     "the mothership by leaving your Ship behind to self-destruct and blast its head off!",
     "_customEvent_ach_vandrelix_maneuver"},
    {"peace_eject", ga::StoppedMotherships, true, 9000, 3000, "YOU STOPPED THE DRAGON MOTHERSHIP",
     "Even while dodging bullets, you follow your drunken heart and incapacitate the",
     "mothership by leaving your Ship behind to self-destruct and destroy its battery!",
     "_customEvent_ach_vandrelix_maneuver"},
};

// The name is taken by value and copied into the callback, so it outlives the caller's string.
void Self::shoutLater(double ms, std::string achievement) {
  Script::runLater(ms, whileAlive(this, [achievement] { Script::shoutToScene(achievement); }));
}

void Self::init() {
  _customEvent_ApplyShaders();
  put(_transitionstartedlocal, "_transitionstartedlocal", false);
  ga::set(ga::Rank, 5);
  ga::set(ga::RankUp, false);
  shoutLater(1500, "_customEvent_ach_rank_five");
  ga::set(ga::DidEvent, false);
  ga::set(ga::JUSTFINISHED, true);
  unlockShip();
  // At most one row applies. An EndingType without a row brings no reward or texts, but the win is
  // still counted below.
  for (const Ending& e : ENDINGS)
    if (ga::textIs(ga::EndingType, e.type)) {
      playEnding(e);
      break;
    }
  // Counted before missionAchievements runs a second later, so its totals include this win.
  ga::add(ga::DragonsDefeated, 1);
  if (ga::textIs(ga::DificultyMODE, "hard")) {
    ga::add(ga::DragonsDefeatedOnHARD, 1);
    shoutLater(1000, "_customEvent_ach_finish_hard");
  }
  // Has to follow playEnding, so that the ending's bonus is in the filed and uploaded reputation:
  // 73000 with a bonus of 3000 goes in as 76000.
  fileRecords();
  Script::runLater(1000, whileAlive(this, [this] { missionAchievements(); }));
  Script::runLater(1300, whileAlive(this, [] {
                     if (ga::isTrue(ga::AchWithoutUpgradingBool)) Script::shoutToScene("_customEvent_ach_without_upgrading");
                   }));
  Script::runLater(_ShowTextTimer * 1000, whileAlive(this, [this] { showReport(); }));
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           if (!a.empty())
                             if (auto g = a[0].as<orlinth::G>()) draw(*g);
                         }));
  addMouseReleasedListener(whileEnabled(this, [this] { press(); }));
  addAnyKeyReleasedListener(whileEnabled(this, [this] { press(); }));
  // _blink stays false until the save has ended, as this timer is what turns it on. The slower
  // timer below clears it again every 2 s.
  Script::runPeriodically(200, whileEnabled(this, [this] {
                            if (_saved) put(_blink, "_blink", true);
                          }));
  Script::runPeriodically(2000, whileEnabled(this, [this] { put(_blink, "_blink", false); }));
}

// Gives one ship per win, the first in table order that is still locked. With the Dagger owned and
// the other two locked, this win unlocks the Staff. With all three owned the loop changes nothing.
void Self::unlockShip() {
  static constexpr struct {
    ga::Flag attribute;
    const char* shown;
    const char* achievement;
  } kShips[] = {{ga::UnlockedDagger, "THE DAGGER!", "_customEvent_ach_dagger"},
                {ga::UnlockedStaff, "THE STAFF!", "_customEvent_ach_staff"},
                {ga::UnlockedKnight, "THE KNIGHT!", "_customEvent_ach_knight"}};
  for (const auto& s : kShips)
    if (!ga::isTrue(s.attribute)) {
      ga::set(s.attribute, true);
      put(_UnlockedShip, "_UnlockedShip", true);
      put(_ShipUnlocked, "_ShipUnlocked", std::string(s.shown));
      shoutLater(1000, s.achievement);
      break;
    }
  // Tested after the loop, so the ship just unlocked counts towards the full fleet. The condition
  // also holds on later wins, when the event is shouted again.
  if (ga::isTrue(ga::UnlockedDagger) && ga::isTrue(ga::UnlockedStaff) && ga::isTrue(ga::UnlockedKnight))
    shoutLater(1000, "_customEvent_ach_full_fleet");
}

void Self::playEnding(const Ending& e) {
  ga::add(e.counter, 1);
  if (e.ejected) ga::set(ga::SHIPISDEAD, true);
  ga::add(ga::Reputation, e.reputation);
  // The prize is kept in the field as well as added to the bank, so the sheet still knows the
  // amount of this win.
  put(_ScrapPrize, "_ScrapPrize", e.prize);
  ga::add(ga::ScrapBank, _ScrapPrize);
  ga::set(ga::DeathText, e.headline);
  // Written just for the endings where the ship is given up; otherwise _DeathText2 keeps its
  // value.
  if (e.ejected) put(_DeathText2, "_DeathText2", std::string("USING YOUR OWN SHIP!"));
  put(_SubText, "_SubText", std::string(e.subText));
  put(_Subtext2, "_Subtext2", std::string(e.subText2));
  _customEvent_CreateAmbient();
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // test: "destroy" and "destroy_eject" pass, "peace" and "peace_eject" do not.
  const bool destroyed = std::string(e.type).rfind("destroy", 0) == 0;
  const bool withShip = !e.ejected;
  Script::runLater(10, whileAlive(this, [this, destroyed, withShip] {
                     createOnLayer(destroyed ? res::actor::EndingBackdropDestroyed : res::actor::EndingBackdropStopped,
                                   0, 0, "back");
                     // After an ejection the ship is gone, so its cut-scene is left out.
                     if (withShip) _customEvent_CreateCutsceneShips();
                   }));
  shoutLater(1200, e.achievement);
}

void Self::fileRecords() {
  records::raiseTopReputation();
  if (ga::textIs(ga::GameMODE, "bets")) {
    // A bet already marked as beaten counts as won without a comparison, and this run's reputation
    // becomes the new mark.
    if (ga::isTrue(ga::BEATEDBET)) {
      ga::copy(ga::BetCurrentTopRep, ga::Reputation);
      ga::add(ga::BetsWon, 1);
    } else if (ga::isNumber(ga::Reputation) && ga::isNumber(ga::BetCurrentTopRep) &&
               ga::number(ga::Reputation) > ga::number(ga::BetCurrentTopRep)) {
      // Reached when the reputation is strictly above the mark: against 80000, a run of 80000 wins
      // nothing and 80001 does. This is the branch that sets the flag and shouts the achievement.
      ga::copy(ga::BetCurrentTopRep, ga::Reputation);
      ga::set(ga::BEATEDBET, true);
      ga::add(ga::BetsWon, 1);
      shoutLater(1000, "_customEvent_ach_win_bets");
    }
  }
  // The total must be set first, as the next line files it under the pilot's name.
  ga::set(ga::GameTIMETotal, records::runTimeText());
  records::setEntry(ga::PilotTIMEMap, ga::get(ga::PilotNAME), ga::get(ga::GameTIMETotal));
  // padRow gets local copies of the dot supply and count; put then stores them and announces the
  // change.
  std::string supply = _DotSpace;
  double dots = 0;
  put(_SetRECORD, "_SetRECORD", records::padRow(records::namePart(false), records::runTimeText(), supply, dots));
  put(_NumberofDots, "_NumberofDots", dots);
  put(_DotSpace, "_DotSpace", supply);
  records::addRow(ga::PilotTIMEList, rt::Value(_SetRECORD));
  ga::copy(ga::GameClockLastM, ga::GameClockMin);
  ga::copy(ga::GameClockLastS, ga::GameClockSec);
  records::uploadByDifficulty("highest_reputation_", ga::number(ga::Reputation));
  // The time is sent in seconds: 14 min 30 s becomes 14 * 60 + 30 = 870.
  records::uploadByDifficulty("fastest_run_", ga::number(ga::GameClockMin) * 60 + ga::number(ga::GameClockSec));
}

void Self::missionAchievements() {
  if (!ga::textIs(ga::GameMODE, "original")) return;
  // The minutes are compared without the seconds, so a run of 16:59 still counts as fast and 17:00
  // does not. The reputation must also be above 75000.
  const bool fast = ga::isNumber(ga::GameClockMin) && ga::number(ga::GameClockMin) <= 16 && ga::isNumber(ga::Reputation) &&
                    ga::number(ga::Reputation) > 75000;
  if (ga::textIs(ga::DificultyMODE, "normal")) {
    if (fast) Script::shoutToScene("_customEvent_ach_defeat_min_normal");
  } else if (ga::textIs(ga::DificultyMODE, "hard") && fast) {
    // A fast win on hard earns the normal achievement along with the hard one.
    Script::shoutToScene("_customEvent_ach_defeat_min_normal");
    Script::shoutToScene("_customEvent_ach_defeat_min_hard");
  }
  // Independent of the difficulty: a New Game Plus run of up to 9:59 with more than 150000
  // reputation.
  if (ga::isTrue(ga::NewGamePlusBool) && ga::isNumber(ga::GameClockMin) && ga::number(ga::GameClockMin) <= 9 &&
      ga::isNumber(ga::Reputation) && ga::number(ga::Reputation) > 150000)
    Script::shoutToScene("_customEvent_ach_defeat_min_new");
  Script::shoutToScene("_customEvent_ach_defeat_mothership");
  // The count includes this win, so 2 means the second one. From the third win on, both events are
  // shouted.
  if (ga::isNumber(ga::DragonsDefeated) && ga::number(ga::DragonsDefeated) >= 2) {
    Script::shoutToScene("_customEvent_ach_second_mothership");
    if (ga::number(ga::DragonsDefeated) >= 3) Script::shoutToScene("_customEvent_ach_third_mothership");
  }
  if (ga::isNumber(ga::Reputation) && ga::number(ga::Reputation) > 75000) Script::shoutToScene("_customEvent_ach_pass_zelvina");
}

void Self::_customEvent_save() {
  // _saved is set whether or not the save succeeded, so a failure does not block what waits for
  // it. The weak pointer guards against an answer that comes after the sheet is gone.
  routines::save(100, [weak = weak_from_this(), this](bool) {
    if (weak.lock()) put(_saved, "_saved", true);
  });
}

void Self::_customEvent_ApplyShaders() { put(_Bloom, "_Bloom", routines::applyShaders(routines::ResultShaders)); }

// "Show Text Timer" is in seconds, so 3.0 opens the report after 3000 ms. The "Scrap Prize" of
// 1500 is a starting value that playEnding replaces with the ending's own.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, "SceneEvents_6")
      .attr("Show End Text", &Self::_ShowEndText, "boolean", false)
      .attr("Screen Opacity", &Self::_ScreenOpacity, "number", 0.0)
      .attr("Random Color", &Self::_RandomColor, "number", 0.0)
      .attr("Background Color", &Self::_BackgroundColor, "number", 0.0)
      .attr("bg0 velocity", &Self::_bg0velocity, "number", 0.0)
      .attr("bg0 velocity Defaut", &Self::_bg0velocityDefaut, "number", 0.0)
      .attr("bg1 velocity", &Self::_bg1velocity, "number", 0.0)
      .attr("bg1 velocity Defaut", &Self::_bg1velocityDefaut, "number", 0.0)
      .attr("Show Text Timer", &Self::_ShowTextTimer, "number", 3.0)
      .attr("Bloom", &Self::_Bloom, "shader")
      .attr("Sub Text", &Self::_SubText, "text", "null")
      .attr("Sub text 2", &Self::_Subtext2, "text", "null")
      .attr("Square Opacity", &Self::_SquareOpacity, "number", 0.0)
      .attr("Death Text 2", &Self::_DeathText2, "text", "null")
      .attr("blink", &Self::_blink, "boolean", false)
      .attr("Unlocked Ship?", &Self::_UnlockedShip, "boolean", false)
      .attr("Ship Unlocked", &Self::_ShipUnlocked, "text", ".")
      .attr("saved", &Self::_saved, "boolean", false)
      .attr("Second Mission Opacity", &Self::_SecondMissionOpacity, "number", 0.0)
      .attr("Start Text", &Self::_StartText, "boolean", false)
      .attr("Scrap Prize", &Self::_ScrapPrize, "number", 1500.0)
      .attr("Number of Dots", &Self::_NumberofDots, "number", 0.0)
      .attr("Dot Space", &Self::_DotSpace, "text", std::string(51, '.'))
      .attr("Set RECORD", &Self::_SetRECORD, "text", "")
      .attr("transition started local", &Self::_transitionstartedlocal, "boolean", false)
      .event("save", &Self::_customEvent_save)
      .event("ApplyShaders", &Self::_customEvent_ApplyShaders)
      .event("CreateCutsceneShips", &Self::_customEvent_CreateCutsceneShips)
      .event("SecondMission", &Self::_customEvent_SecondMission)
      .event("RandomColor", &Self::_customEvent_RandomColor)
      .event("CreateAmbient", &Self::_customEvent_CreateAmbient)
      .event("back_start", &Self::_customEvent_back_start);
}

}  // namespace scripts
