#pragma once
#include <memory>
#include <optional>
#include <string>

#include "orlinth/models/background/ImageBackground.h"
#include "orlinth/models/scene/ScrollingBitmap.h"
#include "orlinth/models/scene/layers/RegularLayer.h"
#include "platform/display/Bitmap.h"

namespace orlinth {

// The scene layer that shows an image background: a plain bitmap, or a scrolling bitmap when the image repeats or
// scrolls; it follows the camera and steps the animation frames. Owns the shown child; the model is shared.
class BackgroundLayer : public RegularLayer {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.scene.layers.BackgroundLayer";

  BackgroundLayer(int ID, std::string layerName, int order, double scrollFactorX, double scrollFactorY,
                  double opacity, std::optional<platform::BlendMode> blendMode, int resourceID, bool customScroll);

  void updatePosition(double cameraX, double cameraY, double elapsed) override;
  // Makes the shown child from the model; traces a warning and shows nothing when there is no image.
  virtual void load();
  void loadFromImg(platform::BitmapDataPtr image, bool tiled);
  virtual void setScrollFactor(double x, double y);
  virtual void setScrollSpeed(double x, double y);
  void reload(int resourceID);
  void setImage(platform::BitmapDataPtr image);
  void updateAnimation(double elapsed);
  platform::DisplayObjectPtr getBitmap() const { return bgChild; }

  ImageBackgroundPtr model;
  platform::BitmapPtr bitmap;
  int resourceID;
  bool customScroll;
  bool isAnimated = false;
  int frameCount = 0;
  int currIndex = 0;
  double currTime = 0;
  int cacheIndex = 0;
  double cacheWidth = 0;
  double cacheHeight = 0;
  platform::DisplayObjectPtr bgChild;

  ScrollingBitmap* scrollingChild() const { return dynamic_cast<ScrollingBitmap*>(bgChild.get()); }

private:
  static ImageBackgroundPtr lookUp(int resourceID);
};

using BackgroundLayerPtr = std::shared_ptr<BackgroundLayer>;

}  // namespace orlinth
