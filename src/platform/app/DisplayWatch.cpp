#include "platform/app/DisplayWatch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "runtime/Trace.h"

namespace platform {
namespace {

struct Watch {
  Display* display = nullptr;
  Window window = 0;
  XErrorHandler oldError = nullptr;
  std::atomic<bool> gone{false};
  bool guarded = false;
  bool watching = false;
  int width = 0, height = 0;  // the window's, from the server
};

Watch& state() {
  static Watch w;
  return w;
}

// Once the window is gone the program has this long to end as at a quit.
constexpr auto kCleanUpTime = std::chrono::seconds(5);

void markGone(const char* why) {
  Watch& w = state();
  if (w.gone.exchange(true)) return;
  rt::trace(std::string("The window was closed from outside (") + why + "): the game ends");
  std::thread([] {
    std::this_thread::sleep_for(kCleanUpTime);
    static const char msg[] = "The game's clean-up did not end after its window was closed; it ends now\n";
    if (::write(2, msg, sizeof msg - 1) < 0) {
    }
    _exit(1);
  }).detach();
}

extern "C" int onXError(Display* display, XErrorEvent* e) {
  Watch& w = state();
  if (e->resourceid == w.window && w.window != 0) {
    if (!w.gone.load()) markGone("the server no longer knows it");
    return 0;
  }
  char text[160] = "";
  XGetErrorText(display, e->error_code, text, sizeof text);
  rt::trace("X error ignored: " + std::string(text) + " (request " + std::to_string(e->request_code) + "." +
            std::to_string(e->minor_code) + ")");
  return 0;
}

// Xlib ends the process itself when this returns: it does not.
extern "C" int onXIoError(Display*) {
  static const char msg[] = "The connection to the X display was lost: the game ends\n";
  std::fflush(stdout);
  if (::write(2, msg, sizeof msg - 1) < 0) {
  }
  _exit(1);
}

}  // namespace

void DisplayWatch::guard() {
  Watch& w = state();
  if (w.guarded) return;
  w.guarded = true;
  XSetErrorHandler(onXError);
  XSetIOErrorHandler(onXIoError);
}

void DisplayWatch::watch(void* sdlWindow) {
  Watch& w = state();
  guard();
  if (w.watching || !sdlWindow) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11) return;
  w.display = info.info.x11.display;
  w.window = info.info.x11.window;
  w.gone = false;
  w.oldError = XSetErrorHandler(onXError);  // over the video system's own, which passes its errors on to ours
  w.watching = true;
  // Its size now; from here on each ConfigureNotify brings the next one.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  XWindowAttributes a;
  if (XGetWindowAttributes(w.display, w.window, &a)) w.width = a.width, w.height = a.height;
}

void DisplayWatch::unwatch() {
  Watch& w = state();
  if (!w.watching) return;
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  XSync(w.display, False);  // the errors of the window's destruction come to our handler
  XSetErrorHandler(w.oldError);
  w.display = nullptr;
  w.window = 0;
  w.oldError = nullptr;
  w.watching = false;
  w.width = w.height = 0;
}

bool DisplayWatch::windowGone() { return state().gone.load(); }

void DisplayWatch::noteSystemEvent(const void* sdlEvent) {
  const auto* e = static_cast<const SDL_Event*>(sdlEvent);
  Watch& w = state();
  if (!w.watching || e->type != SDL_SYSWMEVENT || !e->syswm.msg || e->syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = e->syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == w.window) markGone("destroyed");
  if (x.type == ConfigureNotify && x.xconfigure.window == w.window)
    w.width = x.xconfigure.width, w.height = x.xconfigure.height;
}

bool DisplayWatch::windowSize(int& width, int& height) {
  const Watch& w = state();
  if (!w.watching || w.width <= 0 || w.height <= 0) return false;
  width = w.width;
  height = w.height;
  return true;
}

}  // namespace platform
