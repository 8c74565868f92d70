#pragma once
#include <memory>
#include <vector>

#include "orlinth/models/Background.h"
#include "orlinth/models/Resource.h"
#include "platform/display/BitmapData.h"

namespace orlinth {

// An image background resource: its frames (tiled to cover the screen when it repeats), frame durations and
// parallax factors. Background layers animate and place it. Its images come and go with its atlas.
class ImageBackground : public Resource, public Background {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.background.ImageBackground";

  ImageBackground(int ID, int atlasID, std::string name, std::vector<int> durations, double parallaxX,
                  double parallaxY, bool repeats);
  const rt::ClassInfo* classInfo() const override;

  void loadGraphics() override;
  void unloadGraphics() override;
  void update() override {}
  void draw(platform::Graphics&, int, int, int, int) override {}
  // Replaces img by a copy tiled to cover width x height (screen pixels) and sets `repeated`.
  void drawRepeated(const void* layer, int width, int height);

  int currFrame = 0;
  double currTime = 0;
  platform::BitmapDataPtr img;
  std::vector<platform::BitmapDataPtr> frames;
  std::vector<int> durations;
  double parallaxX;
  double parallaxY;
  bool repeats;
  bool repeated = false;

protected:
  // The constructor's load, run once the derived part exists.
  void loadIfActive();
  std::string frameKey(int i) const { return std::to_string(ID) + "-" + std::to_string(i) + ".png"; }
};

// An image background that also scrolls by itself at xVelocity, yVelocity (handed to its layer's scrolling bitmap).
class ScrollingBackground : public ImageBackground {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.background.ScrollingBackground";

  ScrollingBackground(int ID, int atlasID, std::string name, std::vector<int> durations, double parallaxX,
                      double parallaxY, bool repeats, double xVelocity, double yVelocity);
  const rt::ClassInfo* classInfo() const override;

  double xVelocity;
  double yVelocity;
};

using ImageBackgroundPtr = std::shared_ptr<ImageBackground>;

}  // namespace orlinth
