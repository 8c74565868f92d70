#pragma once
// The scene-start routine that the ship select, manual and training scenes share: the clean-up of flags an
// interrupted scene can leave set (the volumes and shaders come from scripts/SceneRoutines.h).

namespace scripts::scenesetup {

// The jump-sound window "jumping" is only ever open for a moment: a scene left in the middle of a jump leaves it
// set, and every later jump would go silent. Scenes clear it when they start.
void clearInterruptedJump();

}  // namespace scripts::scenesetup
