#pragma once
// The transitions that cover or uncover the screen with a colour through a growing or shrinking shape: a centred
// rectangle, a centred circle, a jittered grid of bubbles and vertical blinds. "out" ends with the screen covered,
// "in" starts covered and ends with the scene uncovered.
#include <memory>
#include <vector>

#include "orlinth/graphics/transitions/Transition.h"
#include "platform/geom/Point.h"

namespace orlinth {

// Shows the live scene inside a centred rectangle on the colour. Owns its shape and the snapshot bitmap.
class RectangleTransition : public rt::Registered<RectangleTransition, Transition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.RectangleTransition";
  RectangleTransition(const std::string& direction, double duration, uint32_t color);
  ~RectangleTransition() override;
  void start() override;
  void draw(platform::Graphics* graphics) override;
  void cleanup() override;
  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;

  std::shared_ptr<platform::BitmapData> rectangleImg;
  uint32_t color;
  int width = 0, height = 0, beginWidth = 0, endWidth = 0, beginHeight = 0, endHeight = 0;
  std::shared_ptr<platform::Shape> rect;
};

// Shows the live scene inside a centred circle on the colour. Owns its shape and the snapshot bitmap.
class CircleTransition : public rt::Registered<CircleTransition, Transition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.CircleTransition";
  CircleTransition(const std::string& direction, double duration, uint32_t color = DEFAULT_COLOR);
  ~CircleTransition() override;
  void start() override;
  void draw(platform::Graphics* graphics) override;
  void cleanup() override;
  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;

  uint32_t color;
  int radius = 0, beginRadius = 0, endRadius = 0;
  std::shared_ptr<platform::BitmapData> circleImg;
  std::shared_ptr<platform::Shape> s;
};

// A grid of bubbles whose radius grows: "in" shows the live scene inside them on the colour, "out" grows
// coloured bubbles over the scene. Owns its shape, the snapshot bitmap and the bubble positions.
class BubblesTransition : public rt::Registered<BubblesTransition, Transition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.BubblesTransition";
  BubblesTransition(const std::string& direction, double duration, int numBubbles = 50,
                    uint32_t color = DEFAULT_COLOR);
  ~BubblesTransition() override;
  void start() override;
  void draw(platform::Graphics* graphics) override;
  void cleanup() override;
  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;

  uint32_t color;
  int numBubbles;
  double radius = 0, beginRadius = 0, endRadius = 0;
  std::shared_ptr<platform::Shape> rect;
  std::shared_ptr<platform::BitmapData> drawBitmap;
  std::vector<platform::Point> bubblePositions;
  int screenWidth = 0, screenHeight = 0;
};

// n vertical blinds that close ("out", growing rightwards from the left of their strips) or open ("in", shrinking
// towards the right of their strips). Owns its shape.
class BlindsTransition : public rt::Registered<BlindsTransition, Transition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.BlindsTransition";
  BlindsTransition(const std::string& direction, double duration, int numBlinds, uint32_t color);
  ~BlindsTransition() override;
  void start() override;
  void draw(platform::Graphics* graphics) override;
  void cleanup() override;
  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;

  uint32_t color;
  int numBlinds;
  double blindWidth = 0, beginBlindWidth = 0, endBlindWidth = 0;
  platform::Rectangle blindRect;
  std::shared_ptr<platform::Shape> rect;
};

}  // namespace orlinth
