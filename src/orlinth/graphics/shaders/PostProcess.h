#pragma once
// PostProcess: one full-screen shader pass. The main loop has the first pass capture each frame; `renderTo` is the
// pass it feeds, or null when it draws to the screen. The passes themselves derive from it.
#include <memory>

namespace orlinth {

class PostProcess {
public:
  virtual ~PostProcess() = default;
  // Binds the pass's frame buffer, sets the viewport to the stage size and clears it.
  virtual void capture() = 0;
  // Recreates the frame buffer, render buffer and texture for the current screen size.
  virtual void rebuild() = 0;

  std::shared_ptr<PostProcess> renderTo;
};

}  // namespace orlinth
