/*
 * Checks the colour records RGB and ARGB and the rounding and clamping helpers beside them. A
 * channel is held as a fraction, with 1.0 for 255, and turned into a byte on demand; the tests go
 * from fractions to bytes, back from packed integers, and through the static writers that replace
 * parts of a packed colour. Small tables pin down where a value is clamped, masked or spills into
 * its neighbour.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "orlinth/utils/ARGB.h"
#include "orlinth/utils/Mathematics.h"
#include "orlinth/utils/RGB.h"

using orlinth::ARGB;
using orlinth::Mathematics;
using orlinth::RGB;

TEST(ColourValues, ChannelsToEightBitsRoundAwayFromZeroUnclamped) {
  // Halves move away from zero: 0.5 * 255 = 127.5 gives 128, and -0.1 * 255 = -25.5 gives -26. At
  // 1.2 the result is 306, which no longer fits a byte.
  const std::pair<double, int> cases[] = {{0.5, 128}, {1.0, 255}, {1.2, 306}, {-0.1, -26}, {0, 0}, {0.001, 0}};
  for (const auto& [channel, expected] : cases) {
    EXPECT_EQ(RGB(channel, 0, 0).getR8(), expected) << channel;
    EXPECT_EQ(ARGB(channel, 0, 0, 0).getA8(), expected) << channel;
  }
  EXPECT_EQ(RGB(1.0, 0.5, 0.0).get24(), 0xFF8000);
  EXPECT_EQ(ARGB().get32(), 0);
  EXPECT_EQ(static_cast<uint32_t>(ARGB(1, 1, 0, 0).get32()), 0xFFFF0000u);
}

TEST(ColourValues, PackedToChannelsAndBack) {
  auto white = ARGB::toARGB(0xFFFFFFFF);
  EXPECT_EQ(white->a, 1.0);
  EXPECT_EQ(white->r, 1.0);
  EXPECT_EQ(white->b, 1.0);
  EXPECT_EQ(ARGB::getA(0x80000000), 128);
  EXPECT_DOUBLE_EQ(ARGB::getAf(0x80000000), 0.5019607843137255);
  EXPECT_DOUBLE_EQ(RGB::getGf(0x00FF00), 1.0);

  ARGB half(0.5, 0, 0, 0);
  half.set24(255, 0, 0);
  EXPECT_EQ(half.a, 0.5) << "set24 keeps alpha";
  EXPECT_EQ(half.r, 1.0);
  ARGB full;
  full.set32(0x1FF, 128, 0, 255);  // 8-bit values are masked
  EXPECT_EQ(full.getA8(), 255);
  EXPECT_EQ(full.getR8(), 128);
}

TEST(ColourValues, ChannelWritersMaskOrSpillAsEachClassDoes) {
  struct Case { const char* what; uint32_t got, expected; };
  // In the setRGB spill, green 0x100 shifted by 8 is 0x10000, which joins red's 2 << 16 to make
  // 0x03 in the red byte.
  const Case cases[] = {
      {"RGB.setRf 0.5", static_cast<uint32_t>(RGB::setRf(0, 0.5)), 0x800000},
      {"RGB.setRf 2", static_cast<uint32_t>(RGB::setRf(0, 2.0)), 0xFF0000},
      {"RGB.setRf -1", static_cast<uint32_t>(RGB::setRf(0, -1)), 0},
      {"RGB.setRf NaN", static_cast<uint32_t>(RGB::setRf(0, NAN)), 0},
      {"RGB.setG masks", static_cast<uint32_t>(RGB::setG(0, 511)), 0x00FF00},
      {"ARGB.setG spills", ARGB::setG(0, 511), 0x01FF00},
      {"ARGB.setB spills", ARGB::setB(0, 0x1FF), 0x0001FF},
      {"ARGB.setR masks", ARGB::setR(0, 0x1FF), 0xFF0000},
      {"ARGB.setA keeps low byte", ARGB::setA(0x123456, 0x1AB), 0xAB123456},
      {"ARGB.setRGB spills", ARGB::setRGB(0xFF000000, 2, 0x100, 0), 0xFF030000},
      {"RGB.setRGBi", static_cast<uint32_t>(RGB::setRGBi(0x1FF, 0x80, 0x7F)), 0xFF807F},
      {"ARGB.setARGBf", ARGB::setARGBf(1, 0.5, 0, 2), 0xFF8000FF},
      {"ARGB.getRGB", ARGB::getRGB(0xAB123456), 0x123456},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(ColourValues, LerpMayWriteIntoItself) {
  RGB a(0, 0.2, 1), b(1, 0.4, 0);
  // RGB takes the target before the step, ARGB after it.
  a.lerp(b, a, 0.5);
  EXPECT_DOUBLE_EQ(a.r, 0.5);
  EXPECT_DOUBLE_EQ(a.g, 0.3);
  EXPECT_DOUBLE_EQ(a.b, 0.5);
  ARGB c(0, 0, 0, 0), d(1, 1, 1, 1), out;
  c.lerp(d, 2, out);
  EXPECT_EQ(out.a, 2) << "t beyond 1 extrapolates";
  ARGB copy;
  EXPECT_EQ(&d.copy(copy), &copy);
  EXPECT_EQ(copy.g, 1);
}

TEST(Mathematics, RoundAndClamp) {
  const std::pair<double, int> rounds[] = {{2.5, 3}, {-2.5, -3}, {0.49, 0}, {-0.49, 0}, {NAN, 0}, {7.0, 7}};
  for (const auto& [x, expected] : rounds) EXPECT_EQ(Mathematics::round(x), expected) << x;
  // The lower bound is tested first: with bounds 10 and 0, 5 is below 10 and gives 10, while 15
  // passes that test and is cut to 0. NaN fails both comparisons and comes back as it was.
  EXPECT_EQ(Mathematics::clamp(5, 10, 0), 10);
  EXPECT_EQ(Mathematics::clamp(15, 0, 10), 10);
  EXPECT_EQ(Mathematics::clamp(15, 10, 0), 0) << "reversed bounds: not below min gives max";
  EXPECT_EQ(Mathematics::fclamp(-1.5, 0, 1), 0);
  EXPECT_EQ(Mathematics::fclamp(1.5, 0, 1), 1);
  EXPECT_TRUE(std::isnan(Mathematics::fclamp(NAN, 0, 1)));
}
