/*
 * Joins a child list with one drawing. Callers draw through graphics(), and the overrides give the
 * same object to code that knows only DisplayObject, for its extent and hit tests.
 */
#pragma once
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

// A container with its own vector drawing (drawn beneath its children); receives mouse events.
class Sprite : public DisplayObjectContainer {
public:
  Sprite() = default;
  static std::shared_ptr<Sprite> create() { return std::make_shared<Sprite>(); }

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  bool buttonMode = false;
  bool useHandCursor = true;

  Graphics* ownGraphics() override { return &graphics_; }
  const Graphics* ownGraphics() const override { return &graphics_; }
  Rectangle contentBounds() const override { return graphics_.bounds(); }
  // Covers the sprite's own drawing only; Stage's picking walks the children itself.
  bool hitContent(const Point& local) const override { return graphics_.hitTest(local); }

private:
  Graphics graphics_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform
