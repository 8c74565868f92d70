#pragma once
#include <memory>

namespace platform {
class Graphics;
}

namespace orlinth {

// The interface of scene backgrounds: a step, and painting onto a drawing surface over width x height screen pixels.
class Background {
public:
  virtual ~Background() = default;
  virtual void update() = 0;
  // x and y are not read by any kind (the engine passes 0, 0).
  virtual void draw(platform::Graphics& surface, int x, int y, int width, int height) = 0;
};

using BackgroundPtr = std::shared_ptr<Background>;

}  // namespace orlinth
