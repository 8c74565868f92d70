// Pause, focus, full screen, the list of shader passes, timed tasks, screen shake, camera and zoom.
#include <algorithm>
#include <cmath>

#include "orlinth/Engine.h"
#include "platform/display/BitmapData.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/graphics/shaders/PostProcess.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Scene.h"
#include "platform/Capabilities.h"
#include "runtime/Trace.h"
#include "orlinth/EngineSettings.h"

namespace orlinth {

void Engine::pause() {
  if (isTransitioning()) return;
  paused = true;
  if (tables.allActors)
    for (auto& a : tables.allActors->values())
      if (a) a->pause();
  invokeListeners(tables.whenPausedListeners, rt::Value(true));
}

void Engine::unpause() {
  paused = false;
  if (tables.allActors)
    for (auto& a : tables.allActors->values())
      if (a) a->unpause();
  invokeListeners(tables.whenPausedListeners, rt::Value(false));
}

void Engine::onFocus() { focusChanged(false); }
void Engine::onFocusLost() { focusChanged(true); }

void Engine::focusChanged(bool lost) {
  if (!tables.whenFocusChangedListeners) return;
  invokeListeners(tables.whenFocusChangedListeners, rt::Value(lost));
}

void Engine::onKeyDown(int keyCode) {
  if (keyCode == 27) toggleFullscreen(true);
}

namespace {
void refreshScreenStatics(const platform::Sprite& root) {
  Engine::screenScaleX = Engine::originalScaleX = root.scaleX();
  Engine::screenScaleY = Engine::originalScaleY = root.scaleY();
  Engine::screenOffsetX = static_cast<int>(root.x());
  Engine::screenOffsetY = static_cast<int>(root.y());
}
}  // namespace

// The scale factor and image folder chosen at start-up stay as they are in both directions: full screen lays the
// windowed picture, scaled uniformly, in the middle of the display, and the window gets its own placement back
// exactly as it was.
void Engine::toggleFullscreen(std::optional<bool> windowed) {
  if (!root) return;
  const bool toWindow = (windowed && *windowed) || isFullScreen;
  if (toWindow) {
    isFullScreen = false;
    if (stage) stage->displayState = "normal";
    restoreWindowedRoot();
    return;
  }
  takeWindowedRoot();
  isFullScreen = true;
  if (stage) stage->displayState = "fullScreenInteractive";
  const double displayW = platform::Capabilities::screenResolutionX();
  fitRoot(displayW, platform::Capabilities::screenResolutionY());
  if (stats) {
    stats->setX(static_cast<int>(displayW) - stats->width());
    stats->setY(0);
  }
  resetShaders();
}

// A window resized by the player (or its window manager) shows the whole picture, scaled uniformly and centred,
// as full screen does; back at its own size it gets its own placement back. Full screen keeps its placement.
void Engine::onResize() {
  if (!root || !stage || isFullScreen) return;
  takeWindowedRoot();
  const double w = stage->stageWidth(), h = stage->stageHeight();
  if (w <= 0 || h <= 0) return;
  if (w == windowedPictureWidth() && h == windowedPictureHeight()) {
    restoreWindowedRoot();
    return;
  }
  fitRoot(w, h);
  if (stats) {
    stats->setX(static_cast<int>(w) - stats->width());
    stats->setY(0);
  }
  resetShaders();
}

void Engine::takeWindowedRoot() {
  if (windowedRoot.taken || !root) return;
  windowedRoot.taken = true;
  windowedRoot.scaleX = root->scaleX();
  windowedRoot.scaleY = root->scaleY();
  windowedRoot.x = root->x();
  windowedRoot.y = root->y();
  windowedRoot.scrollRect = root->scrollRect();
}

void Engine::restoreWindowedRoot() {
  if (windowedRoot.taken) {
    root->setScaleX(windowedRoot.scaleX);
    root->setScaleY(windowedRoot.scaleY);
    root->setX(windowedRoot.x);
    root->setY(windowedRoot.y);
    root->setScrollRect(windowedRoot.scrollRect);
  } else {
    root->setScaleX(EngineSettings::current.gameScale);
    root->setScaleY(EngineSettings::current.gameScale);
    root->setX(0);
    root->setY(0);
  }
  refreshScreenStatics(*root);
  if (stats) {
    stats->setX(static_cast<int>(EngineSettings::current.stageWidth * EngineSettings::current.gameScale) - stats->width());
    stats->setY(0);
  }
  resetShaders();
}

// Game pixels are drawn at SCALE screen pixels each, inside the root's own scale.
double Engine::windowedPictureWidth() const { return screenWidth * zoomMultiplier * SCALE * windowedRoot.scaleX; }
double Engine::windowedPictureHeight() const { return screenHeight * zoomMultiplier * SCALE * windowedRoot.scaleY; }

void Engine::fitRoot(double areaW, double areaH) {
  const double windowW = windowedPictureWidth(), windowH = windowedPictureHeight();
  double f = 1;
  if (windowW > 0 && windowH > 0 && areaW > 0 && areaH > 0) f = std::min(areaW / windowW, areaH / windowH);
  root->setScaleX(windowedRoot.scaleX * f);
  root->setScaleY(windowedRoot.scaleY * f);
  root->setX(std::floor((areaW - windowW * f) / 2));
  root->setY(std::floor((areaH - windowH * f) / 2));
  refreshScreenStatics(*root);
}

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
  if (shown && shaderLayer)
    if (auto shownPass = std::dynamic_pointer_cast<platform::DisplayObject>(pass)) shaderLayer->addChild(shownPass);
  shaders.push_back(pass);
}

