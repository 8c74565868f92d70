/*
 * Forwards scene queries and commands to the global engine and keeps no state of its own. Without
 * an engine, or without a scene where one is needed, queries give 0 or false and commands do
 * nothing. Scene changes pass through switchScene, which reloadCurrentScene calls with the current
 * scene's ID.
 */
#pragma once
// Scene queries the combat board needs, until the script API carries them.
#include <memory>
#include <string>

#include "orlinth/Engine.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/background/ColorBackground.h"
#include "orlinth/graphics/transitions/FadeTransitions.h"
#include "orlinth/models/scene/layers/RegularLayer.h"

namespace scripts::sceneapi {

// A result of 0 means there is no scene yet, so callers must test it before dividing.
inline int getSceneWidth() { return orlinth::Engine::engine && orlinth::Engine::engine->scene ? orlinth::Engine::engine->scene->sceneWidth : 0; }
inline int getSceneHeight() { return orlinth::Engine::engine && orlinth::Engine::engine->scene ? orlinth::Engine::engine->scene->sceneHeight : 0; }
inline int getTileWidth() { return orlinth::Engine::engine && orlinth::Engine::engine->scene ? orlinth::Engine::engine->scene->tileWidth : 0; }
inline int getTileHeight() { return orlinth::Engine::engine && orlinth::Engine::engine->scene ? orlinth::Engine::engine->scene->tileHeight : 0; }
inline bool isTransitioning() { return orlinth::Engine::engine && orlinth::Engine::engine->isTransitioning(); }
inline void setOffscreenTolerance(double top, double left, double bottom, double right) {
  // The casts cut fractions off toward zero: 12.9 becomes 12.
  if (orlinth::Engine::engine)
    orlinth::Engine::engine->setOffscreenTolerance(static_cast<int>(top), static_cast<int>(left), static_cast<int>(bottom),
                                                   static_cast<int>(right));
}
inline void hideTileLayer(int refType, const std::string& ref) {
  if (!orlinth::Engine::engine) return;
  // The layer stays in the scene and is only made invisible; an unknown reference is ignored.
  if (auto layer = orlinth::Engine::engine->getLayer(refType, ref)) layer->setAlpha(0);
}
inline void setColorBackground(int color, int color2 = orlinth::ColorBackground::TRANSPARENT) {
  if (!orlinth::Engine::engine) return;
  // A transparent first colour removes the background, even when a second colour is given.
  if (color == orlinth::ColorBackground::TRANSPARENT) orlinth::Engine::engine->setColorBackground(nullptr);
  else if (color2 != orlinth::ColorBackground::TRANSPARENT)
    orlinth::Engine::engine->setColorBackground(std::make_shared<orlinth::GradientBackground>(color, color2));
  else orlinth::Engine::engine->setColorBackground(std::make_shared<orlinth::ColorBackground>(color));
}

// Switches scenes with a fade in from a colour (0xRRGGBB); the fade out is shown once the engine has one.
inline void switchScene(int sceneID, double fadeOut, int outColor, double fadeIn, int inColor) {
  (void)fadeOut;
  (void)outColor;
  // A request during a running transition is dropped, not queued.
  if (!orlinth::Engine::engine || orlinth::Engine::engine->isTransitioning()) return;
  // The mask keeps the 24 colour bits and the top byte makes them opaque: 0xFFFFFF becomes
  // 0xFFFFFFFF.
  orlinth::Engine::engine->switchScene(
      sceneID, nullptr,
      std::make_shared<orlinth::FadeInTransition>(fadeIn, 0xFF000000u | static_cast<uint32_t>(inColor & 0xFFFFFF)));
}
inline void reloadCurrentScene(double fadeOut, int outColor, double fadeIn, int inColor) {
  if (orlinth::Engine::engine && orlinth::Engine::engine->scene)
    switchScene(orlinth::Engine::engine->scene->ID, fadeOut, outColor, fadeIn, inColor);
}

}  // namespace scripts::sceneapi
