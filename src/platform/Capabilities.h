#pragma once
// Capabilities: what the framework reports about the screen and the system. It reads the desktop display
// through SDL when video is up, and otherwise (headless, tests) the values set with setHeadlessScreen.
#include <string>

namespace platform {

class Capabilities {
public:
  static double screenResolutionX();  // pixels of the primary display
  static double screenResolutionY();
  static double screenDPI();
  static double pixelAspectRatio();
  static std::string os();  // "Linux" and the kernel release

  // The screen reported while no display is open (defaults 1920 x 1080 at 96 dpi).
  static void setHeadlessScreen(int width, int height, double dpi = 96.0);
};

}  // namespace platform
