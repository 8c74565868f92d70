#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display/BlendMode.h"
#include "platform/display/Sprite.h"

namespace orlinth {

// The common record of every scene layer (id, name, stacking order, scroll factors) and the display container that
// shows it. The engine's layer tables refer to layers; the scene record owns them.
class RegularLayer : public platform::Sprite {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.scene.layers.RegularLayer";

  RegularLayer(int ID, std::string layerName, int order, double scrollFactorX, double scrollFactorY, double opacity,
               std::optional<platform::BlendMode> blendMode);

  // Places the layer for the camera offset (screen pixels, zero or negative); elapsed in ms. Nothing here.
  virtual void updatePosition(double cameraX, double cameraY, double elapsed) {}

  int ID;
  std::string layerName;
  int order;  // draw position: 0 is the back-most layer once the engine has set the scene up
  double scrollFactorX;
  double scrollFactorY;
  double opacity = 0;  // reachable by name only; the given opacity is the display alpha
};

using RegularLayerPtr = std::shared_ptr<RegularLayer>;

}  // namespace orlinth
