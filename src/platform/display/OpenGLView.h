#pragma once
#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object whose render callback runs at its place in the display list, with the GL context current.
// The callback may bind its own framebuffer; what the renderer draws after it goes to whatever it left bound.
class OpenGLView : public DisplayObject {
public:
  OpenGLView() = default;
  static std::shared_ptr<OpenGLView> create() { return std::make_shared<OpenGLView>(); }
  // Whether GL works in this process (false in headless mode).
  static bool isSupported();

  // Called with the rectangle of the stage the view covers (the whole stage).
  std::function<void(const Rectangle&)> render;
};

using OpenGLViewPtr = std::shared_ptr<OpenGLView>;

}  // namespace platform
