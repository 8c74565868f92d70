#pragma once
// A player's mouse on the game's real window on an X server: scene points found on the screen, the pointer moved and
// its first button clicked through the server (XTEST), as a mouse gives them, and the way from the logo to the main
// menu clicked through. Include it after every other header, as XWindows.h.
#include <chrono>
#include <string>

#include "ChildProcess.h"
#include "platform/app/Letterbox.h"
#include "platform/display/BitmapData.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "XWindows.h"

namespace support::x11 {

class Pointer {
public:
  static constexpr int kStageW = 1088, kStageH = 672;
  // Scene points above the main menu's panel (the logo, the lore and the title take a click anywhere).
  static constexpr double kAboveMenuX = 272, kAboveMenuY = 100;

  Pointer(Display* server, Window window, Child& game) : server_(server), window_(window), game_(game) {}

  // A scene point on the screen (the stage shows the scene at twice its size, fitted into the window).
  bool rootPoint(double sceneX, double sceneY, int& rootX, int& rootY) const {
    XWindowAttributes a;
    if (!XGetWindowAttributes(server_, window_, &a)) return false;
    const platform::Letterbox box = platform::Letterbox::fit(kStageW, kStageH, a.width, a.height);
    const int x = box.x + int(sceneX * 2 * box.scaleX() + 0.5), y = box.y + int(sceneY * 2 * box.scaleY() + 0.5);
    Window child = 0;
    XTranslateCoordinates(server_, window_, DefaultRootWindow(server_), x, y, &rootX, &rootY, &child);
    return true;
  }
  // The pointer moved to a scene point as a mouse moves it, in two steps; then `ms` of the game's output read.
  void moveTo(double sceneX, double sceneY, int ms) {
    int x = 0, y = 0;
    rootPoint(sceneX - 20, sceneY + 3, x, y);
    XTestFakeMotionEvent(server_, DefaultScreen(server_), x, y, CurrentTime);
    XSync(server_, False);
    game_.read(100);
    rootPoint(sceneX, sceneY, x, y);
    XTestFakeMotionEvent(server_, DefaultScreen(server_), x, y, CurrentTime);
    XSync(server_, False);
    game_.read(ms);
  }
  // The first button pressed and let go where the pointer is, held about as long as a person holds it (with a
  // shorter hold the click was lost now and then in the sanitizer build on a busy machine).
  void click() {
    XTestFakeButtonEvent(server_, 1, True, CurrentTime);
    XSync(server_, False);
    game_.read(250);
    XTestFakeButtonEvent(server_, 1, False, CurrentTime);
    XSync(server_, False);
  }
  // The pointer jumping to a scene point with the click: motion, press and release reach the game together, as a
  // touch screen's tap or a tool that moves the pointer and clicks at once gives them.
  void clickOnArrival(double sceneX, double sceneY) {
    int x = 0, y = 0;
    rootPoint(sceneX, sceneY, x, y);
    XTestFakeMotionEvent(server_, DefaultScreen(server_), x, y, CurrentTime);
    XTestFakeButtonEvent(server_, 1, True, CurrentTime);
    XTestFakeButtonEvent(server_, 1, False, CurrentTime);
    XSync(server_, False);  // the three requests leave in one write
  }

  // The main menu shows: [MANUAL]'s caption (the buttons are 230 x 12 from x 204; [MANUAL] at y 206) is drawn (a
  // text's many light pixels where only a few stars were) on the menu's dark panel (its row left of the caption is
  // dark). The start screen comes in with a fade from white, which lights the caption's place too, before any menu.
  bool menuShown() const {
    auto shown = windowPicture(server_, window_);
    if (!shown) return false;
    const platform::Letterbox box = platform::Letterbox::fit(kStageW, kStageH, shown->width(), shown->height());
    // The light pixels of a scene rectangle on the screen, and that rectangle's pixels.
    struct Count {
      int light, area;
    };
    const auto count = [&](double sx0, double sx1, double sy0, double sy1) {
      const int x0 = box.x + int(sx0 * 2 * box.scaleX()), x1 = box.x + int(sx1 * 2 * box.scaleX());
      const int y0 = box.y + int(sy0 * 2 * box.scaleY()), y1 = box.y + int(sy1 * 2 * box.scaleY());
      return Count{lightPixels(*shown, x0, y0, x1, y1), (x1 - x0) * (y1 - y0)};
    };
    const Count caption = count(300, 345, 207, 218), beside = count(212, 257, 207, 218);
    return caption.light >= 60 && beside.light * 10 < beside.area;
  }

  // From the logo's load: a click every 400 ms for 7 s (the logo, its fade-out and the lore's fade-in take none),
  // then a click every 600 ms until the lore is skipped, then clicks on the title until the main menu shows. Empty
  // once the menu is there, else what went wrong.
  std::string clickThroughToTheMenu() {
    moveTo(kAboveMenuX, kAboveMenuY, 0);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(7)) {
      click();
      game_.read(320);
    }
    const auto skipped = [&] { return game_.output.find("Switching to scene 4") != std::string::npos; };
    for (int tries = 0; tries < 50 && !skipped(); ++tries) {
      click();
      game_.read(520, "Switching to scene 4");
    }
    if (!skipped()) return "the lore was not skipped:\n" + game_.tail();
    bool shown = false;
    for (int tries = 0; tries < 20 && !shown; ++tries) {
      game_.read(800);
      if (!(shown = menuShown())) click();
    }
    if (!shown) return "no main menu:\n" + game_.tail();
    game_.read(1000);  // the menu's buttons in place
    return "";
  }

private:
  Display* server_;
  Window window_;
  Child& game_;
};

}  // namespace support::x11
