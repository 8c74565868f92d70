#pragma once
// The transitions that move or coarsen the scene's picture instead of covering it: a slide and a mosaic.
#include <memory>
#include <string>

#include "orlinth/graphics/transitions/Transition.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/geom/Matrix.h"

namespace orlinth {

// Pushes a picture of the scene taken at start off the screen while the live scene follows it in from the
// opposite edge. Owns its shape and three screen bitmaps; holds the scene's layers and colour by reference.
class SlideTransition : public rt::Registered<SlideTransition, Transition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.SlideTransition";
  static constexpr const char* SLIDE_UP = "up";
  static constexpr const char* SLIDE_DOWN = "down";
  static constexpr const char* SLIDE_LEFT = "left";
  static constexpr const char* SLIDE_RIGHT = "right";

  SlideTransition(std::shared_ptr<platform::DisplayObjectContainer> sceneSpr, std::shared_ptr<platform::Shape> sceneCol,
                  double duration, const std::string& direction);
  ~SlideTransition() override;
  void start() override;
  void draw(platform::Graphics* graphics) override;
  void cleanup() override;
  // "oldTx", "oldTy", "newTx", "newTy": the translations of the two matrices.
  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;

  std::shared_ptr<platform::DisplayObjectContainer> sceneSpr;
  std::shared_ptr<platform::Shape> sceneCol;
  std::shared_ptr<platform::BitmapData> oldBitmap, newBitmap, drawBitmap;
  platform::Matrix oldSceneMatrix, newSceneMatrix;
  double tx = 0, ty = 0;
  std::shared_ptr<platform::Shape> rect;

private:
  void snapshot(platform::BitmapData& into) const;
};

// Shows the live scene as a mosaic of square blocks whose size moves from the begin to the end size. Owns its
// shape and the snapshot bitmap.
class PixelizeTransition : public rt::Registered<PixelizeTransition, Transition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.PixelizeTransition";
  PixelizeTransition(double duration, int beginPixelSize, int endPixelSize);
  ~PixelizeTransition() override;
  void start() override;
  void draw(platform::Graphics* graphics) override;
  void cleanup() override;
  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;

  int pixelSize;
  int beginPixelSize, endPixelSize;
  std::shared_ptr<platform::Shape> rect;
  std::shared_ptr<platform::BitmapData> srcImg;
  int c = 0, r = 0, xOverflow = 0, yOverflow = 0, halfSize = 0;
  platform::Rectangle pixelRect;
};

}  // namespace orlinth
