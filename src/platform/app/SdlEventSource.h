#pragma once
// SdlEventSource: reads SDL's event queue and turns it into InputEvents. It owns the open pads (game controllers
// and plain joysticks, opened and closed as they are plugged in and out, each with a number kept while it is
// connected), the touch point ids of the fingers down and the pairing of a key with the text it types. SDL stays
// out of this header.
#include <functional>

#include "platform/app/InputEvent.h"
#include "platform/app/Letterbox.h"

namespace platform {

class SdlEventSource {
public:
  // Window points to stage points: window pixels to drawable pixels (pixelX, pixelY), then the stage's letterbox
  // in the drawable (whose size also places the fingers' 0-1 positions).
  struct View {
    double pixelX = 1, pixelY = 1;
    int width = 0, height = 0;  // the drawable's size
    Letterbox fit;              // the stage in the drawable; width x height at the origin when unset
    // Sets the view anew after the window changed size; the view stays as it is when unset.
    std::function<void(View&)> update;

    double stageX(double windowX) const { return fit.toContentX(windowX * pixelX); }
    double stageY(double windowY) const { return fit.toContentY(windowY * pixelY); }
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
