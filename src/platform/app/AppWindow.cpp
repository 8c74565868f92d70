#include "platform/app/AppWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/app/LaunchPhases.h"
#include "platform/app/SdlEventSource.h"
#include "platform/app/SdlSubsystems.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GL.h"
#include "platform/gl/GLContext.h"
#include "platform/gl/Renderer.h"
#include "runtime/Trace.h"

namespace platform {
namespace {

SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }

void setIcon(SDL_Window* window, const std::string& path) {
  auto icon = BitmapData::loadFromFile(path);  // traces what is wrong with a bad file
  if (icon->width() <= 0 || icon->height() <= 0) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon->pixels().data()), icon->width(),
                                         icon->height(), 32, icon->width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

AppWindow::AppWindow() = default;

AppWindow::~AppWindow() {
  if (window_ && !SdlEventSource::running()) SdlEventSource::closePads();
  renderer_.reset();
  gl_.reset();
  if (window_) SDL_DestroyWindow(sdl(window_));
}

void AppWindow::open(const Options& o) {
  if (initSdlSubsystems(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
  }
  noteLaunchPhase("video");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, o.depthBuffer ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, o.stencilBuffer ? 8 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, o.antialias ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, o.antialias ? 4 : 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.borderless) flags |= SDL_WINDOW_BORDERLESS;
  if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                        o.height, flags);
  if (!window && o.antialias) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                              flags);
  }
  if (!window) throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
  window_ = window;
  noteLaunchPhase("window");
  windowedW_ = o.width;
  windowedH_ = o.height;
  fullScreen_ = o.fullScreen;
  if (!o.iconPath.empty()) setIcon(window, o.iconPath);

  gl_ = std::make_unique<GLContext>(window_);
  noteLaunchPhase("context");
  if (!gl_->available()) {
    rt::trace("No OpenGL 2.1 context (" + gl_->error() + "); the window stays black");
    return;
  }
  vsync_ = o.vsync && gl_->setSwapInterval(1);
  renderer_ = std::make_unique<Renderer>();
  noteLaunchPhase("renderer");
}

int AppWindow::pumpEvents(const std::function<void(const InputEvent&)>& deliver) {
  int winW = 1, winH = 1;
  SdlEventSource::View view;
  windowSize(winW, winH);
  drawableSize(view.width, view.height);
  view.scaleX = winW > 0 ? double(view.width) / winW : 1.0;
  view.scaleY = winH > 0 ? double(view.height) / winH : 1.0;
  view.currentSize = [this](int& w, int& h) { drawableSize(w, h); };
  return SdlEventSource::pump(deliver, view);
}

namespace {

// FD_SCREENSHOT=file.png saves the first frame shown FD_SCREENSHOT_MS (default 0) ms after the first frame:
// a developer's way to look at a moment of the real program (transitions, shaders) under xvfb-run.
void saveScreenshotWhenDue(int w, int h) {
  static const char* path = std::getenv("FD_SCREENSHOT");
  static const Uint64 due = SDL_GetTicks64() + (std::getenv("FD_SCREENSHOT_MS") ? std::strtoull(std::getenv("FD_SCREENSHOT_MS"), nullptr, 10) : 0);
  static bool saved = false;
  if (!path || saved || SDL_GetTicks64() < due) return;
  saved = true;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  GL::bindFramebuffer(GL::FRAMEBUFFER, 0);
  GL::readPixels(0, 0, w, h, GL::RGBA, GL::UNSIGNED_BYTE, rgba.data());
  auto shot = BitmapData::create(w, h, false, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
      shot->setPixel32(x, y, 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
    }
  rt::trace(std::string(shot->savePNG(path) ? "Screenshot saved to " : "Screenshot not saved to ") + path);
}

}  // namespace

void AppWindow::present(Stage& stage) {
  if (!window_ || !renderer_) return;
  int w = 0, h = 0;
  drawableSize(w, h);
  gl_->makeCurrent();
  renderer_->renderStage(stage, w, h);
  noteLaunchPhase("drawn");
  saveScreenshotWhenDue(w, h);
  gl_->swapBuffers();
}

void AppWindow::setFullScreen(bool fullScreen) {
  if (!window_ || fullScreen == fullScreen_) return;
  if (SDL_SetWindowFullscreen(sdl(window_), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    rt::trace(std::string("Cannot change full screen: ") + SDL_GetError());
    return;
  }
  if (!fullScreen) SDL_SetWindowSize(sdl(window_), windowedW_, windowedH_);
  fullScreen_ = fullScreen;
}

void AppWindow::drawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(sdl(window_), &width, &height);
}

void AppWindow::windowSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GetWindowSize(sdl(window_), &width, &height);
}

std::string AppWindow::title() const { return window_ ? SDL_GetWindowTitle(sdl(window_)) : ""; }

bool AppWindow::glAvailable() const { return gl_ && gl_->available(); }

std::string AppWindow::glDescription() const { return gl_ ? gl_->description() : ""; }

}  // namespace platform
