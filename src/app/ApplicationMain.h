#pragma once
// ApplicationMain: the application entry. It sets the application identity and the asset library, opens the
// 1088 x 672 window at 65 frames per second (or a headless stage on the framework's manual clock) with the game
// data loading meanwhile (DataAhead) and, once the window exists, sets up the stage and calls Universal.main by
// name. It owns nothing after start-up.
#include <string>

#include "orlinth/Engine.h"

namespace app {

class ApplicationMain {
public:
  static constexpr int WIDTH = 1088;
  static constexpr int HEIGHT = 672;
  static constexpr double FRAME_RATE = 65.0;
  static constexpr const char* TITLE = "FAR DRIFT Fleet Gambit";

  // Opens the window and runs the game until the window is closed.
  static void main();

  // A start without a window, for tests and automated play: the stage and the clock of Lib::createHeadless, the
  // asset library on `assetDir` (the executable's folder when empty), then the same start as the window's. The
  // caller runs frames with platform::Lib::advance and ends with shutdown().
  struct HeadlessBoot {
    std::string assetDir;
    orlinth::EngineOptions engine;
    int width = WIDTH;
    int height = HEIGHT;
    // The game data loaded first, as main() loads it while the window opens (for a WIDTH x HEIGHT window).
    bool dataAhead = false;
  };
  static void bootHeadless(const HeadlessBoot& boot);
  static void shutdown();

  // The window-created callback: stage alignment, asset library, then Universal.main found by name.
  static void onWindowCreated();

private:
  // The asset library on assetDir and the game's settings, then (with the stage there) Universal.main.
  static void startGame(const std::string& assetDir);
  static void prepareGame(const std::string& assetDir);
  static void enterGame();
};

}  // namespace app
