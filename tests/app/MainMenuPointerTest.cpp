// The main menu under a real pointer on an X server with no window manager, played as a new player plays it: a
// fresh save, clicks from the first moment through the logo, its fade and the intro lore, the title, then a click on
// [MANUAL]. The pointer and its button go through the server (XTEST), as a mouse gives them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/ChildProcess.h"
#include "platform/store/SharedObject.h"
#include "runtime/Value.h"
#include "../support/TestPaths.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>

#include "../support/XPointer.h"

namespace fs = std::filesystem;

namespace {

const char* kTitle = "FAR DRIFT Fleet Gambit";
const char* kManualScene = "Switching to scene 11";

// The middle of [MANUAL] (the buttons are 230 x 12 from x 204; [MANUAL] at y 206), a scene point.
constexpr double kManualX = 320, kManualY = 212;

class MainMenuPointer : public ::testing::Test {
protected:
  void SetUp() override {
    if (!support::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(fs::exists(build / "fardrift")) << "build the game first";
    dir = fs::temp_directory_path() / ("fd-menu-pointer-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override {
    game.stop();
    if (xserver) XCloseDisplay(xserver);
    xserver = nullptr;
    server.stop();
    if (!dir.empty()) fs::remove_all(dir);
  }

  // A server of its own and the game started on it windowed, on an empty save folder; waits for the logo scene.
  void startGame() {
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    display = support::startXvfb(server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start: " << server.output;
    xserver = support::x11::openDisplay(display);
    ASSERT_NE(xserver, nullptr) << "cannot reach " << display;
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(xserver, &event, &error, &major, &minor)) << "the server has no XTEST";
    game = support::x11::startWindowedGame(build / "fardrift", display, dir / "home");
    window = support::x11::awaitWindow(xserver, game, kTitle);
    ASSERT_NE(window, 0u) << "the game's window did not show: " << game.output;
    ASSERT_TRUE(game.read(60000, "Load Atlas")) << game.output;
    pointer = std::make_unique<support::x11::Pointer>(xserver, window, game);
  }

  size_t manualSwitches() const {
    size_t n = 0;
    for (size_t at = game.output.find(kManualScene); at != std::string::npos; at = game.output.find(kManualScene, at + 1))
      ++n;
    return n;
  }

  const fs::path build = FD_BUILD_DIR;
  fs::path dir;
  support::Child server, game;
  std::string display;
  Display* xserver = nullptr;
  Window window = 0;
  std::unique_ptr<support::x11::Pointer> pointer;
};

// Whatever the clicks through the logo and the lore left, a click with the pointer resting on a main-menu item is
// that item's click: the first one acts. A click whose pointer comes onto the item with it is none (the pointer
// reaches the item in the very step of the release); the next click, the pointer unmoved, acts.
TEST_F(MainMenuPointer, TheFirstClickOnAnItemUnderTheRestingPointerActs) {
  struct Case {
    const char* name;
    bool pointerArrivesWithTheClick;
  };
  for (const Case& c : {Case{"pointer resting on [MANUAL]", false}, Case{"pointer jumping onto [MANUAL]", true}}) {
    SCOPED_TRACE(c.name);
    startGame();
    if (HasFatalFailure()) return;
    ASSERT_EQ(pointer->clickThroughToTheMenu(), "");
    ASSERT_EQ(manualSwitches(), 0u);
    if (c.pointerArrivesWithTheClick) {
      pointer->clickOnArrival(kManualX, kManualY);
      game.read(1500);
      EXPECT_EQ(manualSwitches(), 0u) << "a release as the pointer arrives is no click";
      game.read(500);
    } else {
      pointer->moveTo(kManualX, kManualY, 1000);
    }
    pointer->click();
    EXPECT_TRUE(game.read(3000, kManualScene)) << "the click on [MANUAL] did not open the manual:\n" << game.tail();
    game.read(300);
    EXPECT_EQ(manualSwitches(), 1u);
    game.stop();
    if (xserver) XCloseDisplay(xserver);
    xserver = nullptr;
    server.stop();
    if (HasFailure()) return;
  }
}

}  // namespace
