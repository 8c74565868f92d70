#pragma once
#include <cstdint>

#include "orlinth/models/Background.h"
#include "orlinth/models/Resource.h"

namespace orlinth {

// A solid colour painted over the whole screen (red, green and blue of bgColor, fully opaque). Holds no images.
class ColorBackground : public Resource, public Background {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.background.ColorBackground";
  static constexpr int WHITE = -1;        // 0xFFFFFFFF, stored as 0xFFFFFF
  static constexpr int TRANSPARENT = -2;  // 0xFFFFFFFE: paints nothing

  explicit ColorBackground(int color);
  const rt::ClassInfo* classInfo() const override;

  void update() override {}
  void draw(platform::Graphics& surface, int x, int y, int width, int height) override;

  int bgColor;
};

// A vertical two-colour gradient painted over the whole screen, topColor at the top edge. Holds no images.
class GradientBackground : public Resource, public Background {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.background.GradientBackground";

  GradientBackground(int topColor, int bottomColor);
  const rt::ClassInfo* classInfo() const override;

  void update() override {}
  void draw(platform::Graphics& surface, int x, int y, int width, int height) override;

  int topColor;
  int bottomColor;
};

}  // namespace orlinth
