#pragma once
#include <array>
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace orlinth {

// A background image that scrolls by itself, follows the camera by parallax factors, or both; when repeating it
// shows nine copies in a 3 x 3 block that wraps around so the screen stays covered. Owns its copies.
class ScrollingBitmap : public platform::Sprite {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.scene.ScrollingBitmap";

  ScrollingBitmap(std::shared_ptr<platform::BitmapData> image, double xVelocity, double yVelocity,
                  double parallaxX = 0, double parallaxY = 0, int backgroundID = 0, bool repeats = true);

  // One logic step with the camera offset (screen pixels); elapsed is not used.
  void update(double cameraX, double cameraY, double elapsed);
  void resetPositions();
  void start() { running = true; }
  void stop() { running = false; }

  // image1 is the central copy; image2 .. image9 exist only when repeating.
  platform::BitmapPtr image1, image2, image3, image4, image5, image6, image7, image8, image9;
  // The copies 1 to 9 in order (absent ones null).
  std::array<platform::BitmapPtr*, 9> images();

  double speed = 0;
  double curStep = 0;
  bool running = true;
  bool parallax = false;
  bool scrolling = false;
  double cacheWidth = 0;
  double cacheHeight = 0;
  double xP = 0, yP = 0;
  double xPos = 0, yPos = 0;
  double xVelocity = 0, yVelocity = 0;
  double parallaxX = 0, parallaxY = 0;
  int backgroundID = 0;
  bool repeats = true;

private:
  void layOut();
};

using ScrollingBitmapPtr = std::shared_ptr<ScrollingBitmap>;

}  // namespace orlinth
