// Putting actors on layers and moving them between layers.
#include "orlinth/Engine.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/scene/Layer.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {
// The actor container of a layer id: only the scene's own tile layers have one.
platform::DisplayObjectContainer* containerOf(const Engine& e, int layerID) {
  if (!e.tables.actorsPerLayer) return nullptr;
  auto it = e.tables.actorsPerLayer->find(layerID);
  return it == e.tables.actorsPerLayer->end() ? nullptr : it->second.get();
}
}  // namespace

// Adds the view only; taking it out of its old container is the caller's part, so the methods
// below call removeActorFromLayer first.
void Engine::moveActorToLayer(Actor& actor, int layerID) {
  if (!actor.view) return;
  platform::DisplayObjectContainer* container = containerOf(*this, layerID);
  if (!container) {
    rt::trace("Layer ID: " + std::to_string(layerID) + " does not exist");
    rt::trace("Putting actor inside default group");
    container = defaultGroup.get();
  }
  if (container) container->addChild(actor.view);
  // The requested id is kept even when the view went into the default container. A later removal
  // then misses the same id and looks in the default container too.
  actor.layerID = layerID;
}

void Engine::removeActorFromLayer(Actor& actor, int layerID) {
  if (!actor.view) return;
  platform::DisplayObjectContainer* container = containerOf(*this, layerID);
  if (!container) {
    rt::trace("Layer ID: " + std::to_string(layerID) + " does not exist");
    rt::trace("Assuming default group");
    container = defaultGroup.get();
  }
  // A recycled actor has already left its container when optimizePool sends it through
  // removeActor; the contains test makes that second removal do nothing.
  if (container && container->contains(actor.view.get())) container->removeChild(actor.view.get());
}

void Engine::moveToLayer(Actor& actor, int refType, const std::string& ref) {
  auto layer = std::dynamic_pointer_cast<Layer>(getLayer(refType, ref));
  // The cast gives null for a background layer, so the actor stays put. A move to its present
  // layer also ends here, which keeps its place among that layer's actors.
  if (!layer || layer->ID == actor.layerID) return;
  removeActorFromLayer(actor, actor.layerID);
  moveActorToLayer(actor, layer->ID);
}

void Engine::bringToFront(Actor& actor) {
  // Runs even when the actor is already on the top layer: taking the view out and adding it again
  // puts it above the others there.
  removeActorFromLayer(actor, actor.layerID);
  moveActorToLayer(actor, getTopLayer());
}

void Engine::sendToBack(Actor& actor) {
  removeActorFromLayer(actor, actor.layerID);
  // The actor lands on the bottom layer but above the actors already in it, as moveActorToLayer
  // adds at the top.
  moveActorToLayer(actor, getBottomLayer());
}

namespace {
// The nearest tile layer from the actor's layer in the draw direction (+1 front, -1 back), passing over background
// layers; null at the end of the stack.
std::shared_ptr<Layer> nextActorLayer(const Engine& e, int layerID, int direction) {
  if (!e.tables.layers || !e.tables.layersToDraw) return nullptr;
  RegularLayerPtr current = e.tables.layers->get(layerID);
  if (!current) return nullptr;
  // With a tile layer at order 0, a background at 1 and a tile layer at 2, going +1 from 0 passes
  // 1 and returns 2; from 2 it finds nothing at 3 and returns null. A gap in the order numbers
  // ends the walk in the same way.
  for (int p = current->order + direction;; p += direction) {
    auto it = e.tables.layersToDraw->find(p);
    if (it == e.tables.layersToDraw->end()) return nullptr;
    if (auto layer = std::dynamic_pointer_cast<Layer>(it->second)) return layer;
  }
}
}  // namespace

void Engine::bringForward(Actor& actor) {
  if (auto next = nextActorLayer(*this, actor.layerID, +1)) {
    removeActorFromLayer(actor, actor.layerID);
    moveActorToLayer(actor, next->ID);
  }
}

void Engine::sendBackward(Actor& actor) {
  if (auto next = nextActorLayer(*this, actor.layerID, -1)) {
    removeActorFromLayer(actor, actor.layerID);
    moveActorToLayer(actor, next->ID);
  }
}

}  // namespace orlinth
