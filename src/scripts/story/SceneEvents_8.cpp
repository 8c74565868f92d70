/*
 * Runs a short cut-scene entirely from timers that init sets up: one shows the ship, one repeats
 * the move sound and one ends the scene by switching to combat. No input is read, so the 4 s timer
 * is the only way out that this code offers. The ship shown depends on the game's ship type at the
 * moment its timer fires.
 */
#include "scripts/story/SceneEvents_8.h"

#include "orlinth/behavior/Script.h"
#include "scripts/GameAttributes.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/story/StoryIds.h"

namespace scripts {

using orlinth::Script;

namespace {

// The double-size ship pictures by "ship_type", tested in this order.
constexpr struct {
  const char* type;
  int actor;
} kShips[] = {{"balista", 778}, {"dagger", 780}, {"hammer", 782}, {"staff", 784},
              {"knight", 1006}, {"shield", 1008}, {"sword", 1010}};

void playMove() { Script::playSoundOnChannel(Script::getSound(story::MoveSound), 3); }

}  // namespace

void SceneEvents_8::init() {
  _customEvent_ApplyShaders();
  playMove();
  Script::runLater(10, whileAlive(this, [] {
                     // The first match ends the search; an unlisted ship type shows no picture,
                     // and the scene still runs on to combat.
                     for (const auto& s : kShips)
                       if (ga::textIs(ga::ShipType, s.type)) {
                         Script::createRecycledActor(Script::getActorType(s.actor), 0, 0, Script::FRONT);
                         return;
                       }
                   }));
  Script::runLater(4000, whileAlive(this, [] {
                     Script::startShakingScreen(0.001, 1.0);
                     Script::playSoundOnChannel(Script::getSound(story::HyperJumpSound), 4);
                     switchSceneWithFades(story::CombatScene, 1.0, 0xFFFFFF, 2.0, 0xFFFFFF);
                   }));
  // The repeats add to the play at the start of init: five intervals fit before the switch at 4000
  // ms (5 x 770 = 3850).
  Script::runPeriodically(770, whileEnabled(this, [] { playMove(); }));
}

void SceneEvents_8::_customEvent_ApplyShaders() {
  _Bloom = routines::applyShaders(routines::BossEntryShaders);
  propertyChanged("_Bloom", rt::Value(_Bloom));
}

RT_REGISTER {
  orlinth::ScriptClass<SceneEvents_8>()
      .eventSheet(SceneEvents_8::SHEET_ID, "SceneEvents_8")
      .attr("Bloom", &SceneEvents_8::_Bloom, "shader")
      .event("ApplyShaders", &SceneEvents_8::_customEvent_ApplyShaders);
}

}  // namespace scripts
