/*
 * Assembles an interactive scene layer from its tile grid and sprite containers, and scrolls them
 * with the camera. The constructor fixes the stacking order. Each updatePosition call then places
 * the overlays, tiles and layer, and compares the camera's tile cell with the one stored by the
 * previous call to decide whether cameraMoved must be set.
 */
#include "orlinth/models/scene/Layer.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/models/Scene.h"
#include "orlinth/EngineSettings.h"
#include "runtime/Registry.h"

namespace orlinth {

Layer::Layer(int ID_, std::string layerName_, int order_, double scrollFactorX_, double scrollFactorY_,
             double opacity_, std::optional<platform::BlendMode> blendMode, TileLayerPtr tiles_)
    : RegularLayer(ID_, std::move(layerName_), order_, scrollFactorX_, scrollFactorY_, opacity_, blendMode),
      tiles(std::move(tiles_)) {
  tiles->reset();
  tiles->blendName = blendMode ? std::string(platform::blendModeName(*blendMode)) : "null";
  underActors = platform::Sprite::create();
  actorContainer = platform::Sprite::create();
  overActors = platform::Sprite::create();
  overlay = platform::Sprite::create();
  bitmapOverlay = platform::Sprite::create();
  // Later children draw above earlier ones, so this order puts the tiles at the bottom and the
  // bitmap overlay on top.
  addChild(tiles);
  addChild(underActors);
  addChild(actorContainer);
  addChild(overActors);
  addChild(overlay);
  addChild(bitmapOverlay);
}

void Layer::updatePosition(double cameraX, double cameraY, double) {
  // The tile scroll is scaled first and then cut to whole pixels, from the unrounded camera: 10.6
  // at factor 0.5 gives 5.
  const int sx = static_cast<int>(cameraX * scrollFactorX);
  const int sy = static_cast<int>(cameraY * scrollFactorY);
  double px, py;
  if (EngineSettings::current.pixelsnap) {
    // Rounds halves upward, so 10.5 becomes 11 and -10.5 becomes -10; without snapping, trunc
    // gives 10 and -10.
    px = std::floor(cameraX + 0.5);
    py = std::floor(cameraY + 0.5);
  } else {
    px = std::trunc(cameraX);
    py = std::trunc(cameraY);
  }
  // The overlays take the full camera offset without the scroll factor, which is applied to the
  // layer itself below.
  overlay->setX(-px);
  overlay->setY(-py);
  bitmapOverlay->setX(-px);
  bitmapOverlay->setY(-py);
  tiles->setPosition(-sx, -sy);
  setX(std::trunc(px * scrollFactorX));
  setY(std::trunc(py * scrollFactorY));
  // Starting from the old cell means an axis with no scene or a zero tile size reports no
  // movement.
  int cx = cameraOldX, cy = cameraOldY;
  if (Engine::engine && Engine::engine->scene) {
    const Scene& s = *Engine::engine->scene;
    const double cw = s.tileWidth * Engine::SCALE, ch = s.tileHeight * Engine::SCALE;
    // With cells 32 pixels wide, sx from 64 to 95 stays in cell 2 and 96 enters cell 3.
    if (cw > 0) cx = static_cast<int>(sx / cw);
    if (ch > 0) cy = static_cast<int>(sy / ch);
  } else if (tiles->scene) {
    const double cw = tiles->scene->tileWidth * Engine::SCALE, ch = tiles->scene->tileHeight * Engine::SCALE;
    if (cw > 0) cx = static_cast<int>(sx / cw);
    if (ch > 0) cy = static_cast<int>(sy / ch);
  }
  // Only ever raised here, so a crossing stays noted through later calls that stay within one
  // cell.
  cameraMoved = cameraMoved || cx != cameraOldX || cy != cameraOldY;
  cameraOldX = cx;
  cameraOldY = cy;
}

RT_REGISTER {
  rt::BoxedClassBuilder<Layer, RegularLayer, platform::Sprite, platform::DisplayObjectContainer, platform::DisplayObject>(
      Layer::CLASS_NAME, RegularLayer::CLASS_NAME)
      .field("tiles", &Layer::tiles)
      .field("underActors", &Layer::underActors)
      .field("overActors", &Layer::overActors)
      .field("actorContainer", &Layer::actorContainer)
      .field("overlay", &Layer::overlay)
      .field("bitmapOverlay", &Layer::bitmapOverlay)
      .field("color", &Layer::color, "Int")
      .field("drawnOn", &Layer::drawnOn, "Bool")
      .field("cameraMoved", &Layer::cameraMoved, "Bool")
      .field("cameraOldX", &Layer::cameraOldX, "Int")
      .field("cameraOldY", &Layer::cameraOldY, "Int")
      .method("updatePosition", &Layer::updatePosition);
}

}  // namespace orlinth
