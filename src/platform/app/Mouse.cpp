/*
 * Keeps the pointer's visibility and custom image in one process-wide state and passes them to SDL
 * only while its video subsystem runs. Without video, calls just record what was asked, so the
 * queries still answer. A custom cursor has to be reset before video quits, while its SDL object
 * can still be freed.
 */
#include "platform/Mouse.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/display/BitmapData.h"
#include "runtime/Trace.h"

namespace platform {
namespace {

struct CursorState {
  bool visible = true;
  bool custom = false;
  SDL_Cursor* cursor = nullptr;  // the custom cursor in use, owned here
};

CursorState& state() {
  static CursorState s;
  return s;
}

bool videoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void freeCursor(CursorState& s) {
  // The default cursor goes in first, so the one freed is not in use; without video the pointer is
  // only dropped.
  if (s.cursor && videoUp()) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(s.cursor);
  }
  s.cursor = nullptr;
}

}  // namespace

void Mouse::show() {
  state().visible = true;
  if (videoUp()) SDL_ShowCursor(SDL_ENABLE);
}

void Mouse::hide() {
  state().visible = false;
  if (videoUp()) SDL_ShowCursor(SDL_DISABLE);
}

bool Mouse::isVisible() { return state().visible; }

bool Mouse::setCursorImage(const BitmapData& image, int hotX, int hotY) {
  const int w = image.width();
  const int h = image.height();
  // The cast keeps the product from overflowing int; a 32 x 32 image needs 1024 pixels.
  if (w <= 0 || h <= 0 || image.pixels().size() < static_cast<size_t>(w) * h) {
    rt::trace("Cannot make a mouse cursor from an empty bitmap");
    return false;
  }
  CursorState& s = state();
  if (!videoUp()) {
    s.custom = true;
    return true;
  }
  // SDL refuses a hot spot outside the image: at width 32, 40 becomes 31.
  hotX = std::clamp(hotX, 0, w - 1);
  hotY = std::clamp(hotY, 0, h - 1);
  // 0xAARRGGBB words are exactly SDL's ARGB8888 layout.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels().data()), w, h,
                                                            32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    rt::trace(std::string("Cannot make a mouse cursor: ") + SDL_GetError());
    return false;
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
  SDL_FreeSurface(surface);
  if (!cursor) {
    rt::trace(std::string("Cannot make a mouse cursor: ") + SDL_GetError());
    return false;
  }
  // Every failure returned earlier, leaving the previous cursor in use.
  SDL_SetCursor(cursor);
  if (s.cursor) SDL_FreeCursor(s.cursor);
  s.cursor = cursor;
  s.custom = true;
  return true;
}

void Mouse::resetCursor() {
  CursorState& s = state();
  freeCursor(s);
  s.custom = false;
}

bool Mouse::hasCustomCursor() { return state().custom; }

}  // namespace platform
