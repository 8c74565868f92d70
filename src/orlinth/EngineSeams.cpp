// Weak first versions of engine operations whose full form lives with the scene, actor and view code
// (EngineScenes.cpp, EngineActors.cpp, EngineView.cpp). A strong definition in one of those files replaces the one
// here at link time; until then these keep the loop running on an empty scene.
#include "orlinth/Engine.h"
#include "orlinth/models/Actor.h"

#define FD_SEAM __attribute__((weak))

namespace orlinth {

// No scene model to load: the per-scene tables start empty and `scene` stays null, so logic steps do nothing.
FD_SEAM void Engine::loadScene(int sceneID) {
  resetPerSceneTables();
  sceneToEnter = sceneID;
}

FD_SEAM void Engine::enterScene() {
  leave = nullptr;
  loadScene(sceneToEnter);
}

FD_SEAM void Engine::removeActor(const ActorPtr& actor) {
  if (!actor) return;
  if (allActors) allActors->remove(actor->ID);
  if (hudActors) hudActors->remove(actor->ID);
}

FD_SEAM void Engine::recycleActor(const ActorPtr& actor) {
  if (actor && !actor->recycled) actor->recycle();
}

FD_SEAM void Engine::stopShakingScreen() {
  isShaking = false;
  shakeTimer = 0;
  shakeIntensity = 0;
  if (master) {
    master->setX(0);
    master->setY(0);
  }
}

FD_SEAM void Engine::onFocus() {}
FD_SEAM void Engine::onFocusLost() {}

}  // namespace orlinth
