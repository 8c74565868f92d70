#include "platform/app/DisplayWatch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "runtime/ThreadStart.h"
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
  rt::ThreadStart watchdog = rt::startThread([] {
    std::this_thread::sleep_for(kCleanUpTime);
    static const char msg[] = "The game's clean-up did not end after its window was closed; it ends now\n";
    if (::write(2, msg, sizeof msg - 1) < 0) {
    }
    _exit(1);
  });
  if (watchdog)
    watchdog.thread.detach();
  else
    rt::trace("The clean-up goes unwatched: its watch could not start (" + watchdog.error.message() + ")");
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

// Async-signal-safe.
[[noreturn]] void endLost() {
  static const char msg[] = "The connection to the X display was lost: the game ends\n";
  if (::write(2, msg, sizeof msg - 1) < 0) {
  }
  _exit(1);
}

// Xlib ends the process itself when this returns: it does not.
extern "C" int onXIoError(Display*) {
  std::fflush(stdout);
  endLost();
}

// The sockets to the X server while an Opening lives, and the fault handlers it took over.
constexpr int kMaxXSockets = 8;
int xSockets[kMaxXSockets];
int xSocketCount = 0;
struct sigaction oldSegv, oldBus;

// A socket whose peer is an X server: its local socket (abstract or a file) or its TCP port.
bool toXServer(int fd) {
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return false;
  if (a.ss_family == AF_UNIX && len > offsetof(sockaddr_un, sun_path)) {
    const auto& u = reinterpret_cast<const sockaddr_un&>(a);
    const std::string_view path(u.sun_path, len - offsetof(sockaddr_un, sun_path));
    return path.find("/.X11-unix/X") != std::string_view::npos;
  }
  int port = -1;
  if (a.ss_family == AF_INET) port = ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
  if (a.ss_family == AF_INET6) port = ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
  return port >= 6000 && port < 7000;
}

void findXSockets() {
  xSocketCount = 0;
  DIR* fds = ::opendir("/proc/self/fd");
  if (!fds) return;
  while (const dirent* e = ::readdir(fds)) {
    char* end = nullptr;
    const long fd = std::strtol(e->d_name, &end, 10);
    if (end == e->d_name || *end != '\0' || fd == ::dirfd(fds)) continue;
    if (xSocketCount < kMaxXSockets && toXServer(static_cast<int>(fd))) xSockets[xSocketCount++] = static_cast<int>(fd);
  }
  ::closedir(fds);
}

// Async-signal-safe. The server gone, its end of the socket is closed.
extern "C" void onFault(int sig, siginfo_t* info, void*) {
  for (int i = 0; i < xSocketCount; ++i) {
    pollfd p{xSockets[i], POLLRDHUP, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLRDHUP))) endLost();
  }
  // Not the display: the handler before takes it, from the fault repeated on return (a signal sent is sent again).
  ::sigaction(sig, sig == SIGSEGV ? &oldSegv : &oldBus, nullptr);
  if (info->si_code <= 0) ::raise(sig);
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

DisplayWatch::Opening::Opening() {
  findXSockets();
  if (xSocketCount == 0) return;  // not on an X server
  struct sigaction a{};
  a.sa_sigaction = onFault;
  a.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&a.sa_mask);
  ::sigaction(SIGSEGV, &a, &oldSegv);
  ::sigaction(SIGBUS, &a, &oldBus);
  armed_ = true;
}

DisplayWatch::Opening::~Opening() {
  if (!armed_) return;
  ::sigaction(SIGSEGV, &oldSegv, nullptr);
  ::sigaction(SIGBUS, &oldBus, nullptr);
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
