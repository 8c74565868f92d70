#pragma once
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// A display object that shows a vector drawing and has no children; mouse events go to its parent.
class Shape : public DisplayObject {
public:
  Shape() = default;
  static std::shared_ptr<Shape> create() { return std::make_shared<Shape>(); }

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  Graphics* ownGraphics() override { return &graphics_; }
  const Graphics* ownGraphics() const override { return &graphics_; }
  Rectangle contentBounds() const override { return graphics_.bounds(); }
  bool hitContent(const Point& local) const override { return graphics_.hitTest(local); }

private:
  Graphics graphics_;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace platform
