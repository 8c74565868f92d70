/*
 * Shows one background image behind or between scene content and keeps it in step with the camera.
 * The constructor only finds the model; load makes the display child, and later calls act on
 * whichever kind of child that was. A scrolling child keeps its own velocity and parallax and
 * moves itself, while a plain bitmap stays put inside the layer and the layer moves.
 * updatePosition is the per-frame entry and also drives the animation, whose position is held in
 * currIndex and currTime.
 */
#include "orlinth/models/scene/layers/BackgroundLayer.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/models/scene/SceneAssets.h"
#include "orlinth/EngineSettings.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {
// Screen size after scaling, with any fraction dropped, to match the scaled pixel sizes of the
// images it is compared with.
int screenW() { return static_cast<int>(Engine::screenWidth * Engine::SCALE); }
int screenH() { return static_cast<int>(Engine::screenHeight * Engine::SCALE); }
}  // namespace

BackgroundLayer::BackgroundLayer(int ID_, std::string layerName_, int order_, double scrollFactorX_,
                                 double scrollFactorY_, double opacity_, std::optional<platform::BlendMode> blendMode,
                                 int resourceID_, bool customScroll_)
    : RegularLayer(ID_, std::move(layerName_), order_, scrollFactorX_, scrollFactorY_, opacity_, blendMode),
      model(lookUp(resourceID_)),
      resourceID(resourceID_),
      customScroll(customScroll_) {}

ImageBackgroundPtr BackgroundLayer::lookUp(int id) {
  // A resource of another kind cannot be shown: treated as none. Negative ids are bare images.
  if (id < 0) return nullptr;
  return std::dynamic_pointer_cast<ImageBackground>(SceneAssets::resource(id));
}

void BackgroundLayer::load() {
  // Returns before any field is touched, so bgChild stays null after a reload that finds no image.
  if (!model || !model->img) {
    rt::trace("Warning: Could not load a background. Ignoring...");
    return;
  }
  const int sw = screenW(), sh = screenH();
  const int scw = static_cast<int>(Engine::sceneWidth * Engine::SCALE);
  const int sch = static_cast<int>(Engine::sceneHeight * Engine::SCALE);
  bitmap = std::make_shared<platform::Bitmap>(model->img, "auto", true);
  bitmap->setSmoothing(EngineSettings::current.antialias);
  currIndex = 0;
  currTime = 0;
  // A single frame is not an animation, so updatePosition then skips the frame clock.
  isAnimated = model->frames.size() > 1;
  frameCount = static_cast<int>(model->frames.size());
  double px, py;
  if (model->repeats) {
    if (!model->repeated) model->drawRepeated(this, sw, sh);
    // A custom scroll takes the layer's own factors; otherwise a repeating image follows the
    // parallax stored in its model.
    px = customScroll ? scrollFactorX : model->parallaxX;
    py = customScroll ? scrollFactorY : model->parallaxY;
  } else if (customScroll) {
    px = scrollFactorX;
    py = scrollFactorY;
  } else {
    const double w = model->img->width(), h = model->img->height();
    // Picks the factor that makes the image's far edge meet the screen's far edge when the camera
    // reaches the scene's end. Screen 640, image 800, scene 1280: 1 - 480 / 640 = 0.25, so a
    // camera at -640 puts the layer at -160 and the image ends at 640. An image no larger than the
    // screen, or at least as large as the scene, gets 0 and stays fixed. The condition also keeps
    // the divisor above zero.
    px = (sw < w && w < scw) ? 1 - (scw - w) / double(scw - sw) : 0;
    py = (sh < h && h < sch) ? 1 - (sch - h) / double(sch - sh) : 0;
  }
  // Tested before repeats, because a scrolling background needs the moving child even when its
  // image is not tiled.
  if (auto* scrolling = dynamic_cast<ScrollingBackground*>(model.get())) {
    bgChild = std::make_shared<ScrollingBitmap>(model->img, scrolling->xVelocity, scrolling->yVelocity, px, py,
                                                resourceID, model->repeats);
  } else if (model->repeats) {
    bgChild = std::make_shared<ScrollingBitmap>(model->img, 0, 0, px, py, resourceID);
  } else {
    cacheWidth = model->img->width();
    cacheHeight = model->img->height();
    // The plain bitmap has no parallax of its own; updatePosition reads these two fields, so the
    // computed factors must be stored here.
    scrollFactorX = px;
    scrollFactorY = py;
    bgChild = bitmap;
  }
  addChild(bgChild);
}

void BackgroundLayer::loadFromImg(platform::BitmapDataPtr image, bool tiled) {
  // Wrapping the image in a ScrollingBackground makes load choose the scrolling child even at zero
  // velocity, so setScrollSpeed can start it moving later. The id -1 marks a bare image with no
  // resource behind it.
  auto bg = std::make_shared<ScrollingBackground>(-1, -1, "", std::vector<int>{100}, 0, 0, tiled, 0, 0);
  bg->img = image;
  bg->frames = {image};
  model = bg;
  load();
}

