/*
 * Clears what an earlier scene left in sounds, shaders and jump state, then builds the manual on
 * two timers, the banner after 1 s and the page after 1.5 s. Escape goes as a close event to the
 * live close buttons, so it does nothing until the page's viewer has created one.
 */
#include "scripts/manual/SceneEvents_11.h"

#include "orlinth/Engine.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/manual/ActorEvents_940.h"
#include "scripts/manual/ManualIds.h"
#include "scripts/tutorial/SceneSetup.h"

namespace scripts {

using orlinth::Script;
using Self = SceneEvents_11;
using namespace manual;

void Self::init() {
  Script::stopAllSounds();
  if (orlinth::Engine::engine) orlinth::Engine::engine->clearShaders();
  scenesetup::clearInterruptedJump();
  routines::applySavedVolumes();
  Script::runLater(1000, whileAlive(this, [] {
                     Script::loopSoundOnChannel(Script::getSound(BannerSound), 4);
                     if (auto banner = Script::createRecycledActorOnLayer(Script::getActorType(BannerLabel), 206, 1, 0, "2"))
                       banner->setActorValue("text", "// MANUAL \\\\");
                   }));
  // The page starts low at y 300, and its viewer pulls it up to y 40 at the same x.
  Script::runLater(1500, whileAlive(this, [] { createOnLayer(ManualPage, 32, 300, "ship_stats"); }));
  addKeyStateListener("ESC QUIT", whileEnabled(this, [](rt::Args a) {
                        // Acts on a true key state only, so a false one does not close the manual
                        // a second time.
                        if (a.empty() || !a[0].toBool()) return;
                        forLiveOfType(CloseButton, [](const orlinth::ActorPtr& b) {
                          if (b->isAlive()) b->say(ActorEvents_940::NAME, rt::Name("_customEvent_close"), {});
                        });
                      }));
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(Self::SHEET_ID, "SceneEvents_11"); }

}  // namespace scripts
