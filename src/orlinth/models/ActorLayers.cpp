// The actor's place in the layer stack and within its layer.
#include <algorithm>

#include "orlinth/Engine.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/scene/layers/RegularLayer.h"

namespace orlinth {

void Actor::moveToLayer(int refType, const std::string& ref) {
  // HUD actors, actors without an engine and destroyed ones stay where they are; the four methods
  // below keep the same rule.
  if (isHUD || !engine || destroyed) return;
  engine->moveToLayer(*this, refType, ref);
}
void Actor::bringToFront() {
  if (!isHUD && engine && !destroyed) engine->bringToFront(*this);
}
void Actor::bringForward() {
  if (!isHUD && engine && !destroyed) engine->bringForward(*this);
}
void Actor::sendToBack() {
  if (!isHUD && engine && !destroyed) engine->sendToBack(*this);
}
void Actor::sendBackward() {
  if (!isHUD && engine && !destroyed) engine->sendBackward(*this);
}

namespace {
// Null when there is no view or the view has no parent, so the index methods below have nothing to
// reorder for an unattached view.
platform::DisplayObjectContainer* parentOf(const ActorView* v) { return v ? v->parent() : nullptr; }
}  // namespace

void Actor::moveToTop() {
  if (auto* p = parentOf(view.get())) p->setChildIndex(view.get(), p->numChildren() - 1);
}
void Actor::moveToBottom() {
  if (auto* p = parentOf(view.get())) p->setChildIndex(view.get(), 0);
}
void Actor::moveUp() {
  if (auto* p = parentOf(view.get())) {
    const int i = p->getChildIndex(view.get());
    // The topmost index is numChildren() - 1 and stays put: with 3 children, 1 becomes 2 and 2 is
    // kept.
    if (i < p->numChildren() - 1) p->setChildIndex(view.get(), i + 1);
  }
}
void Actor::moveDown() {
  if (auto* p = parentOf(view.get())) {
    const int i = p->getChildIndex(view.get());
    if (i > 0) p->setChildIndex(view.get(), i - 1);
  }
}
int Actor::getZIndex() const {
  auto* p = parentOf(view.get());
  return p ? p->getChildIndex(view.get()) : -1;
}
void Actor::setZIndex(int z) {
  auto* p = parentOf(view.get());
  if (!p) return;
  // With 4 children, 9 becomes 3 and -2 becomes 0, so the parent is handed an index it has.
  z = std::max(0, std::min(z, p->numChildren() - 1));
  p->setChildIndex(view.get(), z);
}
int Actor::getLayerOrder() const {
  // Zero also stands for a missing engine, table or layer, so it cannot be told from a real order
  // of 0.
  if (!engine || !engine->tables.layers) return 0;
  auto l = engine->tables.layers->get(layerID);
  return l ? l->order : 0;
}
std::string Actor::getLayerName() const {
  if (!engine || !engine->tables.layers) return "";
  auto l = engine->tables.layers->get(layerID);
  return l ? l->layerName : "";
}

}  // namespace orlinth
