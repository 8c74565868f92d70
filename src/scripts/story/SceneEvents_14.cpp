/*
 * Puts the result shaders on the scene and waits for a key release or a mouse press, both of which
 * lead to the same faded switch to the start menu.
 */
#include "scripts/story/SceneEvents_14.h"

#include "orlinth/behavior/Script.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/story/StoryIds.h"

namespace scripts {

using orlinth::Script;

void SceneEvents_14::init() {
  _customEvent_ApplyShaders();
  addAnyKeyReleasedListener(whileEnabled(this, [this] { _customEvent_out(); }));
  addMousePressedListener(whileEnabled(this, [this] { _customEvent_out(); }));
}

void SceneEvents_14::_customEvent_out() {
  // Several releases or presses can arrive while the fade runs; without this check each would ask
  // for another scene switch.
  if (Script::isTransitioning()) return;
  switchSceneWithFades(story::StartMenuScene, 1.0, 0x000000, 1.0, 0xFFFFFF);
}

void SceneEvents_14::_customEvent_ApplyShaders() {
  _Bloom = routines::applyShaders(routines::ResultShaders);
  propertyChanged("_Bloom", rt::Value(_Bloom));
}

RT_REGISTER {
  orlinth::ScriptClass<SceneEvents_14>()
      .eventSheet(SceneEvents_14::SHEET_ID, "SceneEvents_14")
      .attr("Bloom", &SceneEvents_14::_Bloom, "shader")
      .event("out", &SceneEvents_14::_customEvent_out)
      .event("ApplyShaders", &SceneEvents_14::_customEvent_ApplyShaders);
}

}  // namespace scripts
