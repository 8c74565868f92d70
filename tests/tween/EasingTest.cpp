#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Easing.h"

namespace tw = platform::tween;

namespace {

struct EasingCase {
  const char* name;
  double at0, atHalf, at1;
};

// Values worked out by hand from the curves' definitions.
const EasingCase kCases[] = {
    {"Linear.easeNone", 0.0, 0.5, 1.0},
    {"Quad.easeIn", 0.0, 0.25, 1.0},
    {"Quad.easeOut", 0.0, 0.75, 1.0},
    {"Quad.easeInOut", 0.0, 0.5, 1.0},
    {"Expo.easeIn", 0.0, 0.03125, 1.0},          // 2^-5
    {"Expo.easeOut", 0.0, 0.96875, 1.0},         // 1 - 2^-5
    {"Expo.easeInOut", 0.0, 0.5, 1.0},
    {"Back.easeIn", 0.0, -0.0876975, 1.0},       // 0.25 * (2.70158 * 0.5 - 1.70158)
    {"Back.easeOut", 0.0, 1.0876975, 1.0},
    {"Back.easeInOut", 0.0, 0.5, 1.0},
    {"Elastic.easeIn", 0.0, 0.0, 1.0},           // 2^-5 * sin(-3 pi)
    {"Elastic.easeOut", 0.0, 1.0, 1.0},          // 2^-5 * sin(2 pi) + 1
    {"Elastic.easeInOut", 0.0, 0.5, 1.0},
};

}  // namespace

TEST(Easing, CurvesAtStartMiddleAndEnd) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const tw::Easing* e = tw::Easing::find(c.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name(), c.name);
    EXPECT_NEAR(e->calculate(0.0), c.at0, 1e-9);
    EXPECT_NEAR(e->calculate(0.5), c.atHalf, 1e-7);
    // Every curve lands exactly on its end, so a finished tween holds its end value.
    EXPECT_EQ(e->calculate(1.0), c.at1);
  }
}

TEST(Easing, ShapesBetweenTheKnownPoints) {
  // Ease-out runs ahead of linear, ease-in behind; back-in dips below 0 early, elastic-out rings above 1.
  for (double k : {0.1, 0.3, 0.7, 0.9}) {
    EXPECT_GT(tw::Quad::easeOut.calculate(k), k);
    EXPECT_LT(tw::Quad::easeIn.calculate(k), k);
    EXPECT_GT(tw::Expo::easeOut.calculate(k), tw::Quad::easeOut.calculate(k));
  }
  EXPECT_LT(tw::Back::easeIn.calculate(0.2), 0.0);
  EXPECT_GT(tw::Back::easeOut.calculate(0.8), 1.0);
  EXPECT_GT(tw::Elastic::easeOut.calculate(0.2), 1.0);
  // In-out curves are point-symmetric about the middle.
  for (const tw::Easing* e : {&tw::Quad::easeInOut, &tw::Expo::easeInOut, &tw::Back::easeInOut,
                              &tw::Elastic::easeInOut})
    for (double k : {0.1, 0.25, 0.4}) EXPECT_NEAR(e->calculate(k) + e->calculate(1.0 - k), 1.0, 1e-9) << e->name();
}

TEST(Easing, UnknownNameFindsNothing) {
  EXPECT_EQ(tw::Easing::find("Quad.easeNone"), nullptr);
  EXPECT_EQ(tw::Easing::find(""), nullptr);
  EXPECT_EQ(tw::Easing::find("Expo.easeOut"), &tw::Expo::easeOut);
}
