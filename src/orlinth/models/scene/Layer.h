#pragma once
#include <memory>
#include <optional>
#include <string>

#include "orlinth/models/scene/TileLayer.h"
#include "orlinth/models/scene/layers/RegularLayer.h"

namespace orlinth {

// An interactive scene layer: its tile grid at the bottom, then the actor container and two per-frame drawing
// overlays. Owns the tile layer and its five child containers.
class Layer : public RegularLayer {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.scene.Layer";

  // The tile layer must not be null.
  Layer(int ID, std::string layerName, int order, double scrollFactorX, double scrollFactorY, double opacity,
        std::optional<platform::BlendMode> blendMode, TileLayerPtr tiles);

  // Scrolls the layer and its overlays with the camera and notes when the camera entered another tile cell.
  void updatePosition(double cameraX, double cameraY, double elapsed) override;

  TileLayerPtr tiles;
  platform::SpritePtr underActors;
  platform::SpritePtr overActors;
  platform::SpritePtr actorContainer;
  platform::SpritePtr overlay;
  platform::SpritePtr bitmapOverlay;
  int color = 0;
  bool drawnOn = true;
  bool cameraMoved = true;
  int cameraOldX = 1;
  int cameraOldY = 1;
};

using LayerPtr = std::shared_ptr<Layer>;

}  // namespace orlinth
