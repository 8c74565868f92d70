/*
 * Loads the frames of an image background from the scene's assets and, for a repeating one,
 * enlarges each into a tiled copy that covers the screen. The constructor loads at once if the
 * atlas is active; otherwise the frames arrive with a later loadGraphics. Loading and unloading
 * name a frame by the same frameKey, so both reach the same stored image. img serves both as the
 * current picture and as the working slot through which drawRepeated receives and returns a frame.
 */
#include "orlinth/models/background/ImageBackground.h"

#include "orlinth/Engine.h"
#include "orlinth/models/scene/SceneAssets.h"
#include "runtime/Registry.h"

namespace orlinth {

namespace {
platform::BitmapDataPtr placeholder() { return platform::BitmapData::create(1, 1, true, 0xFFFFFFFF); }
}  // namespace

ImageBackground::ImageBackground(int ID_, int atlasID_, std::string name_, std::vector<int> durations_,
                                 double parallaxX_, double parallaxY_, bool repeats_)
    : Resource(ID_, std::move(name_), atlasID_),
      durations(std::move(durations_)),
      parallaxX(parallaxX_),
      parallaxY(parallaxY_),
      repeats(repeats_) {
  loadIfActive();
}

void ImageBackground::loadIfActive() {
  if (SceneAssets::atlasActive(atlasID)) loadGraphics();
  repeated = false;
}

void ImageBackground::loadGraphics() {
  std::vector<platform::BitmapDataPtr> raw;
  // A background without durations is a still picture and has the single frame 0.
  const int n = durations.empty() ? 1 : static_cast<int>(durations.size());
  for (int i = 0; i < n; ++i) {
    auto image = SceneAssets::image(frameKey(i), "assets/graphics/" + Engine::IMG_BASE + "/background-" +
                                                     std::to_string(ID) + "-" + std::to_string(i) + ".png");
    // A frame that cannot be found shows as a 1 x 1 placeholder.
    if (!image || image->width() == 0 || image->height() == 0) image = placeholder();
    raw.push_back(std::move(image));
  }
  // The old frames go only once the whole new set is in raw, so the two sets never mix.
  frames.clear();
  for (auto& f : raw) {
    if (!repeats) {
      frames.push_back(f);
    } else {
      // drawRepeated reads and replaces img, so each frame is put there first and its tiled copy
      // is taken back afterwards.
      img = f;
      drawRepeated(nullptr, static_cast<int>(Engine::screenWidth * Engine::SCALE),
                   static_cast<int>(Engine::screenHeight * Engine::SCALE));
      frames.push_back(img);
    }
  }
  // There is at least one frame here, because n is never below 1. This also undoes the use of img
  // as a working slot, which left the last frame in it.
  img = frames.front();
}

void ImageBackground::unloadGraphics() {
  img = placeholder();
  currFrame = 0;
  repeated = false;
  // All frames share the one placeholder, and the list keeps one entry per duration, so an index
  // that follows the durations stays in range.
  frames.assign(durations.size(), img);
  if (durations.empty()) {
    SceneAssets::dropImage(frameKey(0));
  } else {
    for (size_t i = 0; i < durations.size(); ++i) SceneAssets::dropImage(frameKey(static_cast<int>(i)));
  }
}

void ImageBackground::drawRepeated(const void*, int width, int height) {
  if (!img) return;
  const int w = img->width(), h = img->height();
  // An image that already covers the area stays as it is, and one without a size must not reach
  // the divisions below. Both still count as repeated.
  if ((w >= width && h >= height) || w <= 0 || h <= 0) {
    repeated = true;
    return;
  }
  int W = width, H = height;
  // Rounds up to whole tiles: width 640 with a 200 pixel image gives 640 + 200 - 40 = 800, four
  // columns. An exact fit gains a spare one, 600 becoming 800.
  if (width > w) W = width + w - (width % w);
  if (height > h) H = height + h - (height % h);
  // In a direction where the image is already larger, W or H stays at the screen size, so the
  // maximum keeps the whole image.
  auto out = platform::BitmapData::create(std::max(W, w), std::max(H, h), true, 0xFFFFFFFF);
  const int rowsN = H / h, columnsN = W / w;
  const platform::Rectangle source(0, 0, w, h);
  // The loops include the upper bound because an image larger than the area in one direction gives
  // a count of 0 there, as in 640 / 800, and its single row or column must still be copied.
  for (int r = 0; r <= rowsN; ++r)
    for (int c = 0; c <= columnsN; ++c) out->copyPixels(*img, source, platform::Point(c * w, r * h));
  img = out;
  repeated = true;
}

ScrollingBackground::ScrollingBackground(int ID_, int atlasID_, std::string name_, std::vector<int> durations_,
                                         double parallaxX_, double parallaxY_, bool repeats_, double xVelocity_,
                                         double yVelocity_)
    : ImageBackground(ID_, atlasID_, std::move(name_), std::move(durations_), parallaxX_, parallaxY_, repeats_),
      xVelocity(xVelocity_),
      yVelocity(yVelocity_) {}

const rt::ClassInfo* ImageBackground::classInfo() const {
  static const rt::ClassInfo* info = rt::Registry::instance().find(CLASS_NAME);
  return info;
}

const rt::ClassInfo* ScrollingBackground::classInfo() const {
  static const rt::ClassInfo* info = rt::Registry::instance().find(CLASS_NAME);
  return info;
}

RT_REGISTER {
  rt::ClassBuilder<ImageBackground>(ImageBackground::CLASS_NAME, Resource::CLASS_NAME)
      .field("currFrame", &ImageBackground::currFrame)
      .field("currTime", &ImageBackground::currTime)
      .field("parallaxX", &ImageBackground::parallaxX)
      .field("parallaxY", &ImageBackground::parallaxY)
      .field("repeats", &ImageBackground::repeats)
      .field("repeated", &ImageBackground::repeated);
  rt::ClassBuilder<ScrollingBackground>(ScrollingBackground::CLASS_NAME, ImageBackground::CLASS_NAME)
      .field("xVelocity", &ScrollingBackground::xVelocity)
      .field("yVelocity", &ScrollingBackground::yVelocity);
}

}  // namespace orlinth
