// The main menu under a real pointer on an X server with no window manager, played as a new player plays it: a
// fresh save, clicks from the first moment through the logo, its fade and the intro lore, the title, then a click on
// [MANUAL]. The pointer and its button go through the server (XTEST), as a mouse gives them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "../support/ChildProcess.h"
#include "platform/app/Letterbox.h"
#include "platform/display/BitmapData.h"
#include "platform/store/SharedObject.h"
#include "runtime/Value.h"
#include "../support/TestPaths.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "../support/XWindows.h"

namespace fs = std::filesystem;

namespace {

const char* kTitle = "FAR DRIFT Fleet Gambit";
constexpr int kStageW = 1088, kStageH = 672;
const char* kManualScene = "Switching to scene 11";

// Scene points: above the main menu's panel (the logo, the lore and the title take a click anywhere), and the middle
// of [MANUAL] (the buttons are 230 x 12 from x 204; [MANUAL] at y 206).
constexpr double kAboveMenuX = 272, kAboveMenuY = 100;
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
  }

  // A scene point on the screen (the stage shows the scene at twice its size, fitted into the window).
  void rootPoint(double sceneX, double sceneY, int& rootX, int& rootY) {
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(xserver, window, &a));
    const platform::Letterbox box = platform::Letterbox::fit(kStageW, kStageH, a.width, a.height);
    const int x = box.x + int(sceneX * 2 * box.scaleX() + 0.5), y = box.y + int(sceneY * 2 * box.scaleY() + 0.5);
    Window child = 0;
    XTranslateCoordinates(xserver, window, DefaultRootWindow(xserver), x, y, &rootX, &rootY, &child);
  }
  // The pointer moved to a scene point as a mouse moves it, in two steps; then `ms` of the game's output read.
  void pointerTo(double sceneX, double sceneY, int ms) {
    int x = 0, y = 0;
    rootPoint(sceneX - 20, sceneY + 3, x, y);
    XTestFakeMotionEvent(xserver, DefaultScreen(xserver), x, y, CurrentTime);
    XSync(xserver, False);
    game.read(100);
    rootPoint(sceneX, sceneY, x, y);
    XTestFakeMotionEvent(xserver, DefaultScreen(xserver), x, y, CurrentTime);
    XSync(xserver, False);
    game.read(ms);
  }
  // The first button pressed and let go where the pointer is, held about as long as a person holds it (with a
  // shorter hold the click was lost now and then in the sanitizer build on a busy machine).
  void click() {
    XTestFakeButtonEvent(xserver, 1, True, CurrentTime);
    XSync(xserver, False);
    game.read(250);
    XTestFakeButtonEvent(xserver, 1, False, CurrentTime);
    XSync(xserver, False);
  }
  // The pointer jumping to a scene point with the click: motion, press and release reach the game together, as a
  // touch screen's tap or a tool that moves the pointer and clicks at once gives them.
  void clickOnArrival(double sceneX, double sceneY) {
    int x = 0, y = 0;
    rootPoint(sceneX, sceneY, x, y);
    XTestFakeMotionEvent(xserver, DefaultScreen(xserver), x, y, CurrentTime);
    XTestFakeButtonEvent(xserver, 1, True, CurrentTime);
    XTestFakeButtonEvent(xserver, 1, False, CurrentTime);
    XSync(xserver, False);  // the three requests leave in one write
  }

  // The main menu shows: [MANUAL]'s caption is drawn (a text's many light pixels where only a few stars were) on the
  // menu's dark panel (its row left of the caption is dark). The start screen comes in with a fade from white, which
  // lights the caption's place too, before any menu.
  bool menuShown() {
    auto shown = support::x11::windowPicture(xserver, window);
    if (!shown) return false;
    const platform::Letterbox box = platform::Letterbox::fit(kStageW, kStageH, shown->width(), shown->height());
    // The light pixels of a scene rectangle on the screen, and that rectangle's pixels.
    struct Count {
      int light, area;
    };
    const auto count = [&](double sx0, double sx1, double sy0, double sy1) {
      const int x0 = box.x + int(sx0 * 2 * box.scaleX()), x1 = box.x + int(sx1 * 2 * box.scaleX());
      const int y0 = box.y + int(sy0 * 2 * box.scaleY()), y1 = box.y + int(sy1 * 2 * box.scaleY());
      return Count{support::x11::lightPixels(*shown, x0, y0, x1, y1), (x1 - x0) * (y1 - y0)};
    };
    const Count caption = count(300, 345, 207, 218), beside = count(212, 257, 207, 218);
    return caption.light >= 60 && beside.light * 10 < beside.area;
  }

  // From the logo's load: a click every 400 ms for 7 s (the logo, its fade-out and the lore's fade-in take none),
  // then a click every 600 ms until the lore is skipped, then clicks on the title until the main menu shows.
  void clickThroughToTheMenu() {
    pointerTo(kAboveMenuX, kAboveMenuY, 0);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(7)) {
      click();
      game.read(320);
    }
    const auto skipped = [&] { return game.output.find("Switching to scene 4") != std::string::npos; };
    for (int tries = 0; tries < 50 && !skipped(); ++tries) {
      click();
      game.read(520, "Switching to scene 4");
    }
    ASSERT_TRUE(skipped()) << "the lore was not skipped:\n" << game.tail();
    bool shown = false;
    for (int tries = 0; tries < 20 && !shown; ++tries) {
      game.read(800);
      if (!(shown = menuShown())) click();
    }
    ASSERT_TRUE(shown) << "no main menu:\n" << game.tail();
    game.read(1000);  // the menu's buttons in place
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
    clickThroughToTheMenu();
    if (HasFatalFailure()) return;
    ASSERT_EQ(manualSwitches(), 0u);
    if (c.pointerArrivesWithTheClick) {
      clickOnArrival(kManualX, kManualY);
      game.read(1500);
      EXPECT_EQ(manualSwitches(), 0u) << "a release as the pointer arrives is no click";
      game.read(500);
    } else {
      pointerTo(kManualX, kManualY, 1000);
    }
    click();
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
