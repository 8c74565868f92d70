// The game's window on a real X server (Xvfb), driven by another client as a desktop would: resized, or full
// screen with no window manager, it shows the whole stage letterboxed and takes clicks where it draws; destroyed,
// or the server ended, the game ends at once, with no abort or sanitizer report, and its save still loads.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/ChildProcess.h"
#include "../support/CommandRun.h"
#include "platform/display/BitmapData.h"
#include "platform/store/SharedObject.h"
#include "runtime/Value.h"
#include "../support/TestPaths.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "../support/XWindows.h"

namespace fs = std::filesystem;

namespace {

const char* kTitle = "FAR DRIFT Fleet Gambit";

using support::Child;
using support::onPath;


class GameOnXServer : public ::testing::Test {
protected:
  void SetUp() override {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(fs::exists(build / "fardrift")) << "build the game first";
    dir = fs::temp_directory_path() / ("fd-display-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    ::setenv("XDG_DATA_HOME", (dir / "home").c_str(), 1);
    // A save from an earlier session, which the game reads at start-up.
    auto slot = platform::SharedObject::getLocal("mySave");
    slot->data->set(rt::Value("Scrap"), rt::Value(1234));
    slot->flush();
    savedBytes = fs::file_size(platform::SharedObject::slotPath("mySave"));
  }
  void TearDown() override {
    game.stop();
    server.stop();
    platform::SharedObject::useSubfolder("");
    ::unsetenv("XDG_DATA_HOME");
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Starts a server on a free display (it picks the number), then the game windowed on it (with `env`, NAME=VALUE
  // pairs, set), and waits until the game's window is shown and its first scene is loading.
  void startGameOnServer(const std::vector<std::string>& env = {}) {
    display = support::startXvfb(server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start: " << server.output;
    game = support::x11::startWindowedGame(build / "fardrift", display, dir / "home", env);
    xserver = support::x11::openDisplay(display);
    ASSERT_NE(xserver, nullptr) << "cannot reach " << display;
    window = support::x11::awaitWindow(xserver, game, kTitle);
    ASSERT_NE(window, 0u) << "the game's window did not show: " << game.output;
    ASSERT_TRUE(game.read(60000, "Load Atlas")) << game.output;
    game.read(300);  // a few frames drawn
  }

  // A left click at a point of the game's window, as a desktop's pointer gives it: the pointer moved there
  // (the server tells the window so), then the button pressed and let go.
  void clickAt(int x, int y) {
    XWarpPointer(xserver, 0, window, 0, 0, 0, 0, x, y);
    XSync(xserver, False);
    game.read(150);
    for (const int type : {ButtonPress, ButtonRelease}) {
      XEvent e{};
      e.xbutton.type = type;
      e.xbutton.display = xserver;
      e.xbutton.window = window;
      e.xbutton.root = DefaultRootWindow(xserver);
      e.xbutton.time = CurrentTime;
      e.xbutton.x = x;
      e.xbutton.y = y;
      e.xbutton.same_screen = True;
      e.xbutton.button = Button1;
      e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
      XSendEvent(xserver, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
      XSync(xserver, False);
      game.read(80);
    }
  }

  rt::Value savedOnce(const char* name, const rt::Value& want, int ms) {
    return support::x11::savedOnce(game, name, want, ms);
  }

  void closeClient() {
    if (xserver) XCloseDisplay(xserver);
    xserver = nullptr;
  }

  const fs::path build = FD_BUILD_DIR;
  fs::path dir;
  uintmax_t savedBytes = 0;
  Child server, game;
  std::string display;
  Display* xserver = nullptr;
  Window window = 0;
};

// The station at 1000 x 800, a window taller than the stage: bars above and below, and the stage's top line (the
// HUD's distance and reputation) on screen under the top bar, not cut off.
TEST_F(GameOnXServer, AResizedWindowShowsTheWholeStageLetterboxed) {
  const fs::path shot = dir / "resized.png";
  // The frame shown 10 s after the first one: the station has loaded and faded in (also on a loaded machine), and
  // the resize, sent once it began to load, is long done.
  startGameOnServer({"FD_START_SCENE=1", "FD_SCREENSHOT=" + shot.string(), "FD_SCREENSHOT_MS=10000"});
  if (HasFatalFailure()) return;
  XResizeWindow(xserver, window, 1000, 800);
  XSync(xserver, False);
  ASSERT_TRUE(game.read(30000, "Screenshot saved")) << game.output;
  auto picture = platform::BitmapData::loadFromFile(shot.string());
  ASSERT_EQ(picture->width(), 1000);
  ASSERT_EQ(picture->height(), 800);
  // The stage: 1000 x 618 at y = 91 (Letterbox's fit of 1088 x 672).
  const auto rowLight = [&](int y, int x0 = 0, int x1 = 1000) {
    int light = 0;
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = picture->getPixel(x, y);
      light = std::max(light, int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF));
    }
    return light;
  };
  for (int y : {0, 45, 90, 709, 760, 799}) EXPECT_EQ(rowLight(y), 0) << "the bar's row " << y;
  int brightest = 0;
  for (int y = 100; y < 130; ++y) brightest = std::max(brightest, rowLight(y));
  EXPECT_GT(brightest, 600) << "the HUD's first line (white text) under the top bar";
  // The scene under the HUD, drawn through the station's shader pass: its top rows too (left of the HUD's text).
  int sceneTop = 0;
  for (int y = 92; y < 128; ++y) sceneTop = std::max(sceneTop, rowLight(y, 0, 300));
  EXPECT_GT(sceneTop, 30) << "the top of the scene";
  int stageLight = 0;
  for (int y = 91; y < 709; y += 40) stageLight = std::max(stageLight, rowLight(y));
  EXPECT_GT(stageLight, 0);
}

// Full screen on a server with no window manager: the window stays as it is while SDL takes the display's size for
// it. The picture and the clicks keep to the window's real size: the stage letterboxed within it, and a click on
// an option's button lands on that button (with SDL's size, a click on "Fullscreen" fell on the shader switch).
TEST_F(GameOnXServer, FullScreenWithNoWindowManagerKeepsThePictureAndTheClicksOnTheWindow) {
  // The developer start below plays on the developer's save folder: the settings go there, and are read back there.
  platform::SharedObject::useSubfolder("developer");
  auto slot = platform::SharedObject::getLocal("mySave");
  for (const char* volume : {"Global Volume", "Music Volume", "Sounds Volume"})
    slot->data->set(rt::Value(volume), rt::Value(100));
  slot->data->set(rt::Value("Fullscreen ON_OFF"), rt::Value(false));
  slot->data->set(rt::Value("IS FullSCREEN"), rt::Value(false));
  slot->data->set(rt::Value("Shaders on_off"), rt::Value(false));
  slot->flush();
  startGameOnServer({"FD_START_SCENE=4"});
  if (HasFatalFailure()) return;
  // A window of neither the display's size (1280 x 800) nor the stage's, whole on the screen: the stage is
  // 1000 x 618 at y = 91.
  XMoveResizeWindow(xserver, window, 0, 0, 1000, 800);
  XSync(xserver, False);
  game.read(1000);
  const auto at = [&](double sceneX, double sceneY, int& x, int& y) {
    const double scale = 1000.0 / 1088;  // the stage is the scene at twice its size
    x = int(sceneX * 2 * scale + 0.5);
    y = 91 + int(sceneY * 2 * scale + 0.5);
  };
  // The options panel is open once its build label shows in the stage's lower right corner.
  const auto optionsOpen = [&] {
    auto shown = support::x11::windowPicture(xserver, window);
    if (!shown) return false;
    return support::x11::lightPixels(*shown, 930, 680, 1000, 709) > 0;
  };
  // The main menu's OPTIONS (each button 230 x 12, from x = 205 of the scene), clicked until the panel shows: the
  // first click, on the title, brings the menu up.
  int x = 0, y = 0;
  at(320, 236 + 6, x, y);
  bool opened = false;
  for (int tries = 0; tries < 5 && !opened; ++tries) {
    clickAt(x, y);
    for (int waited = 0; waited < 4000 && !(opened = optionsOpen()); waited += 250) game.read(250);
  }
  ASSERT_TRUE(opened) << "the options panel did not open:\n" << game.output;
  game.read(1000);  // its buttons slid in
  at(320, 228.5 + 6, x, y);
  clickAt(x, y);
  ASSERT_TRUE(savedOnce("IS FullSCREEN", rt::Value(true), 5000).toBool())
      << "the options did not turn full screen on:\n" << game.output;
  game.read(1500);

  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(xserver, window, &a));
  EXPECT_EQ(a.width, 1000) << "no window manager: the window keeps its size";
  EXPECT_EQ(a.height, 800);
  auto picture = support::x11::windowPicture(xserver, window);
  ASSERT_TRUE(picture);
  if (const char* shots = std::getenv("FD_DISPLAY_SHOTS"))
    picture->savePNG(std::string(shots) + "/fullscreen-no-wm.png");
  const auto rowLight = [&](int row) {
    int light = 0;
    for (int px = 0; px < picture->width(); ++px) {
      const uint32_t p = picture->getPixel(px, row);
      light = std::max(light, int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF));
    }
    return light;
  };
  for (int row : {0, 45, 90, 709, 760, 799}) EXPECT_EQ(rowLight(row), 0) << "the bar's row " << row;
  int stageLight = 0;
  for (int row = 91; row < 709; row += 8) stageLight = std::max(stageLight, rowLight(row));
  EXPECT_GT(stageLight, 300) << "the stage between the bars";

  // "Fullscreen" again, where it is drawn: the option goes off, and no other option moves.
  at(320, 228.5 + 6, x, y);
  clickAt(x, y);
  EXPECT_FALSE(savedOnce("Fullscreen ON_OFF", rt::Value(false), 5000).toBool()) << "the click missed the button";
  EXPECT_EQ(savedOnce("Music Volume", rt::Value(100), 0).toFloat(), 100);
  EXPECT_FALSE(savedOnce("Shaders on_off", rt::Value(false), 0).toBool());
}

// The window sets no icon of its own (a desktop shows the entry's), and its class is the one the desktop entry
// names, so that a desktop matches the window to the entry.
TEST_F(GameOnXServer, TheWindowHasNoIconAndTheDesktopEntrysClass) {
  startGameOnServer();
  if (HasFatalFailure()) return;
  const Atom netIcon = XInternAtom(xserver, "_NET_WM_ICON", True);
  if (netIcon != None) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(xserver, window, netIcon, 0, 1, False, AnyPropertyType, &type, &format, &items, &after, &data);
    if (data) XFree(data);
    EXPECT_EQ(type, static_cast<Atom>(None)) << "the window has an icon";
  }
  XWMHints* hints = XGetWMHints(xserver, window);
  if (hints) {
    EXPECT_FALSE(hints->flags & IconPixmapHint);
    XFree(hints);
  }
  XClassHint cls{};
  ASSERT_TRUE(XGetClassHint(xserver, window, &cls));
  const std::string resClass = cls.res_class ? cls.res_class : "";
  if (cls.res_name) XFree(cls.res_name);
  if (cls.res_class) XFree(cls.res_class);
  const std::string entry = support::readFile(fs::path(FD_SOURCE_DIR) / "packaging/fardrift.desktop");
  EXPECT_NE(entry.find("\nStartupWMClass=" + resClass + "\n"), std::string::npos) << resClass;
}

TEST_F(GameOnXServer, LosingTheDisplayEndsTheGameAtOnceAndKeepsItsSave) {
  struct Case {
    const char* name;
    bool killServer;  // else the window is destroyed by another client
    int status;
  };
  for (const Case& c : {Case{"window destroyed from outside", false, 0}, Case{"X server gone", true, 1}}) {
    SCOPED_TRACE(c.name);
    startGameOnServer();
    if (HasFatalFailure()) return;
    const auto start = std::chrono::steady_clock::now();
    if (c.killServer) {
      closeClient();
      ::kill(server.pid, SIGKILL);
    } else {
      XDestroyWindow(xserver, window);
      XSync(xserver, False);
    }
    // Ending is the point; a game that hangs is killed after 8 s. A quit's clean-up takes some 0.3 s on an idle
    // machine, a few times that on a loaded one or under the sanitizers.
    const int status = game.wait(8000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string tail = game.output.substr(game.output.size() > 3000 ? game.output.size() - 3000 : 0);
    EXPECT_EQ(status, c.status) << "after " << seconds << " s:\n" << tail;
    EXPECT_LT(seconds, 4.0) << tail;
    for (const char* bad : {"Sanitizer", "runtime error", "malloc", "Abort", "terminate called", "XIO"})
      EXPECT_EQ(game.output.find(bad), std::string::npos) << bad << " in:\n" << tail;
    auto slot = platform::SharedObject::getLocal("mySave");
    EXPECT_FALSE(slot->damaged());
    EXPECT_EQ(slot->data->get(rt::Value("Scrap")).toFloat(), 1234);
    closeClient();
    game.stop();
    server.stop();
    window = 0;
  }
}

}  // namespace
