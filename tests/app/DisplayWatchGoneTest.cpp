// The window destroyed from outside with no thread to watch the clean-up: the window is marked gone as ever, the
// missing watch is traced, and nothing ends the program behind the clean-up's back.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdlib>
#include <string>

#include "../support/ChildProcess.h"
#include "platform/app/DisplayWatch.h"
#include "runtime/ThreadStart.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>

namespace {

// In the child: a window on the server DISPLAY names, watched, and then told destroyed while no thread can start.
[[noreturn]] void destroyedWithNoThreadForTheWatch() {
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) std::_Exit(3);
  platform::DisplayWatch::guard();
  SDL_Window* window = SDL_CreateWindow("watched", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
  if (!window) std::_Exit(3);
  platform::DisplayWatch::watch(window);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) std::_Exit(3);
  SDL_SysWMmsg msg{};
  SDL_VERSION(&msg.version);
  msg.subsystem = SDL_SYSWM_X11;
  msg.msg.x11.event.type = DestroyNotify;
  msg.msg.x11.event.xdestroywindow.window = info.info.x11.window;
  SDL_Event event{};
  event.type = SDL_SYSWMEVENT;
  event.syswm.msg = &msg;
  {
    rt::ThreadRefusal refusal(0);
    platform::DisplayWatch::noteSystemEvent(&event);
    if (refusal.refused() != 1) std::_Exit(4);
  }
  std::_Exit(platform::DisplayWatch::windowGone() ? 0 : 5);
}

TEST(DisplayWatchGone, AWindowDestroyedWithNoThreadForTheWatchIsGoneAndTheMissingWatchTraced) {
  if (!support::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  support::Child server;
  const std::string display = support::startXvfb(server);
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  const char* before = std::getenv("DISPLAY");
  const std::string previous = before ? before : "";
  ::setenv("DISPLAY", display.c_str(), 1);
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "fast");  // forked as it is: the server stays this process's
  EXPECT_EXIT(destroyedWithNoThreadForTheWatch(), ::testing::ExitedWithCode(0),
              "The clean-up goes unwatched");
  GTEST_FLAG_SET(death_test_style, style);
  if (before)
    ::setenv("DISPLAY", previous.c_str(), 1);
  else
    ::unsetenv("DISPLAY");
  server.stop();
}

}  // namespace