void BackgroundLayer::reload(int id) {
  if (bgChild) {
    // The parent is checked because the child may already have been taken out of this layer or
    // placed in another container.
    if (bgChild->parent() == this) removeChild(bgChild);
    bgChild = nullptr;
  }
  resourceID = id;
  model = lookUp(id);
  load();
}

void BackgroundLayer::setImage(platform::BitmapDataPtr image) {
  if (bitmap) bitmap->setBitmapData(image);
  currIndex = 0;
  currTime = 0;
  // The animation restarts from frame 0, but its length still comes from the model, not from the
  // given image.
  isAnimated = model && model->frames.size() > 1;
  frameCount = model ? static_cast<int>(model->frames.size()) : 0;
}

void BackgroundLayer::setScrollSpeed(double x, double y) {
  // A plain bitmap has no velocity, so the call does nothing for it.
  if (auto* s = scrollingChild()) {
    s->xVelocity = x;
    s->yVelocity = y;
    s->scrolling = x != 0 || y != 0;
  }
}

void BackgroundLayer::setScrollFactor(double x, double y) {
  scrollFactorX = x;
  scrollFactorY = y;
  // The scrolling child works from its own copy of the factors, so both places are updated; a
  // plain bitmap picks up the new values at the next updatePosition.
  if (auto* s = scrollingChild()) {
    s->parallaxX = x;
    s->parallaxY = y;
    s->parallax = x != 0 || y != 0;
  }
}

void BackgroundLayer::updatePosition(double cameraX, double cameraY, double elapsed) {
  if (auto* s = scrollingChild()) {
    s->update(cameraX, cameraY, elapsed);
  } else {
    // Whole pixels, cut towards zero: camera -101 with factor 0.5 gives -50.5, placed at -50.
    setX(std::trunc(cameraX * scrollFactorX));
    setY(std::trunc(cameraY * scrollFactorY));
  }
  if (isAnimated) updateAnimation(elapsed);
}

void BackgroundLayer::updateAnimation(double elapsed) {
  currTime += elapsed;
  if (!model) return;
  // A frame without a duration counts as 0 and lasts a single update.
  const double d = currIndex >= 0 && currIndex < static_cast<int>(model->durations.size())
                       ? model->durations[currIndex] : 0;
  if (currTime < d) return;
  // Time beyond the frame's duration is dropped, and one call moves at most one frame: with a
  // duration of 100, two updates of 60 ms reach 120, step once and start again from 0.
  currTime = 0;
  currIndex = currIndex + 1 >= frameCount ? 0 : currIndex + 1;
  if (currIndex >= static_cast<int>(model->frames.size())) return;
  auto* s = scrollingChild();
  if (!s) {
    if (bitmap) bitmap->setBitmapData(model->frames[currIndex]);
    return;
  }
  // The index is kept aside while drawRepeated works with this layer, then put back, so the copies
  // below get the frame chosen above.
  cacheIndex = currIndex;
  if (model->repeats) model->drawRepeated(this, screenW(), screenH());
  currIndex = cacheIndex;
  auto copies = s->images();
  // A repeating background is shown by nine copies that must all change frame together; otherwise
  // only the first is used. Empty slots are skipped.
  const int last = model->repeats ? 9 : 1;
  for (int i = 0; i < last; ++i)
    if (*copies[i]) (*copies[i])->setBitmapData(model->frames[currIndex]);
}

// The scroll factors, ID and order are not listed here because they are registered with
// RegularLayer, named as the base.
RT_REGISTER {
  rt::BoxedClassBuilder<BackgroundLayer, RegularLayer, platform::Sprite, platform::DisplayObjectContainer,
                        platform::DisplayObject>(
      BackgroundLayer::CLASS_NAME, RegularLayer::CLASS_NAME)
      .field("model", &BackgroundLayer::model)
      .field("bitmap", &BackgroundLayer::bitmap)
      .field("resourceID", &BackgroundLayer::resourceID, "Int")
      .field("customScroll", &BackgroundLayer::customScroll, "Bool")
      .field("isAnimated", &BackgroundLayer::isAnimated, "Bool")
      .field("frameCount", &BackgroundLayer::frameCount, "Int")
      .field("currIndex", &BackgroundLayer::currIndex, "Int")
      .field("currTime", &BackgroundLayer::currTime, "Float")
      .field("cacheIndex", &BackgroundLayer::cacheIndex, "Int")
      .field("cacheWidth", &BackgroundLayer::cacheWidth, "Float")
      .field("cacheHeight", &BackgroundLayer::cacheHeight, "Float")
      .field("bgChild", &BackgroundLayer::bgChild)
      .method("updatePosition", &BackgroundLayer::updatePosition)
      .method("load", &BackgroundLayer::load)
      .method("loadFromImg", &BackgroundLayer::loadFromImg)
      .method("setScrollFactor", &BackgroundLayer::setScrollFactor)
      .method("setScrollSpeed", &BackgroundLayer::setScrollSpeed)
      .method("reload", &BackgroundLayer::reload)
      .method("setImage", &BackgroundLayer::setImage)
      .method("updateAnimation", &BackgroundLayer::updateAnimation)
      .method("getBitmap", &BackgroundLayer::getBitmap);
}

}  // namespace orlinth
