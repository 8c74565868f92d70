/*
 * Reports the screen and the system. The screen's size and density describe SDL's first display
 * while its video subsystem runs, and otherwise come from one process-wide headless record, which
 * setHeadlessScreen() replaces.
 */
#include "platform/Capabilities.h"

#include <SDL2/SDL.h>
#include <sys/utsname.h>

namespace platform {
namespace {

struct HeadlessScreen {
  int width = 1920;
  int height = 1080;
  double dpi = 96.0;
};

HeadlessScreen& headless() {
  static HeadlessScreen screen;
  return screen;
}

// A failed query or an empty mode counts as no desktop, so the resolutions fall back to the
// headless size even with video running.
bool desktopMode(SDL_DisplayMode& mode) {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
}

}  // namespace

double Capabilities::screenResolutionX() {
  SDL_DisplayMode mode;
  return desktopMode(mode) ? mode.w : headless().width;
}

double Capabilities::screenResolutionY() {
  SDL_DisplayMode mode;
  return desktopMode(mode) ? mode.h : headless().height;
}

double Capabilities::screenDPI() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) == 0 && horizontal > 0) return horizontal;
    return 96.0;  // X servers without a physical size (Xvfb) report none
  }
  return headless().dpi;
}

double Capabilities::pixelAspectRatio() { return 1.0; }

std::string Capabilities::os() {
  utsname name{};
  if (uname(&name) == 0) return std::string("Linux ") + name.release;
  return "Linux";
}

// Values of 0 or less are replaced: (0, 600, -1) stores 1 x 600 at 96 DPI.
void Capabilities::setHeadlessScreen(int width, int height, double dpi) {
  headless() = HeadlessScreen{width > 0 ? width : 1, height > 0 ? height : 1, dpi > 0 ? dpi : 96.0};
}

}  // namespace platform
