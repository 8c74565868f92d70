#pragma once
// The transitions that cover or uncover the screen with a colour through a growing or shrinking shape: a centred
// rectangle, a centred circle, a jittered grid of bubbles and vertical blinds. "out" ends with the screen covered,
// "in" starts covered and ends with the scene uncovered.
#include <functional>
#include <memory>
#include <vector>

#include "orlinth/graphics/transitions/Transition.h"
#include "platform/geom/Point.h"

namespace orlinth {

// What the four kinds share: their colour and their shape's life on the transition layer. Each start makes the
// shape anew (for "in" covered at once with the colour, so that the first frame is covered), puts it on top of the
// layer and tweens the kind's value towards its end; cleanup stops the tween and takes the shape off.
class ShapeTransition : public Transition {
public:
  ShapeTransition(double duration, uint32_t color) : Transition(duration), color(color) {}
  void cleanup() override;

  uint32_t color;

protected:
  // The kind's shape (`rect`, or `s` for the circle).
  virtual std::shared_ptr<platform::Shape>& shape() = 0;
  // A start's first steps: active, the last start's tween and shape gone, a new shape, for "in" filled with the
  // colour over width x height.
  void openShape(double width, double height);
  // A start's last steps: the shape on top of the layer, the tween of the kind's value.
  void showShape(const platform::tween::PropertyList& to);
  // The colour over the screen with the live scene, snapped into `scene`, inside the outline `window` draws.
  void drawSceneInside(const std::shared_ptr<platform::BitmapData>& scene,
                       const std::function<void(platform::Graphics&)>& window);
};

// Shows the live scene inside a centred rectangle on the colour. Owns its shape and the snapshot bitmap.
class RectangleTransition : public rt::Registered<RectangleTransition, ShapeTransition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.RectangleTransition";
  RectangleTransition(const std::string& direction, double duration, uint32_t color);
  void start() override;
  void draw(platform::Graphics* graphics) override;
  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;

  std::shared_ptr<platform::BitmapData> rectangleImg;
  int width = 0, height = 0, beginWidth = 0, endWidth = 0, beginHeight = 0, endHeight = 0;
  std::shared_ptr<platform::Shape> rect;

protected:
  std::shared_ptr<platform::Shape>& shape() override { return rect; }
};

// Shows the live scene inside a centred circle on the colour. Owns its shape and the snapshot bitmap.
class CircleTransition : public rt::Registered<CircleTransition, ShapeTransition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.CircleTransition";
  CircleTransition(const std::string& direction, double duration, uint32_t color = DEFAULT_COLOR);
  void start() override;
  void draw(platform::Graphics* graphics) override;
  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;

  int radius = 0, beginRadius = 0, endRadius = 0;
  std::shared_ptr<platform::BitmapData> circleImg;
  std::shared_ptr<platform::Shape> s;

protected:
  std::shared_ptr<platform::Shape>& shape() override { return s; }
};

// A grid of bubbles whose radius grows: "in" shows the live scene inside them on the colour, "out" grows
// coloured bubbles over the scene. Owns its shape, the snapshot bitmap and the bubble positions.
class BubblesTransition : public rt::Registered<BubblesTransition, ShapeTransition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.BubblesTransition";
  BubblesTransition(const std::string& direction, double duration, int numBubbles = 50,
                    uint32_t color = DEFAULT_COLOR);
  void start() override;
  void draw(platform::Graphics* graphics) override;
  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;

  int numBubbles;
  double radius = 0, beginRadius = 0, endRadius = 0;
  std::shared_ptr<platform::Shape> rect;
  std::shared_ptr<platform::BitmapData> drawBitmap;
  std::vector<platform::Point> bubblePositions;
  int screenWidth = 0, screenHeight = 0;

protected:
  std::shared_ptr<platform::Shape>& shape() override { return rect; }
};

// n vertical blinds that close ("out", growing rightwards from the left of their strips) or open ("in", shrinking
// towards the right of their strips). Owns its shape.
class BlindsTransition : public rt::Registered<BlindsTransition, ShapeTransition> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.transitions.BlindsTransition";
  BlindsTransition(const std::string& direction, double duration, int numBlinds, uint32_t color);
  void start() override;
  void draw(platform::Graphics* graphics) override;
  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;

  int numBlinds;
  double blindWidth = 0, beginBlindWidth = 0, endBlindWidth = 0;
  platform::Rectangle blindRect;
  std::shared_ptr<platform::Shape> rect;

protected:
  std::shared_ptr<platform::Shape>& shape() override { return rect; }
};

}  // namespace orlinth
