/*
 * Creates an OpenGL 2.1 context on an SDL window, either one handed in or a hidden one made here,
 * and switches the GL class on and off with it. Failures are kept in error_ with context_ left
 * null, and the later methods check for that null. The ownership flags record what the destructor
 * must undo besides the context.
 */
#include "platform/gl/GLContext.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/app/SdlSubsystems.h"
#include "platform/gl/GL.h"

namespace platform {

GLContext::GLContext(void* sdlWindow) { init(sdlWindow); }

void GLContext::init(void* sdlWindow) {
  window_ = sdlWindow;
  if (!window_) {
    error_ = "no window";
    return;
  }
  // SDL reads these attributes when the context is created, so they have to be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
  context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(window_));
  if (!context_) {
    error_ = SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
  // Comes last, once a context exists, because from here on GL's calls reach the driver.
  GL::setAvailable(true);
}

std::unique_ptr<GLContext> GLContext::createHidden(int width, int height) {
  std::unique_ptr<GLContext> ctx(new GLContext());
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // With neither a display nor a driver choice in the environment, the offscreen driver is
    // selected. SDL reads the variable while starting video, so it must be set before that; an
    // empty DISPLAY counts as none.
    if (!std::getenv("SDL_VIDEODRIVER") && !(display && *display) && !(wayland && *wayland))
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (initSdlSubsystems(SDL_INIT_VIDEO) != 0) {
      ctx->error_ = SDL_GetError();
      return ctx;
    }
    ctx->ownsVideo_ = true;
  }
  // The colour sizes and double buffering help choose the window's pixel format, so they must
  // precede its creation.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_Window* w = SDL_CreateWindow("fardrift-gl", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) {
    ctx->error_ = SDL_GetError();
    return ctx;
  }
  // Set before init() so that the window is destroyed even if creating the context fails.
  ctx->ownsWindow_ = true;
  ctx->init(w);
  return ctx;
}

GLContext::~GLContext() {
  if (context_) {
    // Switched off first, so GL calls made after this return at their guard and do not run without
    // a context.
    GL::setAvailable(false);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  // The window outlives its context, and video, if started here, is shut down last.
  if (ownsWindow_ && window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (ownsVideo_) quitSdlSubsystems(SDL_INIT_VIDEO);
}

void GLContext::makeCurrent() {
  if (context_) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void GLContext::swapBuffers() {
  if (context_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

bool GLContext::setSwapInterval(int interval) { return context_ && SDL_GL_SetSwapInterval(interval) == 0; }

void GLContext::drawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
}

std::string GLContext::description() const {
  if (!context_) return "";
  // Looked up at run time, as no GL header is included here; it needs the context to be current.
  auto* glGetStr = reinterpret_cast<const unsigned char* (*)(unsigned)>(SDL_GL_GetProcAddress("glGetString"));
  if (!glGetStr) return "";
  auto s = [&](unsigned e) {
    const unsigned char* p = glGetStr(e);
    return p ? std::string(reinterpret_cast<const char*>(p)) : std::string();
  };
  return s(0x1F01) + " / " + s(0x1F02);  // GL_RENDERER, GL_VERSION
}

}  // namespace platform
