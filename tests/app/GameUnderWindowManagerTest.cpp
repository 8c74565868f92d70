// The game's window under a real window manager (openbox on Xvfb), played as a person plays it: started normally
// through the logo, the options opened and clicked with the pointer. Full screen goes on at once and stays until
// the next start, over several starts on one save; the desktop resizes the window, which then shows the whole
// stage and takes clicks where it draws.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/ChildProcess.h"
#include "platform/app/Letterbox.h"
#include "platform/display/BitmapData.h"
#include "platform/store/SharedObject.h"
#include "runtime/Value.h"
#include "../support/TestPaths.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "../support/XWindows.h"

namespace fs = std::filesystem;

namespace {

const char* kTitle = "FAR DRIFT Fleet Gambit";
constexpr int kStageW = 1088, kStageH = 672, kScreenW = 1280, kScreenH = 800;

using support::Child;
using support::onPath;
using support::spawn;


// What the window manager and the server say of the game's window.
struct WindowState {
  int width = 0, height = 0;
  bool fullScreen = false;  // _NET_WM_STATE_FULLSCREEN set
  long frameTop = 0;        // the title bar's height, from _NET_FRAME_EXTENTS
};

class GameUnderWindowManager : public ::testing::Test {
protected:
  void SetUp() override {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    if (!onPath("openbox")) GTEST_SKIP() << "openbox is not installed (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(fs::exists(build / "fardrift")) << "build the game first";
    dir = fs::temp_directory_path() / ("fd-wm-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    ::setenv("XDG_DATA_HOME", (dir / "home").c_str(), 1);
    display = support::startXvfb(server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start: " << server.output;
    xserver = support::x11::openDisplay(display);
    ASSERT_NE(xserver, nullptr) << "cannot reach " << display;
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(xserver, &event, &error, &major, &minor)) << "the server has no XTEST";
    const fs::path home = dir / "home";
    wm = spawn([&] {
      ::setenv("DISPLAY", display.c_str(), 1);
      ::setenv("HOME", home.c_str(), 1);  // the default configuration, not a user's
      ::unsetenv("XDG_CONFIG_HOME");
      ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    });
    // Managing once it owns the screen's window-manager selection.
    const Atom selection = XInternAtom(xserver, "WM_S0", False);
    for (int waited = 0; waited < 10000 && XGetSelectionOwner(xserver, selection) == 0; waited += 50) wm.read(50);
    if (XGetSelectionOwner(xserver, selection) == 0) GTEST_SKIP() << "openbox did not start:\n" << wm.output;
  }
  void TearDown() override {
    game.stop();
    if (xserver) XCloseDisplay(xserver);
    xserver = nullptr;
    wm.stop();
    server.stop();
    ::unsetenv("XDG_DATA_HOME");
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Writes the attributes into the save slot, as an earlier game left it.
  static void saveSlot(const std::vector<std::pair<const char*, rt::Value>>& attrs) {
    auto slot = platform::SharedObject::getLocal("mySave");
    for (const auto& [name, value] : attrs) slot->data->set(rt::Value(name), value);
    slot->flush();
  }
  rt::Value savedOnce(const char* name, const rt::Value& want, int ms) {
    return support::x11::savedOnce(game, name, want, ms);
  }

  // Starts the game as a player does (no developer setting), on the save folder of the test, and waits until its
  // window is managed and shown and its first scene is loading.
  void startGame() {
    game = support::x11::startWindowedGame(build / "fardrift", display, dir / "home");
    window = support::x11::awaitWindow(xserver, game, kTitle, 3);  // inside the window manager's frame
    ASSERT_NE(window, 0u) << "the game's window did not show: " << game.output;
    ASSERT_TRUE(game.read(60000, "Load Atlas")) << game.output;
    game.read(500);  // a few frames drawn
  }

  // Closes the window as the desktop's close button does, and waits for the game to end.
  void quitGame() {
    support::x11::closeWindow(xserver, window);
    EXPECT_EQ(game.wait(15000), 0) << "the game did not end when its window was closed:\n" << game.tail();
    window = 0;
  }

  WindowState state() {
    WindowState s;
    XSync(xserver, False);
    XWindowAttributes a;
    if (!XGetWindowAttributes(xserver, window, &a)) return s;
    s.width = a.width;
    s.height = a.height;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom wmState = XInternAtom(xserver, "_NET_WM_STATE", False);
    const Atom full = XInternAtom(xserver, "_NET_WM_STATE_FULLSCREEN", False);
    if (XGetWindowProperty(xserver, window, wmState, 0, 64, False, XA_ATOM, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
      const auto* atoms = reinterpret_cast<const unsigned long*>(data);
      s.fullScreen = std::find(atoms, atoms + items, full) != atoms + items;
      XFree(data);
    }
    data = nullptr;
    const Atom extents = XInternAtom(xserver, "_NET_FRAME_EXTENTS", False);
    if (XGetWindowProperty(xserver, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
      if (items == 4) s.frameTop = reinterpret_cast<const long*>(data)[2];
      XFree(data);
    }
    return s;
  }
  // The state once `done` holds of it (or, after `ms`, as it is): the window manager carries requests out a little
  // later.
  WindowState stateOnce(const std::function<bool(const WindowState&)>& done, int ms = 5000) {
    WindowState s = state();
    for (int waited = 0; waited < ms && !done(s); waited += 100) {
      game.read(100);
      s = state();
    }
    return s;
  }
  static bool isWindowed(const WindowState& s) {
    return !s.fullScreen && s.width == kStageW && s.height == kStageH && s.frameTop > 0;
  }
  static bool isFullScreen(const WindowState& s) {
    return s.fullScreen && s.width == kScreenW && s.height == kScreenH && s.frameTop == 0;
  }

  // Where the stage lies in the window now.
  platform::Letterbox stageBox() {
    const WindowState s = state();
    return platform::Letterbox::fit(kStageW, kStageH, s.width, s.height);
  }
  // A left click of the pointer at a point of the scene (the stage shows it at twice its size), through the server
  // as a mouse gives it: the click goes to whatever the screen shows there.
  void clickScene(double sceneX, double sceneY) {
    const platform::Letterbox box = stageBox();
    const int x = box.x + int(sceneX * 2 * box.scaleX() + 0.5), y = box.y + int(sceneY * 2 * box.scaleY() + 0.5);
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(xserver, window, DefaultRootWindow(xserver), x, y, &rootX, &rootY, &child);
    pointerTo(rootX, rootY, 150);
    button(true, 80);
    button(false, 80);
  }
  // The pointer moved to a point of the screen, or its first button pressed or let go, as a mouse does it through
  // the server; then `ms` of the game's output read.
  void pointerTo(int rootX, int rootY, int ms) {
    XTestFakeMotionEvent(xserver, DefaultScreen(xserver), rootX, rootY, CurrentTime);
    XSync(xserver, False);
    game.read(ms);
  }
  void button(bool down, int ms) {
    XTestFakeButtonEvent(xserver, 1, down ? True : False, CurrentTime);
    XSync(xserver, False);
    game.read(ms);
  }

  static int light(uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); }
  void keepPicture(const std::shared_ptr<platform::BitmapData>& picture, const std::string& name) {
    if (const char* shots = std::getenv("FD_DISPLAY_SHOTS"); shots && picture)
      picture->savePNG(std::string(shots) + "/" + name + ".png");
  }

  // The window's picture is the stage, scaled to fit, with black bars on the two sides left over.
  void expectWholeStageLetterboxed(const std::string& name) {
    auto picture = support::x11::windowPicture(xserver, window);
    ASSERT_TRUE(picture);
    keepPicture(picture, name);
    const platform::Letterbox box = stageBox();
    const auto rowLight = [&](int y) {
      int most = 0;
      for (int x = 0; x < picture->width(); ++x) most = std::max(most, light(picture->getPixel(x, y)));
      return most;
    };
    const auto columnLight = [&](int x) {
      int most = 0;
      for (int y = 0; y < picture->height(); ++y) most = std::max(most, light(picture->getPixel(x, y)));
      return most;
    };
    for (int y = 0; y < box.y; ++y) EXPECT_EQ(rowLight(y), 0) << name << ": the top bar's row " << y;
    for (int y = box.y + box.height; y < picture->height(); ++y) EXPECT_EQ(rowLight(y), 0) << name << ": row " << y;
    for (int x = 0; x < box.x; ++x) EXPECT_EQ(columnLight(x), 0) << name << ": the left bar's column " << x;
    for (int x = box.x + box.width; x < picture->width(); ++x) EXPECT_EQ(columnLight(x), 0) << name << ": column " << x;
    int stage = 0;
    for (int y = box.y; y < box.y + box.height; y += 8) stage = std::max(stage, rowLight(y));
    EXPECT_GT(stage, 300) << name << ": the stage between the bars";
  }

  // The start screen's options panel is open once its build label shows in the stage's lower right corner (a
  // text's many light pixels, not a star's few).
  bool optionsOpen() {
    auto shown = support::x11::windowPicture(xserver, window);
    if (!shown) return false;
    const platform::Letterbox box = stageBox();
    const int x0 = box.x + int(1012 * box.scaleX()), y0 = box.y + int(641 * box.scaleY());
    return support::x11::lightPixels(*shown, x0, y0, box.x + box.width, box.y + box.height) >= 30;
  }
  // Clicks where the main menu's OPTIONS is until the options panel shows: the first clicks skip the logo and the
  // intro lore to the start screen, the next brings the main menu up on its title.
  void openOptions() {
    const char* startScreen = "Switching to scene 4";
    for (int tries = 0; tries < 30 && game.output.find(startScreen) == std::string::npos; ++tries) {
      clickScene(320, 242);
      game.read(1500, startScreen);
    }
    ASSERT_NE(game.output.find(startScreen), std::string::npos) << "no start screen:\n" << game.tail();
    game.read(1500);  // (its title comes in)
    bool opened = false;
    for (int tries = 0; tries < 5 && !opened; ++tries) {
      clickScene(320, 242);
      for (int waited = 0; waited < 2500 && !(opened = optionsOpen()); waited += 250) game.read(250);
    }
    ASSERT_TRUE(opened) << "the options panel did not open:\n" << game.tail();

    game.read(1000);  // its buttons slid in
    keepPicture(support::x11::windowPicture(xserver, window), "options");
  }
  void clickFullscreenOption() { clickScene(320, 228.5 + 6); }

  const fs::path build = FD_BUILD_DIR;
  fs::path dir;
  Child server, wm, game;
  std::string display;
  Display* xserver = nullptr;
  Window window = 0;
};

// On, off, a restart, on again, and a restart: each switch as Fullscreen's button tells, the window manager's
// state and the window's size with it, and the clicks on the button wherever the stage is drawn.
TEST_F(GameUnderWindowManager, FullScreenGoesOnAtOnceAndOffAtTheNextStart) {
  saveSlot({{"Global Volume", rt::Value(100)},
            {"Music Volume", rt::Value(100)},
            {"Sounds Volume", rt::Value(100)},
            {"Shaders on_off", rt::Value(false)},
            {"Fullscreen ON_OFF", rt::Value(false)},
            {"IS FullSCREEN", rt::Value(false)}});
  struct Start {
    const char* name;
    bool startsFullScreen;
    bool turnOn;   // the option turned on from the options panel
    bool turnOff;  // then off again
  };
  const Start starts[] = {
      {"first start", false, true, true},
      {"after full screen was turned off", false, true, false},  // the save holds "off" and the old flag "on"
      {"after it was turned on", true, false, false},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.name);
    startGame();
    if (HasFatalFailure()) return;
    WindowState now = stateOnce(s.startsFullScreen ? isFullScreen : isWindowed, 10000);
    EXPECT_EQ(now.fullScreen, s.startsFullScreen);
    EXPECT_EQ(now.width, s.startsFullScreen ? kScreenW : kStageW);
    EXPECT_EQ(now.height, s.startsFullScreen ? kScreenH : kStageH);
    EXPECT_EQ(now.frameTop > 0, !s.startsFullScreen) << "decorated only as a window";
    if (s.turnOn) {
      openOptions();
      if (HasFatalFailure()) return;
      clickFullscreenOption();
      ASSERT_TRUE(savedOnce("Fullscreen ON_OFF", rt::Value(true), 5000).toBool()) << "the click missed the button";
      now = stateOnce(isFullScreen);
      EXPECT_TRUE(now.fullScreen) << "no _NET_WM_STATE_FULLSCREEN:\n" << game.tail();
      EXPECT_EQ(now.width, kScreenW);
      EXPECT_EQ(now.height, kScreenH);
      EXPECT_EQ(now.frameTop, 0);
      EXPECT_TRUE(savedOnce("IS FullSCREEN", rt::Value(true), 2000).toBool());
      game.read(1000);
      expectWholeStageLetterboxed(std::string("full-screen-") + (s.turnOff ? "on" : "on-again"));
    }
    if (s.turnOff) {
      // The button where the full-screen stage draws it: the option goes off, the window stays until the next
      // start, and no other option moves.
      clickFullscreenOption();
      EXPECT_FALSE(savedOnce("Fullscreen ON_OFF", rt::Value(false), 5000).toBool()) << "the click missed the button";
      game.read(1000);
      EXPECT_TRUE(isFullScreen(state()));
      EXPECT_EQ(savedOnce("Music Volume", rt::Value(100), 0).toFloat(), 100);
      EXPECT_EQ(savedOnce("Global Volume", rt::Value(100), 0).toFloat(), 100);
      EXPECT_FALSE(savedOnce("Shaders on_off", rt::Value(false), 0).toBool());
    }
    quitGame();
    if (HasFailure()) return;
  }
}

// The window manager may resize the window (its size hints fix no size): dragged smaller by its corner, the window
// shows the whole stage letterboxed, and a click on an option lands on it.
TEST_F(GameUnderWindowManager, TheDesktopResizesTheWindowAndItShowsTheWholeStage) {
  saveSlot({{"Fullscreen ON_OFF", rt::Value(false)}, {"IS FullSCREEN", rt::Value(false)},
            {"Shaders on_off", rt::Value(false)}});
  startGame();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(isWindowed(stateOnce(isWindowed, 10000)));
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(xserver, window, &hints, &supplied));
  const bool fixed = (hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == hints.max_width &&
                     hints.min_height == hints.max_height;
  EXPECT_FALSE(fixed) << "the size hints fix the window at " << hints.min_width << " x " << hints.min_height;

  // A drag of the frame's lower right corner, 100 pixels up: a window wider than the stage's shape.
  Window root = 0, frame = window, parent = 0, *kids = nullptr;
  unsigned n = 0;
  while (XQueryTree(xserver, frame, &root, &parent, &kids, &n) && parent != root) {
    if (kids) XFree(kids);
    kids = nullptr;
    frame = parent;
  }
  if (kids) XFree(kids);
  XWindowAttributes f;
  ASSERT_TRUE(XGetWindowAttributes(xserver, frame, &f));
  const int cornerX = f.x + f.width - 2, cornerY = f.y + f.height - 2;
  pointerTo(cornerX, cornerY, 200);
  button(true, 200);
  for (int step = 1; step <= 10; ++step) pointerTo(cornerX, cornerY - step * 10, 50);
  button(false, 0);
  const WindowState now = stateOnce([](const WindowState& s) { return s.height == kStageH - 100; });
  EXPECT_FALSE(now.fullScreen);
  EXPECT_EQ(now.width, kStageW);
  ASSERT_EQ(now.height, kStageH - 100) << "the window manager did not resize the window";
  game.read(1000);
  expectWholeStageLetterboxed("resized");

  openOptions();
  if (HasFatalFailure()) return;
  clickFullscreenOption();
  EXPECT_TRUE(savedOnce("Fullscreen ON_OFF", rt::Value(true), 5000).toBool()) << "the click missed the button";
  EXPECT_TRUE(isFullScreen(stateOnce(isFullScreen)));
}

}  // namespace