void Engine::clearShaders() {
  if (shaderLayer) shaderLayer->removeChildren();
  shaders.clear();
}

void Engine::toggleShadersForHUD() {
  if (shaderLayer && hudLayer && root && shaderLayer->parent() == root.get() && hudLayer->parent() == root.get())
    root->swapChildren(shaderLayer, hudLayer);
}

void Engine::resetShaders() {
  for (auto& p : shaders)
    if (p) p->rebuild();
}

void Engine::addTask(const std::shared_ptr<TimedTask>& task) {
  tables.tasks.push_back(task);
  if (task && task->actor) tables.tasksByOwner.emplace(task->actor.get(), task);
}

void Engine::removeTask(const std::shared_ptr<TimedTask>& task) {
  auto it = std::find(tables.tasks.begin(), tables.tasks.end(), task);
  if (it != tables.tasks.end()) tables.tasks.erase(it);
}

void Engine::shakeScreen(double intensity, double duration) {
  shakeTimer = static_cast<int>(MS_PER_SEC * duration);
  isShaking = true;
  shakeIntensity = intensity;
}

void Engine::stopShakingScreen() {
  shakeTimer = 0;
  isShaking = false;
  if (master) {
    master->setX(0);
    master->setY(0);
  }
}

void Engine::cameraFollow(Actor& actor, bool, bool) {
  moveCamera(actor.colX + 0.5 * actor.cacheWidth, actor.colY + 0.5 * actor.cacheHeight);
}

void Engine::moveCamera(double x, double y) {
  if (camera) {
    camera->setLocation(x, y);
    x = camera->realX;
    y = camera->realY;
  }
  cameraRealX = x;
  cameraRealY = y;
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
  screenWidth = static_cast<int>(EngineSettings::current.stageWidth * inv);
  screenWidthHalf = static_cast<int>(screenWidth * 0.5);
  screenHeight = static_cast<int>(EngineSettings::current.stageHeight * inv);
  screenHeightHalf = static_cast<int>(screenHeight * 0.5);
  if (scene && scene->colorBackground) setColorBackground(scene->colorBackground);
  if (root) root->setScrollRect(platform::Rectangle(0, 0, screenWidth, screenHeight));
  moveCamera(cameraRealX, cameraRealY);
  if (!isHUDZoomable && hudLayer) {
    hudLayer->setScaleX(inv);
    hudLayer->setScaleY(inv);
  }
}

}  // namespace orlinth
