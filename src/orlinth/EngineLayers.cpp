// Layers of the running scene: lookups by id and name, insertion, removal and reordering, scroll factors and the
// off-screen tolerance. Every change to master's children is followed by refreshLayers, and every layer's `order`
// is kept equal to its draw position.
#include <algorithm>

#include "orlinth/Engine.h"
#include "orlinth/io/Xml.h"
#include "orlinth/models/scene/Layer.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"
#include "runtime/Trace.h"

namespace orlinth {

// A refType of 0 reads ref as a numeric ID, and any other value looks it up as an exact name. A
// table that is not built yet gives the same null as an unknown layer.
RegularLayerPtr Engine::getLayer(int refType, const std::string& ref) const {
  if (refType == 0) {
    if (!tables.layers) return nullptr;
    return tables.layers->get(Xml::toInt(ref));
  }
  if (!tables.layersByName) return nullptr;
  auto it = tables.layersByName->find(ref);
  return it == tables.layersByName->end() ? nullptr : it->second;
}

namespace {
// Gives -1 for a missing table, an unused position and a null entry alike, so the three getters
// below can run before the first refreshLayers.
int idAtPosition(const std::shared_ptr<std::map<int, RegularLayerPtr>>& table, int position) {
  if (!table) return -1;
  auto it = table->find(position);
  return it == table->end() || !it->second ? -1 : it->second->ID;
}
}  // namespace

// -1 when the scene has no tile layer at that position.
int Engine::getTopLayer() const { return idAtPosition(tables.layersToDraw, topLayer); }
int Engine::getBottomLayer() const { return idAtPosition(tables.layersToDraw, bottomLayer); }
int Engine::getMiddleLayer() const { return idAtPosition(tables.layersToDraw, middleLayer); }

int Engine::getNumberOfLayers() const { return master ? master->numChildren() : 0; }

int Engine::getOrderOfLayer(int refType, const std::string& ref) const {
  RegularLayerPtr layer = getLayer(refType, ref);
  if (!layer) {
    rt::trace("Layer " + ref + " does not exist");
    return -1;
  }
  return layer->order;
}

// One above the largest ID in use, so gaps are not filled: IDs 0, 1 and 4 give 5, and no layers
// give 0. The ID is not reserved; a second call before the layer is inserted returns the same
// number.
int Engine::getNextLayerID() const {
  int largest = -1;
  if (tables.layers)
    for (const auto& l : tables.layers->values()) largest = std::max(largest, l->ID);
  return largest + 1;
}

// A missing layer and one that is not a Layer both give 0.
int Engine::getNumberOfActorsWithinLayer(int refType, const std::string& ref) const {
  auto layer = std::dynamic_pointer_cast<Layer>(getLayer(refType, ref));
  return layer ? layer->actorContainer->numChildren() : 0;
}

// Rebuilds the position map and the bottom, middle and top positions from master's child order.
// Positions are child indices, so a child that is not a RegularLayer leaves a gap in the map.
void Engine::refreshLayers() {
  if (!master) return;
  const int n = master->numChildren();
  if (!tables.layersToDraw) tables.layersToDraw = std::make_shared<std::map<int, RegularLayerPtr>>();
  tables.layersToDraw->clear();
  // The position fields keep their old values here, but the map is already empty, so the ID
  // getters return -1.
  if (n == 0) return;
  int k = 0;
  // Index of the middle tile layer, counted from the bottom and rounded down: 3 tile layers give 1
  // (the second), 4 give 2 (the third). It relies on interactiveLayers being up to date before
  // this call, while k counts the tile layers met on the walk.
  const int m = static_cast<int>(tables.interactiveLayers.size() * 0.5);
  bool bottomFound = false, middleFound = false;
  for (int i = 0; i < n; ++i) {
    auto layer = std::dynamic_pointer_cast<RegularLayer>(master->getChildAt(i));
    if (!layer) continue;
    // The draw position is the layer's order from now on.
    layer->order = i;
    (*tables.layersToDraw)[i] = layer;
    if (std::dynamic_pointer_cast<Layer>(layer)) {
      if (!bottomFound) {
        bottomLayer = i;
        bottomFound = true;
      }
      if (!middleFound && k == m) {
        middleLayer = i;
        middleFound = true;
      }
      ++k;
      // Overwritten at each tile layer, so the last one met is the top.
      topLayer = i;
    }
  }
}

void Engine::insertLayer(const RegularLayerPtr& layer, int order) {
  if (!layer || !master) return;
  // The child count itself is a valid position and appends: with 3 children, an order of 9 becomes
  // 3.
  const int position = std::clamp(order, 0, master->numChildren());
  master->addChildAt(layer, position);
  if (auto b = std::dynamic_pointer_cast<BackgroundLayer>(layer)) tables.backgroundLayers.push_back(b);
  else if (auto l = std::dynamic_pointer_cast<Layer>(layer)) tables.interactiveLayers.push_back(l);
  if (!tables.layers) tables.layers = std::make_shared<rt::IntHashTable<RegularLayerPtr>>();
  if (!tables.layersByName) tables.layersByName = std::make_shared<std::map<std::string, RegularLayerPtr>>();
  tables.layers->set(layer->ID, layer);
  (*tables.layersByName)[layer->layerName] = layer;
  // Must follow the push into interactiveLayers, whose size decides the middle layer.
  refreshLayers();
}

void Engine::removeLayer(const RegularLayerPtr& layer) {
  if (!layer || !master) return;
  if (layer->parent() == master.get()) master->removeChild(layer);
  if (auto b = std::dynamic_pointer_cast<BackgroundLayer>(layer)) {
    auto it = std::find(tables.backgroundLayers.begin(), tables.backgroundLayers.end(), b);
    if (it != tables.backgroundLayers.end()) tables.backgroundLayers.erase(it);
  } else if (auto l = std::dynamic_pointer_cast<Layer>(layer)) {
    auto it = std::find(tables.interactiveLayers.begin(), tables.interactiveLayers.end(), l);
    if (it != tables.interactiveLayers.end()) tables.interactiveLayers.erase(it);
  }
  // The ID and name entries are dropped only if they still point to this layer, since a layer
  // inserted later under the same name has taken over the entry.
  if (tables.layers && tables.layers->get(layer->ID) == layer) tables.layers->remove(layer->ID);
  if (tables.layersByName) {
    auto it = tables.layersByName->find(layer->layerName);
    if (it != tables.layersByName->end() && it->second == layer) tables.layersByName->erase(it);
  }
  refreshLayers();
}

void Engine::moveLayerToOrder(int refType, const std::string& ref, int order) {
  RegularLayerPtr layer = getLayer(refType, ref);
  if (!layer || !master || layer->parent() != master.get()) {
    rt::trace("Layer " + ref + " does not exist");
    return;
  }
  int target = std::max(order, 0);
  // The layer is already a child, so the last valid index is one below the count, unlike in
  // insertLayer: with 4 children, an order of 10 becomes 3.
  if (target >= master->numChildren()) target = master->numChildren() - 1;
  if (target == master->getChildIndex(layer)) return;
  master->setChildIndex(layer, target);
  refreshLayers();
}

void Engine::setScrollFactor(int layerID, double amountX, std::optional<double> amountY) {
  RegularLayerPtr layer = tables.layers ? tables.layers->get(layerID) : nullptr;
  if (!layer) {
    rt::trace("Layer ID: " + std::to_string(layerID) + " does not exist");
    return;
  }
  layer->scrollFactorX = amountX;
  // Without amountY both axes share amountX; an explicit 0 is kept as a real value.
  layer->scrollFactorY = amountY ? *amountY : amountX;
}

// Margins in game pixels around the screen, in the order top, left, bottom, right. update adds
// them to the physics bounds and to the on-screen test, so larger values keep actors running, and
// spare those with killLeaveScreen, further outside the view.
void Engine::setOffscreenTolerance(int top, int left, int bottom, int right) {
  paddingTop = top;
  paddingLeft = left;
  paddingBottom = bottom;
  paddingRight = right;
}

}  // namespace orlinth
