#pragma once
// AppWindow: the program's SDL window with its GL context and renderer. It owns all three, turns SDL events
// into InputEvents and shows the stage. The stage keeps its own size whatever the window's: a window of another
// size (resized, full screen) shows the whole stage letterboxed, drawn first into a picture of the stage's size,
// and its mouse and touch points reach the stage through the same placement. SDL stays out of this header.
#include <functional>
#include <memory>
#include <string>

#include "platform/app/InputEvent.h"

namespace platform {

class GLContext;
class Renderer;
class Stage;

class AppWindow {
public:
  struct Options {
    int width = 800, height = 600;
    std::string title;
    std::string iconPath;
    bool resizable = false, borderless = false, fullScreen = false, vsync = true;
    bool antialias = false, depthBuffer = false, stencilBuffer = false;
  };

  AppWindow();
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  // Opens the window on a screen (X11, or Wayland where a compositor runs, unless SDL_VIDEODRIVER names another
  // driver); throws std::runtime_error naming DISPLAY when there is none, or with SDL's reason when it cannot.
  void open(const Options& options);
  bool isOpen() const { return window_ != nullptr; }

  // Delivers every pending SDL event, translated, with window points as points of a stageW x stageH stage;
  // returns how many.
  int pumpEvents(const std::function<void(const InputEvent&)>& deliver, int stageW, int stageH);
  // Draws the stage (when GL works) and swaps.
  void present(Stage& stage);
  // The window was destroyed from outside and the program is ending: lets go of the window, its GL context and
  // renderer without a call on any of them (their memory goes with the process).
  void abandon();

  void setFullScreen(bool fullScreen);
  bool isFullScreen() const { return fullScreen_; }
  void drawableSize(int& width, int& height) const;
  void windowSize(int& width, int& height) const;
  std::string title() const;
  bool vsyncActive() const { return vsync_; }
  bool glAvailable() const;
  std::string glDescription() const;

private:
  // The picture a letterboxed frame is drawn into, made or resized to width x height; false when GL cannot.
  bool preparePicture(int width, int height);
  void releasePicture();

  void* window_ = nullptr;  // SDL_Window*
  std::unique_ptr<GLContext> gl_;
  std::unique_ptr<Renderer> renderer_;
  bool fullScreen_ = false;
  bool vsync_ = false;
  int windowedW_ = 0, windowedH_ = 0;
  unsigned picture_ = 0, pictureFramebuffer_ = 0;  // GL texture and framebuffer of the letterboxed frame
  int pictureW_ = 0, pictureH_ = 0;
};

}  // namespace platform
