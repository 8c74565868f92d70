/*
 * Checks how ScaleUtils turns text keys into changes of an actor's two scales, and those scales
 * back into percentages, sizes and offsets. The calls work on realScaleX and realScaleY of one
 * actor per test, so each expectation builds on the values left by the lines before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "app/ScaleUtils.h"
#include "orlinth/models/Actor.h"

using app::ScaleUtils;

namespace {
std::unique_ptr<orlinth::Actor> sized(double w, double h) {
  auto a = std::make_unique<orlinth::Actor>(1, -1, 0);
  a->cacheWidth = w;
  a->cacheHeight = h;
  return a;
}
}  // namespace

TEST(ScaleUtils, KeysPickTheAxisExactly) {
  auto owner = sized(32, 20);
  orlinth::Actor& a = *owner;
  // scale takes a percentage: 200 becomes the factor 2.0.
  ScaleUtils::scale("size", 200, a);
  EXPECT_DOUBLE_EQ(a.realScaleX, 2.0);
  EXPECT_DOUBLE_EQ(a.realScaleY, 2.0);
  ScaleUtils::scale("width", 50, a);
  EXPECT_DOUBLE_EQ(a.realScaleX, 0.5);
  EXPECT_DOUBLE_EQ(a.realScaleY, 2.0);
  ScaleUtils::scale("Width", 300, a);  // not "width": both
  EXPECT_DOUBLE_EQ(a.realScaleY, 3.0);

  a.realScaleX = 1.5;
  a.realScaleY = 0.5;
  EXPECT_DOUBLE_EQ(ScaleUtils::getScale("height", a), 150);  // only "h" reads the vertical scale
  EXPECT_DOUBLE_EQ(ScaleUtils::getScale("h", a), 50);

  // setScale takes the wanted size and divides by the unscaled one: 64 / 32 = 2.0 here, then 40 /
  // 32 = 1.25 and 40 / 20 = 2.0.
  ScaleUtils::setScale("width", 64, a);
  EXPECT_DOUBLE_EQ(a.realScaleX, 2.0);
  ScaleUtils::setScale("size", 40, a);
  EXPECT_DOUBLE_EQ(a.realScaleX, 1.25);
  EXPECT_DOUBLE_EQ(a.realScaleY, 2.0);
}

TEST(ScaleUtils, SizesOffsetsAndTheScaledTest) {
  auto owner = sized(21, 20);
  orlinth::Actor& a = *owner;
  EXPECT_FALSE(ScaleUtils::isScaled(a));
  a.realScaleY = 1.5;
  EXPECT_TRUE(ScaleUtils::isScaled(a));
  // 20 * 1.5 = 30 is the scaled height and 15 its half. An unknown key falls back to the full
  // width, 21 at scale 1.
  EXPECT_DOUBLE_EQ(ScaleUtils::scaledSize("halfheight", a), 15);
  EXPECT_DOUBLE_EQ(ScaleUtils::scaledSize("height", a), 30);
  EXPECT_DOUBLE_EQ(ScaleUtils::scaledSize("anything", a), 21);

  // Growth about the centre: the even size (21 -> 20) grown by half a scale moves the edge by 5.
  a.realScaleX = 1.5;
  // 20 * (1.5 - 1) / 2 = 5, so 100 becomes 95; "ya" and unknown keys give the same amount with the
  // sign turned.
  EXPECT_DOUBLE_EQ(ScaleUtils::offset(100, "xr", a), 95);
  EXPECT_DOUBLE_EQ(ScaleUtils::offset(100, "yr", a), 95);
  EXPECT_DOUBLE_EQ(ScaleUtils::offset(100, "ya", a), -95);
  EXPECT_DOUBLE_EQ(ScaleUtils::offset(100, "other", a), -95);

  // NaN compares unequal to everything, 1 included, so it counts as scaled. The vertical scale is
  // set to 1 to leave the NaN as the only cause.
  a.realScaleX = std::numeric_limits<double>::quiet_NaN();
  a.realScaleY = 1;
  EXPECT_TRUE(ScaleUtils::isScaled(a));
}
