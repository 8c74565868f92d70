/*
 * Reports touch support, where a forced value wins over SDL's own answer, which needs SDL's video
 * running and a touch device, and derives the point count, 10 or 0.
 */
#include "platform/Multitouch.h"

#include <SDL2/SDL.h>

namespace platform {
namespace {
std::optional<bool>& forced() {
  static std::optional<bool> value;
  return value;
}
}  // namespace

bool Multitouch::supportsTouchEvents() {
  if (forced()) return *forced();
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumTouchDevices() > 0;
}

int Multitouch::maxTouchPoints() { return supportsTouchEvents() ? 10 : 0; }

void Multitouch::overrideTouchSupport(std::optional<bool> supported) { forced() = supported; }

}  // namespace platform
