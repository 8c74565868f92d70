// Putting actors on layers and moving them between layers.
#include "orlinth/Engine.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/scene/Layer.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {
std::shared_ptr<Layer> actorLayer(const Engine& e, int layerID) {
  if (!e.layers) return nullptr;
  return std::dynamic_pointer_cast<Layer>(e.layers->get(layerID));
}
}  // namespace

void Engine::moveActorToLayer(Actor& actor, int layerID) {
  if (!actor.view) return;
  if (auto layer = actorLayer(*this, layerID)) {
    layer->actorContainer->addChild(actor.view);
    actor.layerID = layerID;
    return;
  }
  if (layers && !layers->isEmpty())
    rt::trace("Layer ID: " + std::to_string(layerID) + " does not exist. Placing actor on default layer.");
  if (defaultGroup) defaultGroup->addChild(actor.view);
}

void Engine::removeActorFromLayer(Actor& actor, int layerID) {
  if (!actor.view) return;
  if (auto layer = actorLayer(*this, layerID)) {
    if (actor.view->parent() == layer->actorContainer.get()) {
      layer->actorContainer->removeChild(actor.view.get());
      return;
    }
  }
  if (defaultGroup && actor.view->parent() == defaultGroup.get()) defaultGroup->removeChild(actor.view.get());
}

void Engine::moveToLayer(Actor& actor, int refType, const std::string& ref) {
  auto layer = std::dynamic_pointer_cast<Layer>(getLayer(refType, ref));
  if (!layer || layer->ID == actor.layerID) return;
  removeActorFromLayer(actor, actor.layerID);
  moveActorToLayer(actor, layer->ID);
}

void Engine::bringToFront(Actor& actor) {
  removeActorFromLayer(actor, actor.layerID);
  moveActorToLayer(actor, getTopLayer());
}

void Engine::sendToBack(Actor& actor) {
  removeActorFromLayer(actor, actor.layerID);
  moveActorToLayer(actor, getBottomLayer());
}

namespace {
// The next actor layer from the actor's layer order in the given direction, or null.
std::shared_ptr<Layer> nextActorLayer(const Engine& e, int layerID, int direction) {
  auto current = actorLayer(e, layerID);
  if (!current || !e.layers) return nullptr;
  int bestOrder = direction > 0 ? 1 << 30 : -(1 << 30);
  std::shared_ptr<Layer> best;
  for (const auto& l : e.layers->values()) {
    auto layer = std::dynamic_pointer_cast<Layer>(l);
    if (!layer) continue;
    const int o = layer->order;
    if (direction > 0 ? (o > current->order && o < bestOrder) : (o < current->order && o > bestOrder)) {
      bestOrder = o;
      best = layer;
    }
  }
  return best;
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
