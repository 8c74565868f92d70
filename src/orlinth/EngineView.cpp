// Pause, focus, full screen, the list of shader passes, timed tasks, screen shake, camera and zoom.
#include <algorithm>
#include <cmath>

#include "orlinth/Engine.h"
#include "platform/display/BitmapData.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/graphics/shaders/PostProcess.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Scene.h"
#include "runtime/Trace.h"
#include "orlinth/EngineSettings.h"

namespace orlinth {

// Refused during a transition, so neither the flag, the actors nor the listeners change then. The
// flag is set before the actors and listeners are called, so code reached from them already sees
// the paused state.
void Engine::pause() {
  if (isTransitioning()) return;
  paused = true;
  if (tables.allActors)
    for (auto& a : tables.allActors->values())
      if (a) a->pause();
  invokeListeners(tables.whenPausedListeners, rt::Value(true));
}

// Has no transition check, unlike pause(). The same listener list serves both directions: true
// means paused, false means resumed.
void Engine::unpause() {
  paused = false;
  if (tables.allActors)
    for (auto& a : tables.allActors->values())
      if (a) a->unpause();
  invokeListeners(tables.whenPausedListeners, rt::Value(false));
}

void Engine::onFocus() { focusChanged(false); }
void Engine::onFocusLost() { focusChanged(true); }

// The listeners receive true when focus was lost and false when it came back, the reverse of what
// the name onFocus might suggest.
void Engine::focusChanged(bool lost) {
  if (!tables.whenFocusChangedListeners) return;
  invokeListeners(tables.whenFocusChangedListeners, rt::Value(lost));
}

void Engine::onKeyDown(int keyCode) {
  // Passing true forces windowed mode, so this key can leave full screen but never enter it.
  if (keyCode == 27) toggleFullscreen(true);
}

// The root keeps its placement in both directions: the stage keeps its size, and the window shows the whole stage
// letterboxed at any size, full screen included (the platform's window does it). The scale factor and image folder
// chosen at start-up stay as they are.
void Engine::toggleFullscreen(std::optional<bool> windowed) {
  if (!root) return;
  // Only true forces a result. An empty argument and false both toggle: from a window they go to
  // full screen, from full screen they go back to the window.
  const bool toWindow = (windowed && *windowed) || isFullScreen;
  isFullScreen = !toWindow;
  if (stage) stage->displayState = toWindow ? "normal" : "fullScreenInteractive";
  screenScaleX = originalScaleX = root->scaleX();
  screenScaleY = originalScaleY = root->scaleY();
  screenOffsetX = static_cast<int>(root->x());
  screenOffsetY = static_cast<int>(root->y());
  if (stats && stage) {
    // Keeps the statistics display against the right edge: a stage 640 wide and a display 100 wide
    // give x = 540.
    stats->setX(stage->stageWidth() - stats->width());
    stats->setY(0);
  }
  resetShaders();
}

// Asks the stage itself and not the isFullScreen flag, so without a stage the answer is false.
bool Engine::isInFullScreen() const { return stage && stage->displayState == "fullScreenInteractive"; }

void Engine::addShader(const std::shared_ptr<PostProcess>& pass, std::optional<bool> show) {
  if (!pass) return;
  const bool shown = show.value_or(true);
  // A pass draws to the screen when it feeds no next pass (headless, every framebuffer handle is 0).
  if (!pass->renderTo &&
      std::any_of(shaders.begin(), shaders.end(), [](const auto& p) { return p && !p->renderTo && !p->next.lock(); })) {
    rt::trace("Enabling a shader over an existing shader. Clearing existing shader first.");
    clearShaders();
  }
  // A pass added with show false, or one that is not a display object, skips the layer but still
  // joins the list below, so it is rebuilt by resetShaders() and counts in the check above.
  if (shown && shaderLayer)
    if (auto shownPass = std::dynamic_pointer_cast<platform::DisplayObject>(pass)) shaderLayer->addChild(shownPass);
  shaders.push_back(pass);
}

void Engine::clearShaders() {
  if (shaderLayer) shaderLayer->removeChildren();
  shaders.clear();
}

void Engine::toggleShadersForHUD() {
  // Both layers must be direct children of root for the swap. Each call reverses their order, so a
  // second call restores it.
  if (shaderLayer && hudLayer && root && shaderLayer->parent() == root.get() && hudLayer->parent() == root.get())
    root->swapChildren(shaderLayer, hudLayer);
}

void Engine::resetShaders() {
  for (auto& p : shaders)
    if (p) p->rebuild();
}

void Engine::addTask(const std::shared_ptr<TimedTask>& task) {
  tables.tasks.push_back(task);
  // The key is the actor's raw address, which does not keep the actor alive. A task without an
  // actor goes into the list only.
  if (task && task->actor) tables.tasksByOwner.emplace(task->actor.get(), task);
}

void Engine::removeTask(const std::shared_ptr<TimedTask>& task) {
  auto it = std::find(tables.tasks.begin(), tables.tasks.end(), task);
  if (it != tables.tasks.end()) tables.tasks.erase(it);
}

void Engine::shakeScreen(double intensity, double duration) {
  // The duration is in seconds and the timer counts whole milliseconds. A new shake replaces the
  // time and intensity of one still running.
  shakeTimer = static_cast<int>(MS_PER_SEC * duration);
  isShaking = true;
  shakeIntensity = intensity;
}

void Engine::stopShakingScreen() {
  shakeTimer = 0;
  isShaking = false;
  // Puts master back at the origin, so no offset from the shake is left behind.
  if (master) {
    master->setX(0);
    master->setY(0);
  }
}

void Engine::cameraFollow(Actor& actor, bool, bool) {
  // Aims at the actor's centre: colX 100 with a cached width of 32 gives x = 116.
  moveCamera(actor.colX + 0.5 * actor.cacheWidth, actor.colY + 0.5 * actor.cacheHeight);
}

void Engine::moveCamera(double x, double y) {
  if (camera) {
    camera->setLocation(x, y);
    // The camera's own position is read back after the move, so the values stored and used below
    // are the ones it reports.
    x = camera->realX;
    y = camera->realY;
  }
  cameraRealX = x;
  cameraRealY = y;
  // Shifts the scene so that x lands mid-screen, without showing anything past its edges. With a
  // screen of 640 and a scene of 1000, x = 500 gives -180, x = 900 gives -580 raised to -360, and
  // x = 100 gives 220 cut to 0. A scene narrower than the screen ends at 0.
  double u = screenWidthHalf - std::fabs(x);
  if (u <= screenWidth - sceneWidth) u = screenWidth - sceneWidth;
  cameraX = std::min(0.0, u * SCALE);
  double v = screenHeightHalf - std::fabs(y);
  if (v <= screenHeight - sceneHeight) v = screenHeight - sceneHeight;
  cameraY = std::min(0.0, v * SCALE);
  if (zoomMultiplier != 1.0 && isHUDZoomable && hudLayer) {
    hudLayer->setX(-std::fabs(cameraX / SCALE));
    hudLayer->setY(-std::fabs(cameraY / SCALE));
  }
}

void Engine::setZoom(double zoom) {
  // Zero would divide by zero below, so such a value is refused before any state changes.
  if (zoom <= 0) {
    rt::trace("You cannot set Zoom less than or equal to 0");
    return;
  }
  zoomMultiplier = zoom;
  if (root) {
    root->setScaleX(zoom * originalScaleX);
    root->setScaleY(zoom * originalScaleY);
  }
  screenScaleX = originalScaleX * zoom;
  screenScaleY = originalScaleY * zoom;
  const double inv = 1 / zoom;
  // Zooming in shows less of the scene: a stage width of 640 at zoom 2 gives a screen width of 320
  // and a half of 160. These sizes must be set before moveCamera(), which clamps with them.
  screenWidth = static_cast<int>(EngineSettings::current.stageWidth * inv);
  screenWidthHalf = static_cast<int>(screenWidth * 0.5);
  screenHeight = static_cast<int>(EngineSettings::current.stageHeight * inv);
  screenHeightHalf = static_cast<int>(screenHeight * 0.5);
  if (scene && scene->colorBackground) setColorBackground(scene->colorBackground);
  if (root) root->setScrollRect(platform::Rectangle(0, 0, screenWidth, screenHeight));
  // Repeats the last camera position so that its limits are worked out again for the new visible
  // size.
  moveCamera(cameraRealX, cameraRealY);
  // Cancels the root's zoom for a HUD that must not scale: at zoom 2 the layer gets 0.5, and 2 *
  // 0.5 is 1.
  if (!isHUDZoomable && hudLayer) {
    hudLayer->setScaleX(inv);
    hudLayer->setScaleY(inv);
  }
}

}  // namespace orlinth
