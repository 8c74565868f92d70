#pragma once
// Mouse: shows and hides the system cursor and replaces it with an image. Without a window (headless) it
// only keeps the state, so that callers and tests see the same answers.
#include <memory>

namespace platform {

class BitmapData;

class Mouse {
public:
  static void show();
  static void hide();
  static bool isVisible();

  // A cursor from the bitmap's pixels, with its hot spot (clamped into the image). An empty bitmap is
  // refused with a trace. Returns whether the cursor was set (in headless mode: whether it was accepted).
  static bool setCursorImage(const BitmapData& image, int hotX = 0, int hotY = 0);
  // Back to the system's arrow.
  static void resetCursor();
  static bool hasCustomCursor();
};

}  // namespace platform
