// The main loop: the frame handler, the fixed 10 ms logic steps, the per-frame actor upkeep and the drawing.
#include <cassert>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "orlinth/Engine.h"
#include "physics/PhysicsDebugDraw.h"
#include "orlinth/Input.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/shaders/PostProcess.h"
#include "orlinth/graphics/transitions/Transition.h"
#include "orlinth/graphics/PictureUpkeep.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/actor/Animation.h"
#include "orlinth/models/scene/Layer.h"
#include "orlinth/models/scene/Tile.h"
#include "orlinth/models/scene/layers/RegularLayer.h"
#include "orlinth/record/LogicClock.h"
#include "physics/PhysicsWorld.h"
#include "platform/Lib.h"
#include "platform/tween/Actuate.h"
#include "runtime/Random.h"

namespace orlinth {
namespace {

bool bodyActive(const Actor& actor) { return actor.body && actor.body->IsEnabled(); }

}  // namespace

// Runs once per displayed frame: measures the time since the last frame, settles finished scene
// transitions, then lets postUpdate spend the time in fixed steps and draw.
void Engine::onUpdate() {
  const double now = platform::Lib::getTimer();
  double elapsed = now - lastTime;
  // Caps the time after a long pause, which bounds the number of catch-up steps. The negated test
  // also catches a NaN, which a plain greater-than test would let through.
  if (!(elapsed < FRAME_TIME_CAP)) elapsed = FRAME_TIME_CAP;
  elapsedTime = elapsed;
  acc += elapsed;

  if (leave) {
    // Tweens also advance here while a scene is being left, on top of the call in each logic step,
    // so they move even in a frame that runs no step.
    platform::tween::Actuate::update();
    if (leave->isComplete()) {
      leave->deactivate();
      enterScene();
    }
  } else if (enter && enter->isComplete()) {
    enter->deactivate();
    enter->cleanup();
    enter = nullptr;
  }
  postUpdate(now);
  PictureUpkeep::frame(now);
}

void Engine::postUpdate(double now) {
  // The comparison is strict and the remainder stays in acc for the next frame. With 10 ms steps,
  // 25 ms runs two steps and keeps 5, while 20 ms runs one and keeps 10.
  while (acc > STEP_SIZE) {
    update(STEP_SIZE);
    acc -= STEP_SIZE;
    // Input advances after each step rather than once per frame, so a step reads its state before
    // it moves on.
    Input::update();
    LogicClock::stepped();
  }
  // This is the time taken at the start of the frame, so time spent in the steps above counts
  // towards the next frame.
  lastTime = now;

  if (tables.allActors) {
    tables.allActors->forEach([this](int, const ActorPtr& actor) {
      if (!actor) return;
      if (actor->physicsMode == 0 && !actor->body) return;
      // A sheet animation whose frame changed redraws its frame through its tile sheet.
      if (actor->currAnimation && actor->currAnimation->needsBitmapUpdate()) actor->currAnimation->updateBitmap();
      if (actor->isDead() || actor->isDying()) {
        removeActor(actor);
        return;
      }
      // An explicit request rebuilds the matrix once and is then cleared. Without one, a smoothly
      // moving actor is rebuilt only while its drawn position differs from its real one.
      if (actor->updateMatrix || actor->resetOrigin) {
        actor->updateDrawingMatrix();
        actor->updateMatrix = false;
        actor->resetOrigin = false;
      } else if (actor->smoothMove && (actor->drawX != actor->realX || actor->drawY != actor->realY)) {
        actor->updateDrawingMatrix();
      }
    });
  }
  draw();
}

// One logic step. Input, tasks and listeners come first, so what they change is seen by the
// physics step, the regions and the actor updates that follow. Without a scene it does nothing,
// though postUpdate still uses up the time.
void Engine::update(double elapsed) {
  if (!scene) return;
  assert(tables.allActors && tables.regions && "a loaded scene has its per-scene tables");

  platform::tween::Actuate::update();

  if (!NO_PHYSICS && world) {
    // Visible area plus margins, in physics units. With cameraX -400, SCALE 2, paddingLeft 50 and
    // physicsScale 10, the left bound is (200 - 50) / 10 = 15. The upper bounds add both margins
    // because the lower ones have already been shifted by the first.
    worldScreenBounds.lowerBound.x = static_cast<float>((std::abs(cameraX / SCALE) - paddingLeft) / physicsScale);
    worldScreenBounds.lowerBound.y = static_cast<float>((std::abs(cameraY / SCALE) - paddingTop) / physicsScale);
    worldScreenBounds.upperBound.x = static_cast<float>(
        worldScreenBounds.lowerBound.x + (paddingLeft + paddingRight + screenWidth) / physicsScale);
    worldScreenBounds.upperBound.y = static_cast<float>(
        worldScreenBounds.lowerBound.y + (paddingTop + paddingBottom + screenHeight) / physicsScale);
  }

  // Mouse, in game pixels.
  const double px = static_cast<int>(Input::mouseX / SCALE);
  // Truncated to whole game pixels, so smaller movements do not count as a move: at SCALE 2,
  // mouseY 100 and 101 both give 50.
  const double py = static_cast<int>(Input::mouseY / SCALE);
  if (Input::mousePressed) {
    Script::mpx = px;
    Script::mpy = py;
    invokeListeners(tables.whenMousePressedListeners);
  }
  if (Input::mouseReleased) {
    Script::mrx = px;
    Script::mry = py;
    invokeListeners(tables.whenMouseReleasedListeners);
  }
  if (px != mx || py != my) {
    mx = px;
    my = py;
    invokeListeners(tables.whenMouseMovedListeners);
    // A drag needs movement with the button held, and the step in which the press is reported does
    // not count.
    if (Input::mouseDown && !Input::mousePressed) invokeListeners(tables.whenMouseDraggedListeners);
  }

  TimedTask::stepAll(tables.tasks, STEP_SIZE);

  if (tables.hasKeyPressedListeners && tables.whenKeyPressedListeners) {
    for (auto& [control, list] : *tables.whenKeyPressedListeners) {
      const bool pressed = Input::pressed(control);
      const bool released = Input::released(control);
      // Listeners run when a control goes down or up, not while it is held, and receive both
      // flags.
      if ((pressed || released) && list) invokeListeners(list, pressed, released);
    }
    // Stays set through the updated listeners, physics, regions and actor updates, and is cleared
    // after the actor walk.
    keyPollOccurred = true;
  }

  invokeListeners(tables.whenUpdatedListeners, elapsed);

  if (!NO_PHYSICS && world) {
    if (worldGravity && !(*worldGravity == world->GetGravity())) world->SetGravity(*worldGravity);
    // The 0.01 is the 10 ms step in seconds and has to agree with STEP_SIZE.
    physics::step(*world, 0.01f, ITERATIONS, ITERATIONS, worldScreenBounds);
    world->ClearForces();
    if (DEBUG_DRAW && debugDrawer) debugDrawer->drawWorld(*world);
  }

  // Regions run their enter and exit listeners for the contacts of this step.
  updateRegions();

  while (!tables.disableCollisionList.empty()) tables.disableCollisionList.pop_back();
  // handleCollision skips a pair already recorded here, so this lets the same two actors collide
  // again. Pairs recorded later in this step stay until the next step reaches this line.
  if (tables.collisionPairs) tables.collisionPairs->clear();

  Animation::updateAll(elapsed);

  if (tables.allActors) {
    const double left = -cameraX / SCALE;
    const double top = -cameraY / SCALE;
    tables.allActors->forEach([&](int, const ActorPtr& actor) {
      if (!actor || actor->isDead() || actor->recycled) return;
      bool onScreen = false;
      if (actor->physicsMode > 0 || bodyActive(*actor)) {
        // The left and top edges are inclusive, the right and bottom ones strict. With left 200,
        // paddingLeft 50 and cacheWidth 32, an actor at colX 118 still counts as on screen (150 >=
        // 150), one at 117 does not.
        onScreen = actor->colX + actor->cacheWidth >= left - paddingLeft &&
                   actor->colY + actor->cacheHeight >= top - paddingTop &&
                   actor->colX < left + screenWidth + paddingRight &&
                   actor->colY < top + screenHeight + paddingBottom;
      }
      actor->isOnScreenCache = onScreen;

      if (actor->physicsMode == 0) {
        if (!actor->body) {
        } else if (actor->killLeaveScreen && !onScreen) {
          recycleActor(actor);
        } else if (bodyActive(*actor) || actor->alwaysSimulate || actor->isHUD) {
          actor->innerUpdate(elapsed, false);
        }
      } else if (actor->physicsMode >= 1) {
        if (actor->killLeaveScreen) {
          if (onScreen)
            actor->innerUpdate(elapsed, false);
          else
            recycleActor(actor);
        } else if (onScreen || actor->alwaysSimulate || actor->isHUD) {
          actor->innerUpdate(elapsed, false);
        }
      }
      // Collected now and switched off after the walk, so actors updated later in this step still
      // find handlesCollisions unchanged.
      if (actor->isDead()) tables.disableCollisionList.push_back(actor);
    });
  }

  keyPollOccurred = false;
  for (const auto& actor : tables.disableCollisionList) actor->handlesCollisions = false;

  for (const auto& tile : tables.animatedTiles) {
    if (!tile) continue;
    tile->update(elapsed);
    // Accumulates over all steps of a frame, so a tile change in the first step is not lost if the
    // second has none; draw clears it.
    tileUpdated = tileUpdated || tile->updateSource;
  }

  if (leave && leave->isActive())
    leave->update(elapsed);
  else if (enter && enter->isActive())
    enter->update(elapsed);

  if (tables.layers)
    tables.layers->forEach([&](int, const RegularLayerPtr& layer) {
      if (layer) layer->updatePosition(cameraX, cameraY, elapsed);
    });

  if (!NO_PHYSICS && DEBUG_DRAW && debugLayer) {
    debugLayer->setX(cameraX);
    debugLayer->setY(cameraY);
  }

  if (isShaking) {
    shakeTimer -= STEP_SIZE;
    if (shakeTimer <= 0) {
      stopShakingScreen();
    } else if (master) {
      const double r1 = rt::randomFloat(), r2 = rt::randomFloat();
      const double i = shakeIntensity, w = screenWidth, h = screenHeight;
      // Maps r1 to an offset around zero: with intensity 0.05 and width 640, 0 gives -32, 0.5
      // gives 0 and 0.75 gives 16, before SCALE. Moving master shakes its children together and
      // leaves cameraX and cameraY alone.
      master->setX((-i * w + 2 * i * w * r1) * SCALE);
      master->setY((-i * h + 2 * i * h * r2) * SCALE);
    }
  }
}

// Runs once per frame, even when no logic step ran. Overlays are wiped first because the drawing
// listeners paint their content anew each time.
void Engine::draw() {
  for (const auto& layer : tables.interactiveLayers) {
    if (!layer) continue;
    if (layer->overlay) layer->overlay->graphics().clear();
    if (layer->bitmapOverlay) layer->bitmapOverlay->graphics().clear();
  }

  if (tables.hudActors) {
    tables.hudActors->forEach([this](int id, const ActorPtr& actor) {
      // Removes the current entry during the walk, so forEach has to tolerate that.
      if (!actor || actor->isDead() || actor->recycled) tables.hudActors->remove(id);
    });
  }

  if (tables.allActors && tables.layers && g) {
    tables.allActors->forEach([this](int, const ActorPtr& actor) {
      if (!actor || !actor->whenDrawingListeners || actor->whenDrawingListeners->empty()) return;
      // Only tile layers have overlays; an actor placed on a background layer is not drawn on.
      auto layer = std::dynamic_pointer_cast<Layer>(tables.layers->get(actor->layerID));
      if (!layer || !layer->overlay) return;
      layer->drawnOn = true;
      // The one g is shared, so it is pointed at this actor's layer, moved to the actor and reset
      // before its listeners draw.
      g->graphics = &layer->overlay->graphics();
      g->canvas = layer->bitmapOverlay;
      g->translateToActor(actor.get());
      g->resetGraphicsSettings();
      invokeListeners(actor->whenDrawingListeners, rt::Value(g), 0, 0);
    });
  }

  for (const auto& layer : tables.interactiveLayers) {
    if (!layer || !layer->tiles) continue;
    // Tiles are redrawn only after a camera move or a tile change. The scaled offset is cut
    // towards zero: -401 at factor 0.5 gives -200.
    if (layer->cameraMoved || tileUpdated) {
      layer->tiles->draw(static_cast<int>(cameraX * layer->scrollFactorX),
                         static_cast<int>(cameraY * layer->scrollFactorY));
      layer->cameraMoved = false;
    }
  }
  // Cleared after the loop because all layers share the flag; clearing it inside would leave later
  // layers with old tiles.
  tileUpdated = false;

  if (g && transitionLayer) {
    g->graphics = &transitionLayer->graphics();
    g->canvas = transitionBitmapLayer;
    // The scene's own drawing listeners work in screen coordinates, unlike the actor ones above.
    g->translateToScreen();
    transitionLayer->graphics().clear();
    if (transitionBitmapLayer) transitionBitmapLayer->graphics().clear();
    g->resetGraphicsSettings();
    if (tables.whenDrawingListeners) invokeListeners(tables.whenDrawingListeners, rt::Value(g), 0, 0);
  }

  if (leave && leave->isActive())
    leave->draw(nullptr);
  else if (enter && enter->isActive())
    enter->draw(nullptr);

  // Comes last, after the layers, listeners and transition have drawn, and involves just the first
  // shader.
  if (!shaders.empty() && shaders.front()) shaders.front()->capture();
}

}  // namespace orlinth
