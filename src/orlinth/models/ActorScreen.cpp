// The actor's step, its screen state and its mouse tests.
#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/scene/layers/RegularLayer.h"
#include "runtime/ListenerList.h"

namespace orlinth {

namespace {
// A null table counts as having no entries. Only the presence of a key is tested, so an entry
// whose list is empty still returns true.
bool hasTypeOrGroupEntry(const std::map<int, std::map<int, rt::ListPtr>>* table, int typeID, int groupKey) {
  if (!table) return false;
  return table->count(typeID) || table->count(groupKey);
}
}  // namespace

// Entering takes priority over the buttons: a press in the step where the pointer arrives gives
// Entered, and Pressed can come only from a later step that starts with the pointer already on the
// actor.
MouseState Actor::nextMouseState(MouseState s, bool over) {
  if (over) {
    if (!onActor(s)) return MouseState::Entered;
    // A release wins over the press or the hold of the same step.
    if (Input::mouseReleased) return MouseState::Released;
    if (Input::mousePressed) return MouseState::Pressed;
    if (Input::mouseDown) return MouseState::Held;
    return MouseState::Over;
  }
  if (onActor(s)) return MouseState::Left;
  // Left lasts a single step; the next step without the pointer turns it into Outside, which then
  // stays as it is.
  if (s == MouseState::Left) return MouseState::Outside;
  return s;
}

// Listeners and collision handlers can destroy or recycle the actor, which is why the flags are
// tested again between the later stages.
void Actor::innerUpdate(double elapsed, bool fromUpdate) {
  if (paused_ || isCamera || dying_ || dead_ || destroyed || recycled) return;
  // HUD and always-simulated actors advance only through calls that pass fromUpdate as false.
  if (fromUpdate && (isHUD || alwaysSimulate)) return;

  // The mouse state moves on only while someone listens; without listeners it keeps its last
  // value.
  if (mouseOverListeners && !mouseOverListeners->empty()) {
    mouseState = nextMouseState(mouseState, isMouseOver());
    const rt::Value v[] = {rt::Conv<MouseState>::to(mouseState)};
    walk(mouseOverListeners, v);
  }

  // Types and groups share the same tables, so group IDs are shifted by GROUP_OFFSET to form their
  // keys.
  const int groupKey = groupID + GROUP_OFFSET;
  const int typeKey = type ? type->ID : typeID;
  // Evaluated at each use, so the check after internalUpdate sees listeners that were added during
  // it.
  auto hasCollisionListeners = [&] {
    return collisionListenerCount > 0 ||
           (engine && hasTypeOrGroupEntry(engine->tables.collisionListeners.get(), typeKey, groupKey));
  };
  if (physicsMode == 0 && hasCollisionListeners()) handleCollisions();
  if (destroyed || recycled) return;

  internalUpdate(elapsed, true);
  if (destroyed || recycled) return;

  // Mode 1 handles collisions after internalUpdate, while mode 0 does so before it.
  if (physicsMode == 1 && hasCollisionListeners()) handleCollisionsSimple();
  if (destroyed || recycled) return;

  if ((physicsMode == 0 || physicsMode == 1) && whenUpdatedListeners && !whenUpdatedListeners->empty()) {
    const rt::Value v[] = {rt::Value(elapsed)};
    walk(whenUpdatedListeners, v);
  }
  if (destroyed || recycled) return;

  // The screen test is skipped when neither the actor, its type nor its group is watched. The
  // stored flags then stay old, and the next check compares against them.
  bool positionWatched = positionListenerCount > 0;
  if (!positionWatched && engine && engine->tables.typeGroupPositionListeners)
    positionWatched = engine->tables.typeGroupPositionListeners->has(rt::Value(typeKey)) ||
                      engine->tables.typeGroupPositionListeners->has(rt::Value(groupKey));
  if (positionWatched) checkScreenState();

  if (label && view) label->setAlpha(view->alpha());
}

// ---- screen state ----

bool Actor::isOnScreen() const {
  if (physicsMode == 0 && body && !body->IsEnabled()) return false;
  // The camera offset is negative and in scaled pixels: cameraX of -640 at SCALE 2 gives a left
  // edge of 320. With a screenWidth of 480 and no padding, x passes from 320 up to but not
  // including 800.
  const double camLeft = -Engine::cameraX / Engine::SCALE, camTop = -Engine::cameraY / Engine::SCALE;
  const double x = getX(), y = getY();
  return x >= camLeft - Engine::paddingLeft && y >= camTop - Engine::paddingTop &&
         x < camLeft + Engine::screenWidth + Engine::paddingRight &&
         y < camTop + Engine::screenHeight + Engine::paddingBottom;
}

bool Actor::isInScene() const {
  if (physicsMode == 0 && body && !body->IsEnabled()) return false;
  const double x = getX(), y = getY();
  return x >= 0 && y >= 0 && x < Engine::sceneWidth && y < Engine::sceneHeight;
}

void Actor::checkScreenState() {
  const bool onScreen = isOnScreen();
  // Being on screen implies being in the scene, so an actor in the padding just outside the scene
  // bounds still counts as inside.
  const bool inScene = onScreen || isInScene();
  const bool enteredScreen = onScreen && !lastScreenState;
  const bool exitedScreen = lastScreenState && !onScreen;
  const bool enteredScene = inScene && !lastSceneState;
  const bool exitedScene = lastSceneState && !inScene;
  // Listeners are called on every check, even when all four flags are false, so they must test the
  // flags themselves.
  if (positionListeners) {
    const rt::Value v[] = {enteredScreen, exitedScreen, enteredScene, exitedScene};
    walk(positionListeners, v);
  }
  if (engine && engine->tables.typeGroupPositionListeners && !destroyed) {
    const rt::Value v[] = {self(), enteredScreen, exitedScreen, enteredScene, exitedScene};
    if (auto l = engine->tables.typeGroupPositionListeners->get(rt::Value(groupID + GROUP_OFFSET)).asList()) walk(l, v);
    if (auto l = engine->tables.typeGroupPositionListeners->get(rt::Value(type ? type->ID : typeID)).asList()) walk(l, v);
  }
  // Stored last, so that the flags above compare with the previous check.
  lastScreenState = onScreen;
  lastSceneState = inScene;
}

void Actor::anchorToScreen() {
  if (destroyed) return;
  if (physicsMode == 0 && body) bodyFlags.alwaysActive = true;
  isHUD = true;
  if (engine) {
    engine->removeActorFromLayer(*this, layerID);
    engine->addHUDActor(*this);
    if (engine->hudLayer && view) engine->hudLayer->addChild(view);
  }
  updateMatrix = true;
}

void Actor::unanchorFromScreen() {
  if (destroyed) return;
  // Falls back to alwaysSimulate rather than false, so an always-simulated actor keeps its body
  // active.
  if (physicsMode == 0 && body) bodyFlags.alwaysActive = alwaysSimulate;
  isHUD = false;
  if (engine) {
    engine->removeHUDActor(*this);
    if (view && engine->hudLayer && view->parent() == engine->hudLayer.get()) engine->hudLayer->removeChild(view.get());
    engine->moveActorToLayer(*this, layerID);
  }
  updateMatrix = true;
}

// Uses the same engine registration as anchoring, but leaves the layer and isHUD alone. With
// alterBody false the body's flag is untouched.
void Actor::makeAlwaysSimulate(bool alterBody) {
  if (alwaysSimulate || destroyed) return;
  if (physicsMode == 0 && alterBody && body) bodyFlags.alwaysActive = true;
  alwaysSimulate = true;
  if (engine) engine->addHUDActor(*this);
}

void Actor::makeSometimesSimulate(bool alterBody) {
  if (!alwaysSimulate) return;
  if (physicsMode == 0 && alterBody && body) bodyFlags.alwaysActive = false;
  alwaysSimulate = false;
  if (engine) engine->removeHUDActor(*this);
}

bool Actor::isMouseOver() {
  if (!view) return false;
  double mx, my;
  if (isHUD) {
    const double hx = engine && engine->hudLayer ? engine->hudLayer->x() : 0;
    const double hy = engine && engine->hudLayer ? engine->hudLayer->y() : 0;
    mx = (Input::mouseX - hx) / Engine::SCALE;
    my = (Input::mouseY - hy) / Engine::SCALE;
  } else {
    // A scroll factor of 0.5 makes the layer follow half the camera offset; 1 is used when no
    // layer is found.
    double sfx = 1, sfy = 1;
    if (engine && engine->tables.layers)
      if (auto l = engine->tables.layers->get(layerID)) {
        sfx = l->scrollFactorX;
        sfy = l->scrollFactorY;
      }
    mx = (Input::mouseX - Engine::cameraX * sfx) / Engine::SCALE;
    my = (Input::mouseY - Engine::cameraY * sfy) / Engine::SCALE;
  }
  const double sX = view->scaleX(), sY = view->scaleY();
  // Half of the growth from scaling goes on each side. With cacheWidth 40 and scale 1.5, xOff is
  // 10, so the box runs from colX - 10 to colX + 50.
  const double xOff = (sX - 1) * std::floor(0.5 * cacheWidth);
  const double yOff = (sY - 1) * std::floor(0.5 * cacheHeight);
  if (physicsMode > 0 && (currOriginX != 0.5 * cacheWidth || currOriginY != 0.5 * cacheHeight))
    resetReal(realX, realY);
  double left = colX - xOff, top = colY - yOff;
  double right = left + cacheWidth + 2 * xOff, bottom = top + cacheHeight + 2 * yOff;
  const double r = view->rotation();
  if (r != 0) {
    const double px = sX * currOriginX + left, py = sY * currOriginY + top;
    const double dx = mx - px, dy = my - py;
    const double c = std::cos(r * DEG_TO_RAD), s = std::sin(r * DEG_TO_RAD);
    // The pointer is turned back around the origin instead of turning the box, so a plain
    // rectangle test is enough. At 90 degrees, a pointer 10 below the pivot lands 10 to its right.
    mx = dx * c + dy * s + px;
    my = py - dx * s + dy * c;
  }
  if (isHUD && engine && !engine->isHUDZoomable && engine->zoomMultiplier != 0) {
    left /= engine->zoomMultiplier;
    top /= engine->zoomMultiplier;
    right /= engine->zoomMultiplier;
    bottom /= engine->zoomMultiplier;
  }
  // The right and bottom edges are excluded, so boxes that touch do not both claim a pointer on
  // the shared edge.
  return mx >= left && my >= top && mx < right && my < bottom;
}

// These four repeat the full hit test and read the current input, independent of mouseState, so
// they work without mouse listeners.
bool Actor::isMouseHover() { return isMouseOver() && Input::mouseUp; }
bool Actor::isMouseDown() { return isMouseOver() && Input::mouseDown; }
bool Actor::isMousePressed() { return isMouseOver() && Input::mousePressed; }
bool Actor::isMouseReleased() { return isMouseOver() && Input::mouseReleased; }

}  // namespace orlinth
