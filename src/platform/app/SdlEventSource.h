#pragma once
// SdlEventSource: reads SDL's event queue and turns it into InputEvents. It owns the open pads (game controllers
// and plain joysticks, opened and closed as they are plugged in and out, each with a number kept while it is
// connected), the touch point ids of the fingers down and the pairing of a key with the text it types. SDL stays
// out of this header.
#include <functional>

#include "platform/app/InputEvent.h"

namespace platform {

class SdlEventSource {
public:
  // Window pixels to stage pixels and the drawable size (for the fingers' 0-1 positions).
  struct View {
    double scaleX = 1, scaleY = 1;
    int width = 0, height = 0;
    std::function<void(int&, int&)> currentSize;  // the drawable size after a resize; width and height when unset
  };

  // Starts SDL's event and game-controller subsystems, so that events are read also with no window (headless
  // runs, tests). Returns false with a trace when SDL refuses.
  static bool start();
  // Closes the pads and stops what start() started.
  static void stop();
  // start() has run, or a window keeps SDL's events going.
  static bool running();
  // Game controllers and joysticks are read (start() or a window opened them).
  static void openPads();
  static void closePads();

  // Delivers every pending SDL event, translated; returns how many SDL events were read.
  static int pump(const std::function<void(const InputEvent&)>& deliver, const View& view);
  // Pads connected now.
  static int padCount();

  // Sees every event that pump delivers, just before it is delivered (an input recorder); empty to stop.
  static void setObserver(std::function<void(const InputEvent&)> observer);
};

}  // namespace platform
