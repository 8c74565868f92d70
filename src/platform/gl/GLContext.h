#pragma once
#include <memory>
#include <string>

namespace platform {

// An OpenGL 2.1 compatibility context, made current on creation. Either on the app's SDL window (passed as
// void*) or on a hidden window of its own (tests, tools). Owns the context and, when it made one, the window.
class GLContext {
public:
  // Context on an existing SDL_Window*; the window must have been created with SDL_WINDOW_OPENGL.
  explicit GLContext(void* sdlWindow);
  // A hidden window of its own with the given drawable size. Initialises SDL video when needed (with
  // SDL_VIDEODRIVER=offscreen when no display is set).
  static std::unique_ptr<GLContext> createHidden(int width = 64, int height = 64);
  ~GLContext();
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

  // Whether GL works (false when the context could not be made, or in headless mode).
  bool available() const { return context_ != nullptr; }
  // Why the context could not be made ("" when it works).
  const std::string& error() const { return error_; }
  void makeCurrent();
  void swapBuffers();
  // Asks for vsync; false when the driver cannot do it.
  bool setSwapInterval(int interval);
  // The drawable size in pixels.
  void drawableSize(int& width, int& height) const;
  // "renderer / version" text of the GL driver.
  std::string description() const;
  void* window() const { return window_; }

private:
  GLContext() = default;
  void init(void* sdlWindow);
  void* window_ = nullptr;
  void* context_ = nullptr;
  bool ownsWindow_ = false;
  bool ownsVideo_ = false;
  std::string error_;
};

}  // namespace platform
