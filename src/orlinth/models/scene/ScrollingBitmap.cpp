/*
 * Places one background image, or nine copies of it in a block, from two sources of movement: a
 * camera offset scaled by the parallax factors and a scroll offset that grows by the velocity.
 * update builds xPos and yPos from these and hands them to resetPositions, which wraps them, moves
 * image1 and lets layOut set the other copies around it. The scroll offset is kept apart in xP and
 * yP, so fractions of a pixel add up between steps while the position drawn stays whole.
 */
#include "orlinth/models/scene/ScrollingBitmap.h"

#include <cmath>

#include "orlinth/Engine.h"
#include "runtime/Registry.h"

namespace orlinth {

ScrollingBitmap::ScrollingBitmap(std::shared_ptr<platform::BitmapData> image, double xVelocity_, double yVelocity_,
                                 double parallaxX_, double parallaxY_, int backgroundID_, bool repeats_)
    : repeats(repeats_) {
  image1 = platform::Bitmap::create(image);
  addChild(image1);
  cacheWidth = image1->width();
  cacheHeight = image1->height();
  // The eight further copies share the same bitmap data; without repeats their pointers stay null.
  if (repeats) {
    for (int i = 1; i < 9; ++i) {
      *images()[i] = platform::Bitmap::create(image);
    }
    layOut();
    for (int i = 1; i < 9; ++i) addChild(*images()[i]);
  }
  xVelocity = xVelocity_;
  yVelocity = yVelocity_;
  parallaxX = parallaxX_;
  parallaxY = parallaxY_;
  // update tests these two flags, not the numbers behind them, so a velocity or factor changed
  // from 0 later has no effect until its flag is set as well.
  scrolling = xVelocity != 0 || yVelocity != 0;
  parallax = parallaxX != 0 || parallaxY != 0;
  backgroundID = backgroundID_;
}

// Gives the addresses of the members, so a caller can fill or move the copies through the array.
std::array<platform::BitmapPtr*, 9> ScrollingBitmap::images() {
  return {&image1, &image2, &image3, &image4, &image5, &image6, &image7, &image8, &image9};
}

void ScrollingBitmap::update(double cameraX, double cameraY, double) {
  bool reposition = false;
  if (parallax) {
    xPos = std::trunc(cameraX * parallaxX);
    yPos = std::trunc(cameraY * parallaxY);
    // The camera offset alone decides the place here; xP and yP are left as they are.
    if (!scrolling || !running) {
      resetPositions();
      return;
    }
    reposition = true;
  } else {
    if (!running) {
      xPos = xP;
      yPos = yP;
      return;
    }
    xPos = 0;
    yPos = 0;
    if (!scrolling) return;
  }
  // A velocity of 5 with SCALE 2 moves the image 1 pixel per step, whatever time has passed.
  xP += xVelocity / 10 * Engine::SCALE;
  yP += yVelocity / 10 * Engine::SCALE;
  if (repeats) {
    // The copies stand one image size apart, so a scroll of a full size shows the same picture as
    // none and the offset can start again at 0.
    if (xP < -cacheWidth || xP > cacheWidth) xP = 0;
    if (yP < -cacheHeight || yP > cacheHeight) yP = 0;
  }
  // Adds to the parallax part set above, or to 0 without parallax, hence the order.
  xPos += std::floor(xP);
  yPos += std::floor(yP);
  // From its start value 0 the counter reaches 1 in each call, drops back to 0 and the copies are
  // placed.
  curStep += 1;
  if (curStep >= 1) {
    curStep -= std::floor(curStep);
    resetPositions();
  } else if (reposition) {
    resetPositions();
  }
}

void ScrollingBitmap::resetPositions() {
  cacheWidth = image1->width();
  cacheHeight = image1->height();
  if (repeats) {
    // fmod keeps the sign: at width 100 an xPos of -250 becomes -50. The test for a positive size
    // keeps fmod from dividing by 0, which would give NaN.
    if (xPos < -cacheWidth && cacheWidth > 0) xPos = std::fmod(xPos, cacheWidth);
    if (yPos < -cacheHeight && cacheHeight > 0) yPos = std::fmod(yPos, cacheHeight);
  }
  image1->setX(xPos);
  image1->setY(yPos);
  if (repeats) layOut();
}

void ScrollingBitmap::layOut() {
  const double cw = cacheWidth, ch = cacheHeight;
  // Offsets of copies 2 to 9 from image1, in the order 2 .. 9.
  static const int dx[8] = {-1, 1, -1, 0, 1, -1, 0, 1};
  static const int dy[8] = {0, 0, -1, -1, -1, 1, 1, 1};
  auto all = images();
  for (int i = 1; i < 9; ++i) {
    // Index 0 is image1, already placed by the caller, so the offset tables are read at i - 1.
    // With a 100 x 50 image at (-30, 0), image4 has offsets -1 and -1 and lands at (-130, -50).
    auto& copy = *all[i];
    if (!copy) continue;
    copy->setX(xPos + dx[i - 1] * cw);
    copy->setY(yPos + dy[i - 1] * ch);
  }
}

RT_REGISTER {
  rt::BoxedClassBuilder<ScrollingBitmap, platform::Sprite, platform::DisplayObjectContainer, platform::DisplayObject> b(
      ScrollingBitmap::CLASS_NAME, "openfl.display.Sprite");
  const char* names[] = {"image1", "image2", "image3", "image4", "image5", "image6", "image7", "image8", "image9"};
  platform::BitmapPtr ScrollingBitmap::*copies[] = {
      &ScrollingBitmap::image1, &ScrollingBitmap::image2, &ScrollingBitmap::image3,
      &ScrollingBitmap::image4, &ScrollingBitmap::image5, &ScrollingBitmap::image6,
      &ScrollingBitmap::image7, &ScrollingBitmap::image8, &ScrollingBitmap::image9};
  for (int i = 0; i < 9; ++i) b.field(names[i], copies[i]);
  b.field("speed", &ScrollingBitmap::speed, "Float")
      .field("curStep", &ScrollingBitmap::curStep, "Float")
      .field("running", &ScrollingBitmap::running, "Bool")
      .field("parallax", &ScrollingBitmap::parallax, "Bool")
      .field("scrolling", &ScrollingBitmap::scrolling, "Bool")
      .field("cacheWidth", &ScrollingBitmap::cacheWidth, "Float")
      .field("cacheHeight", &ScrollingBitmap::cacheHeight, "Float")
      .field("xP", &ScrollingBitmap::xP, "Float")
      .field("yP", &ScrollingBitmap::yP, "Float")
      .field("xPos", &ScrollingBitmap::xPos, "Float")
      .field("yPos", &ScrollingBitmap::yPos, "Float")
      .field("xVelocity", &ScrollingBitmap::xVelocity, "Float")
      .field("yVelocity", &ScrollingBitmap::yVelocity, "Float")
      .field("parallaxX", &ScrollingBitmap::parallaxX, "Float")
      .field("parallaxY", &ScrollingBitmap::parallaxY, "Float")
      .field("backgroundID", &ScrollingBitmap::backgroundID, "Int")
      .field("repeats", &ScrollingBitmap::repeats, "Bool")
      .method("update", &ScrollingBitmap::update)
      .method("resetPositions", &ScrollingBitmap::resetPositions)
      .method("start", &ScrollingBitmap::start)
      .method("stop", &ScrollingBitmap::stop);
}

}  // namespace orlinth
