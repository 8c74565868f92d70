#pragma once
// For the tests that drive the game's real window on an X server: the game started there as a player starts it,
// its window found by its title, what it shows, what it saved, and a connection that outlives the errors of windows
// going away. Include it after every other header: Xlib defines macros (None, Bool, Status) that other headers use
// as names.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "platform/display/BitmapData.h"
#include "platform/store/SharedObject.h"
#include "runtime/Value.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace support::x11 {

// The viewable window of that title among `parent`'s children, `depth` levels down (a window manager's frame holds
// the game's window one level below the root's children), or 0.
inline Window findWindow(Display* d, Window parent, const char* title, int depth = 1) {
  Window root = 0, up = 0, *kids = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (!XQueryTree(d, parent, &root, &up, &kids, &n)) return 0;
  for (unsigned i = 0; i < n && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(d, kids[i], &name) && name) {
      XWindowAttributes a;
      if (std::string(name) == title && XGetWindowAttributes(d, kids[i], &a) && a.map_state == IsViewable)
        found = kids[i];
      XFree(name);
    }
    if (!found && depth > 1) found = findWindow(d, kids[i], title, depth - 1);
  }
  if (kids) XFree(kids);
  return found;
}

// What the window shows, as the server has it (null when the window is gone).
inline std::shared_ptr<platform::BitmapData> windowPicture(Display* d, Window window) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, window, &a)) return nullptr;
  XImage* image = XGetImage(d, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
  if (!image) return nullptr;
  auto picture = platform::BitmapData::create(a.width, a.height, false, 0);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) picture->setPixel32(x, y, 0xFF000000u | uint32_t(XGetPixel(image, x, y)));
  XDestroyImage(image);
  return picture;
}

// The pixels of [x0, x1) x [y0, y1) whose three channels add up to more than 600: a text's light, not the dark
// scene's.
inline int lightPixels(const platform::BitmapData& picture, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = picture.getPixel(x, y);
      n += int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF) > 600;
    }
  return n;
}

// A connection to the server at `name` whose protocol errors are ignored: windows come and go under the test (one
// can vanish between a query and the next request), and Xlib's own handler would end the test program, leaving
// the game and its server running.
inline Display* openDisplay(const std::string& name) {
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  return XOpenDisplay(name.c_str());
}

// The built game started windowed on `display` as a player starts it (no developer start, no headless run, SDL's
// own choice of video driver; silent), its saves in `home`, with `env` (NAME=VALUE pairs) set on top.
inline Child startWindowedGame(const std::filesystem::path& program, const std::string& display,
                               const std::filesystem::path& home, const std::vector<std::string>& env = {}) {
  return spawn([&] {
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* name : {"FD_HEADLESS", "SDL_VIDEODRIVER", "FD_START_SCENE", "FD_SCREENSHOT"}) ::unsetenv(name);
    for (const std::string& pair : env) ::putenv(const_cast<char*>(pair.c_str()));
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  });
}

// Asks the window to close as a desktop's close button does (WM_DELETE_WINDOW).
inline void closeWindow(Display* d, Window window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &e);
  XSync(d, False);
}

// The game's window of that title once it shows (`depth` as findWindow's), reading the game's output meanwhile;
// 0 after 30 s.
inline Window awaitWindow(Display* d, Child& game, const char* title, int depth = 1) {
  Window window = 0;
  for (int tries = 0; tries < 600 && !window; ++tries) {
    game.read(50);
    window = findWindow(d, DefaultRootWindow(d), title, depth);
  }
  return window;
}

// A value of the save slot "mySave" as the game last wrote it, once it is `want` (or, after `ms`, as it is).
inline rt::Value savedOnce(Child& game, const char* name, const rt::Value& want, int ms) {
  rt::Value v;
  for (int waited = 0; waited <= ms; waited += 100) {
    v = platform::SharedObject::getLocal("mySave")->data->get(rt::Value(name));
    if (v == want) break;
    game.read(100);
  }
  return v;
}

}  // namespace support::x11
