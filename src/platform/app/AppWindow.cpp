#define GL_GLEXT_PROTOTYPES 1
#include "platform/app/AppWindow.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/DisplayWatch.h"
#include "platform/app/LaunchPhases.h"
#include "platform/app/Letterbox.h"
#include "platform/app/SdlEventSource.h"
#include "platform/app/SdlSubsystems.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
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

bool isSocket(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_socket(path, ec);
}

// The video drivers that show the window on a screen, in SDL's order, when SDL_VIDEODRIVER names none: without
// the list SDL falls back to a driver without a screen and the game runs unseen until killed. Wayland only where
// a compositor's socket is (asked without one, its library prints an error of its own).
std::string screenDrivers() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string socket = wayland && *wayland ? wayland : "wayland-0";
  const bool compositor = socket[0] == '/' ? isSocket(socket)
                                           : runtime && runtime[0] == '/' &&
                                                 isSocket(std::filesystem::path(runtime) / socket);
  return compositor ? "x11,wayland" : "x11";
}

// Why no screen could be had, naming the display the environment names.
std::string noDisplay() {
  const char* display = std::getenv("DISPLAY");
  return "No display to open the window on: " +
         (display && *display ? std::string("no X server can be reached at DISPLAY=") + display
                              : std::string("DISPLAY is not set")) +
         " (set DISPLAY to a running X server, or FD_HEADLESS=1 for a start without a window)";
}

}  // namespace

AppWindow::AppWindow() = default;

AppWindow::~AppWindow() {
  if (window_ && !SdlEventSource::running()) SdlEventSource::closePads();
  if (gl_ && gl_->available()) {
    if (!DisplayWatch::windowGone()) gl_->makeCurrent();  // (the context stays current on a window gone)
    releasePicture();
  }
  renderer_.reset();
  gl_.reset();
  if (!window_) return;  // never opened, or abandoned: the watch stays to the end
  SDL_DestroyWindow(sdl(window_));
  DisplayWatch::unwatch();
}

void AppWindow::open(const Options& o) {
  DisplayWatch::guard();  // before the first X call
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool chosen = asked && *asked;
  if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, screenDrivers().c_str());
  if (initSdlSubsystems(SDL_INIT_VIDEO) != 0) {
    if (!chosen) throw std::runtime_error(noDisplay());
    throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
  }
  noteLaunchPhase("video");
  const DisplayWatch::Opening opening;  // to the end of the window's and its context's making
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
  DisplayWatch::watch(window_);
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

int AppWindow::pumpEvents(const std::function<void(const InputEvent&)>& deliver, int stageW, int stageH) {
  SdlEventSource::View view;
  view.update = [this, stageW, stageH](SdlEventSource::View& v) {
    int winW = 0, winH = 0;
    windowSize(winW, winH);
    drawableSize(v.width, v.height);
    v.pixelX = winW > 0 ? double(v.width) / winW : 1.0;
    v.pixelY = winH > 0 ? double(v.height) / winH : 1.0;
    v.fit = Letterbox::fit(stageW, stageH, v.width, v.height);
  };
  view.update(view);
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

bool AppWindow::preparePicture(int width, int height) {
  if (picture_ && width == pictureW_ && height == pictureH_) return true;
  releasePicture();
  glGenTextures(1, &picture_);
  glBindTexture(GL_TEXTURE_2D, picture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &pictureFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    rt::trace("The window cannot letterbox the stage (no framebuffer); it shows it at its own size");
    releasePicture();
    return false;
  }
  pictureW_ = width;
  pictureH_ = height;
  return true;
}

void AppWindow::releasePicture() {
  if (pictureFramebuffer_) glDeleteFramebuffers(1, &pictureFramebuffer_);
  if (picture_) glDeleteTextures(1, &picture_);
  pictureFramebuffer_ = picture_ = 0;
  pictureW_ = pictureH_ = 0;
}

void AppWindow::present(Stage& stage) {
  if (!window_ || !renderer_ || DisplayWatch::windowGone()) return;
  int w = 0, h = 0;
  drawableSize(w, h);
  gl_->makeCurrent();
  const Letterbox box = Letterbox::fit(stage.stageWidth(), stage.stageHeight(), w, h);
  if (box.identity() || !preparePicture(box.contentWidth, box.contentHeight)) {
    releasePicture();
    renderer_->renderStage(stage, w, h);
  } else {
    // The frame is drawn whole at the stage's size (the shader passes' "screen" is the picture), then shown. A
    // pass that captures the frame has its own framebuffer bound already: the stage goes there first.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (bound == 0) glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
    GL::setScreenFramebuffer(pictureFramebuffer_);
    renderer_->renderStage(stage, box.contentWidth, box.contentHeight);
    GL::setScreenFramebuffer(0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL counts rows from the bottom.
    glBlitFramebuffer(0, 0, box.contentWidth, box.contentHeight, box.x, h - box.y - box.height, box.x + box.width,
                      h - box.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  noteLaunchPhase("drawn");
  saveScreenshotWhenDue(w, h);
  gl_->swapBuffers();
}

void AppWindow::abandon() {
  (void)renderer_.release();
  (void)gl_.release();
  window_ = nullptr;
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

// On X11 the server's size of the window, not SDL's: with no window manager to carry out full screen, SDL takes
// the display's size for the window's, and the picture and the clicks would be placed for a window not there.
void AppWindow::drawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_ && !DisplayWatch::windowSize(width, height)) SDL_GL_GetDrawableSize(sdl(window_), &width, &height);
}

void AppWindow::windowSize(int& width, int& height) const {
  width = height = 0;
  if (window_ && !DisplayWatch::windowSize(width, height)) SDL_GetWindowSize(sdl(window_), &width, &height);
}

std::string AppWindow::title() const { return window_ ? SDL_GetWindowTitle(sdl(window_)) : ""; }

bool AppWindow::glAvailable() const { return gl_ && gl_->available(); }

std::string AppWindow::glDescription() const { return gl_ ? gl_->description() : ""; }

}  // namespace platform
