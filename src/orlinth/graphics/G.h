#pragma once
// G: the drawing context handed to drawing listeners. It holds where they draw (the graphics and the canvas the
// main loop sets before each group of listeners), the origin and scale, the style, the current font and the
// default font it owns. The drawing operations build on these fields.
#include <cstdint>
#include <memory>

#include "orlinth/models/Font.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "runtime/Registry.h"

namespace orlinth {

class Actor;

class G : public rt::Registered<G> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.G";

  // Scale Engine::SCALE, alpha 1, origin 0, no stroke or fill; the default font is current.
  G();

  // Resets the style before a group of listeners: alpha 1, no stroke, fill and stroke colour 0, default font.
  void resetStyle();

  platform::Graphics* graphics = nullptr;  // borrowed from the layer being drawn on
  std::shared_ptr<platform::Sprite> canvas;
  double x = 0, y = 0;  // origin, already multiplied by scaleX, scaleY
  double scaleX = 1, scaleY = 1;
  double alpha = 1;
  double strokeSize = 0;
  uint32_t fillColor = 0;
  uint32_t strokeColor = 0;
  FontPtr defaultFont;
  FontPtr font;
  bool drawActor = false;
  Actor* actor = nullptr;  // the actor being drawn, during actor drawing only
};

using GPtr = std::shared_ptr<G>;

}  // namespace orlinth
