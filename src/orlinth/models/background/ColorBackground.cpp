/*
 * Paints full-screen backgrounds straight into a vector surface, either one flat colour or a
 * two-colour gradient. Each draw starts from the colours held at that moment, so a change made by
 * name shows at the next draw. The position passed in is ignored and the fill starts at 0, 0.
 */
#include "orlinth/models/background/ColorBackground.h"

#include <cmath>

#include "platform/display/Graphics.h"
#include "platform/geom/Matrix.h"
#include "runtime/Registry.h"

namespace orlinth {

// White arrives as -1 and is stored as plain 0xFFFFFF, so whoever reads bgColor gets an ordinary
// colour. The -2 for transparent stays as it is, because draw compares against it.
ColorBackground::ColorBackground(int color)
    : Resource(0, "Color Background", -1), bgColor(color == WHITE ? 0xFFFFFF : color) {}

void ColorBackground::draw(platform::Graphics& surface, int, int, int width, int height) {
  // Returns before the clear, so whatever the surface already holds stays there.
  if (bgColor == TRANSPARENT) return;
  surface.clear();
  // The mask drops the top byte: 0xFF336699 paints as 0x336699, and opacity comes from the 1.0
  // alone.
  surface.beginFill(static_cast<uint32_t>(bgColor) & 0xFFFFFF, 1.0);
  surface.drawRect(0, 0, width, height);
  surface.endFill();
}

GradientBackground::GradientBackground(int top, int bottom)
    : Resource(0, "Gradient Background", -1), topColor(top), bottomColor(bottom) {}

void GradientBackground::draw(platform::Graphics& surface, int, int, int width, int height) {
  surface.clear();
  platform::Matrix box;
  // An unrotated gradient box runs left to right; the quarter turn makes it run from top to
  // bottom.
  box.createGradientBox(width, height, 0.5 * M_PI, 0, 0);
  surface.beginGradientFill(platform::GradientType::LINEAR,
                            {static_cast<uint32_t>(topColor) & 0xFFFFFF, static_cast<uint32_t>(bottomColor) & 0xFFFFFF},
                            {1.0, 1.0}, {0, 255}, box, platform::SpreadMethod::PAD);
  surface.drawRect(0, 0, width, height);
  surface.endFill();
}

const rt::ClassInfo* ColorBackground::classInfo() const {
  // Looked up on the first call and kept, so later calls skip the registry search.
  static const rt::ClassInfo* info = rt::Registry::instance().find(CLASS_NAME);
  return info;
}

const rt::ClassInfo* GradientBackground::classInfo() const {
  static const rt::ClassInfo* info = rt::Registry::instance().find(CLASS_NAME);
  return info;
}

RT_REGISTER {
  rt::ClassBuilder<ColorBackground>(ColorBackground::CLASS_NAME, Resource::CLASS_NAME)
      .constructor<int>()
      .field("bgColor", &ColorBackground::bgColor);
  rt::ClassBuilder<GradientBackground>(GradientBackground::CLASS_NAME, Resource::CLASS_NAME)
      .constructor<int, int>()
      .field("topColor", &GradientBackground::topColor)
      .field("bottomColor", &GradientBackground::bottomColor);
}

}  // namespace orlinth
