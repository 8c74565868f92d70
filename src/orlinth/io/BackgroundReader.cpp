/*
 * Turns one XML element into a background record, chosen by the `type` argument alone. Colour and
 * gradient elements have their channels packed into single ints with full alpha; any other type
 * becomes an image background, or a scrolling one when it has a speed. Calls share no state and
 * can come in any order.
 */
#include "orlinth/io/BackgroundReader.h"

#include <algorithm>

#include <cstdint>

#include "orlinth/io/Xml.h"
#include "orlinth/models/background/ColorBackground.h"
#include "orlinth/models/background/ImageBackground.h"

namespace orlinth {
namespace {

// Components are shifted into place unclamped: an out-of-range one spills into its neighbours.
int opaque(int r, int g, int b) {
  // Alpha fills the top byte, then red, green and blue: (255, 128, 0) gives 0xFFFF8000. The
  // unsigned casts come before the shifts, so that no signed value is shifted into the sign bit.
  uint32_t c = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
  return static_cast<int>(c);
}

}  // namespace

ResourcePtr BackgroundReader::read(int ID, int atlasID, const std::string& type, const std::string& name,
                                   const pugi::xml_node& xml) {
  if (type == "color-bg") {
    int red = Xml::intAttr(xml, "red");
    int green = Xml::intAttr(xml, "green");
    int blue = Xml::intAttr(xml, "blue");
    // A single channel of -1 is enough to make the whole background transparent, so -1 never
    // reaches the range check below.
    if (red == -1 || green == -1 || blue == -1) return std::make_shared<ColorBackground>(ColorBackground::TRANSPARENT);
    for (int channel : {red, green, blue})
      if (channel < 0 || channel > 255)
        Xml::repaired("the background colour channel " + std::to_string(channel) + " is beyond 0..255");
    return std::make_shared<ColorBackground>(opaque(red, green, blue));
  }
  if (type == "grad-bg") {
    int r1 = Xml::intAttr(xml, "r1"), g1 = Xml::intAttr(xml, "g1"), b1 = Xml::intAttr(xml, "b1");
    int r2 = Xml::intAttr(xml, "r2"), g2 = Xml::intAttr(xml, "g2"), b2 = Xml::intAttr(xml, "b2");
    return std::make_shared<GradientBackground>(opaque(r1, g1, b1), opaque(r2, g2, b2));
  }
  double dx = Xml::floatAttr(xml, "dx");
  double dy = Xml::floatAttr(xml, "dy");
  double xpf = Xml::floatAttr(xml, "xpf");
  double ypf = Xml::floatAttr(xml, "ypf");
  int numFrames = Xml::intAttr(xml, "numframes");
  std::vector<int> durations;
  // With a frame count below 1 the "durations" text is not read and the list stays empty. The
  // count itself is not passed on.
  if (numFrames >= 1)
    for (const std::string& piece : Xml::split(Xml::attr(xml, "durations"), ',')) durations.push_back(Xml::toInt(piece));
  bool repeats = Xml::boolAttr(xml, "repeats");
  // One moving axis is enough: dx 0 with dy -2 scrolls, while 0 and 0 falls through to the still
  // image.
  if (dx != 0 || dy != 0)  // NaN counts as not 0
    return std::make_shared<ScrollingBackground>(ID, atlasID, name, durations, xpf, ypf, repeats, dx, dy);
  return std::make_shared<ImageBackground>(ID, atlasID, name, durations, xpf, ypf, repeats);
}

}  // namespace orlinth
