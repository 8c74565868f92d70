#include <gtest/gtest.h>

#include <limits>

#include "platform/app/FramePacer.h"

namespace platform {
namespace {

TEST(FramePacer, HoldsTheRateOnAverageWithoutDrift) {
  FramePacer pacer(65.0);
  const double interval = 1000.0 / 65.0;
  double now = 0;
  pacer.startFrame(now);
  // Each frame's work takes 3 ms; the loop sleeps exactly what the pacer asks.
  for (int frame = 1; frame <= 650; ++frame) {
    now += 3.0;
    now += pacer.waitBefore(now);
    pacer.startFrame(now);
  }
  EXPECT_NEAR(now, 650 * interval, 1e-6);
}

TEST(FramePacer, DueFrameWaitsNothingAndALongStallDoesNotCauseABurst) {
  FramePacer pacer(50.0);  // 20 ms
  pacer.startFrame(0);
  EXPECT_DOUBLE_EQ(pacer.waitBefore(5), 15);
  EXPECT_DOUBLE_EQ(pacer.waitBefore(20), 0);
  EXPECT_DOUBLE_EQ(pacer.waitBefore(25), 0);
  pacer.startFrame(25);  // 5 ms late: the next stays on the 20 ms grid
  EXPECT_DOUBLE_EQ(pacer.waitBefore(25), 15);
  pacer.startFrame(500);  // a stall: count again from now
  EXPECT_DOUBLE_EQ(pacer.waitBefore(500), 20);
}

TEST(FramePacer, ZeroOrInvalidRateIsUnpaced) {
  for (double fps : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
    FramePacer pacer(fps);
    pacer.startFrame(0);
    EXPECT_EQ(pacer.waitBefore(0), 0) << fps;
    EXPECT_EQ(pacer.interval(), 0) << fps;
  }
}

}  // namespace
}  // namespace platform
