#include "scripts/story/SceneEvents_5.h"

#include <string>

#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/ScriptActors.h"
#include "orlinth/behavior/ScriptPlatform.h"
#include "platform/steam/SteamWrap.h"
#include "runtime/Value.h"
#include "scripts/GameAttributes.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/story/StoryIds.h"

namespace scripts {

using orlinth::Script;
using Self = SceneEvents_5;

void Self::init() {
  platform::steam::SteamWrap::init(platform::steam::SteamWrap::APP_ID);
  // The load answers before loadGame returns, so the volumes are set before the first step.
  Script::loadGame("mySave", whileAlive(this, [this](rt::Args a) { loaded(!a.empty() && a[0].toBool()); }));
  Script::runLater(5000, whileAlive(this, [] { switchSceneWithFades(story::IntroScene, 1.0, 0x000000, 3.0, 0x000000); }));
  addKeyStateListener("ACESS 2", whileEnabled(this, [this](rt::Args a) { onShaderKey(!a.empty() && a[0].toBool()); }));
}

void Self::loaded(bool ok) {
  // A damaged save was set aside (and traced) by the store; the game goes on with the data's values.
  routines::applySavedVolumes([this, ok] { put(_GameLoaded, "_GameLoaded", ok); });
  if (ga::isTrue(ga::FullscreenONOFF)) {
    if (ga::isTrue(ga::ISFullSCREEN)) Script::toggleFullScreen();
  } else {
    // A flag that was set is cleared in the save too: the start screen loads the save again, and the flag brought
    // back true there would keep the options' next "on" from switching (a failed write is traced by the store).
    const bool wasSet = ga::isTrue(ga::ISFullSCREEN);
    ga::set(ga::ISFullSCREEN, false);
    if (wasSet) Script::saveData("mySave", std::string(ga::ISFullSCREEN.name()), rt::Value(false), rt::Value());
  }
  Script::runLater(1000, whileAlive(this, [] {
                     Script::createRecycledActor(Script::getActorType(story::LogoSplash), 200, 59, Script::FRONT);
                   }));
}

void Self::onShaderKey(bool pressed) {
  if (!pressed) return;
  put(_shaderoffn, "_shaderoffn", _shaderoffn + 1);
  if (_shaderoffn < 2) return;
  ga::set(ga::ShadersOnOff, false);
  if (_GameLoaded && !_Saved) _customEvent_save();
}

void Self::_customEvent_save() {
  routines::save(0, [weak = weak_from_this(), this](bool ok) {
    if (ok && weak.lock()) put(_Saved, "_Saved", true);
  });
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, "SceneEvents_5")
      .attr("shader off n", &Self::_shaderoffn, "number", 0.0)
      .attr("Game Loaded?", &Self::_GameLoaded, "boolean", false)
      .attr("Saved", &Self::_Saved, "boolean", false)
      .event("save", &Self::_customEvent_save);
}

}  // namespace scripts
