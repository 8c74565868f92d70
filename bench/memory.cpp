// Memory and exit: the resident size of the program where the player meets it, beside the decoded size of all its
// pictures, and the time from a quit request to the process end.
//  - BM_SeededRunHeadless: `autoplay 12` (one whole seeded run, headless); its peak (the kernel's high-water mark,
//    from wait4) and the resident size it reports at the run's end, beside the decoded size of all the pictures.
//  - BM_WindowedStationToCombat: the game in a window on an Xvfb server of its own, started at the station with the
//    developer jump (FD_START_SCENE=1 FD_STATION_JUMP=1); a J key press sent to its window jumps to a combat board,
//    which runs 40 s; then the peak and resident size, and the time from SIGTERM (the close button's path) to the
//    process end. Skipped with a message when no Xvfb server can be started.
//  - BM_QuitToEnd: the game in a window to its first frame and half a second more, then SIGTERM; the time until the
//    process has ended (median of 10).
#include <benchmark/benchmark.h>

#include "Launch.h"
#include "XvfbServer.h"
#include "../tests/support/TestPaths.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using benchlaunch::environmentWith;
using benchlaunch::highPipe;
using Clock = std::chrono::steady_clock;
const std::string kBuild = FD_BUILD_DIR;
constexpr int kFirstFrameFd = 3;

// The game launched: the build's, or another (FD_BENCH_GAME=path, next to the same assets) to compare with.
std::string game() {
  const char* other = std::getenv("FD_BENCH_GAME");
  return other && *other ? other : kBuild + "/fardrift";
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A launched program whose standard output comes back through a pipe (its errors are dropped); `notice`, when
// given, becomes its descriptor kFirstFrameFd.
struct Child {
  pid_t pid = 0;
  int out = -1;
  std::string text;  // what it wrote so far

  // Reads what is there without waiting.
  void drain() {
    char buffer[4096];
    for (;;) {
      const ssize_t got = read(out, buffer, sizeof buffer);
      if (got > 0) text.append(buffer, static_cast<size_t>(got));
      else break;
    }
  }
};

Child spawnWithOutput(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, int notice = -1) {
  Child c;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return c;
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::vector<std::string> env = environmentWith(extraEnv);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);  // the game's traces (the scene switches read below)
  if (notice >= 0) posix_spawn_file_actions_adddup2(&actions, notice, kFirstFrameFd);
  const int rc = posix_spawn(&c.pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    c.pid = 0;
    return c;
  }
  c.out = fds[0];
  fcntl(c.out, F_SETFL, O_NONBLOCK);
  return c;
}

long statusKb(pid_t pid, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::string want = std::string(key) + ":";
  while (std::getline(in, line))
    if (line.rfind(want, 0) == 0) return std::atol(line.c_str() + want.size());
  return 0;
}

// The number after `key` on the last line of `text` that holds it; 0 when none does.
double numberAfter(const std::string& text, const std::string& key) {
  const size_t at = text.rfind(key);
  return at == std::string::npos ? 0 : std::atof(text.c_str() + at + key.size());
}

// The pixels of every picture of the game at the 2x scale, decoded (4 bytes each), in MB: the sizes from each
// PNG's header.
double allPicturesMb() {
  double bytes = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kBuild + "/assets/graphics/2x", ec)) {
    if (entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) continue;
    const auto word = [&](int at) {
      return double((uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) |
                    uint32_t(header[at + 3]));
    };
    bytes += word(16) * word(20) * 4;  // IHDR: width, height
  }
  return bytes / (1024.0 * 1024.0);
}

// A save folder of its own for each launch.
std::string scratchSaves() {
  const fs::path dir = fs::temp_directory_path() / ("fd-bench-memory-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

// The benchmark's own Xvfb server.
struct Xvfb : XvfbServer {
  Xvfb() : XvfbServer(200) {}
};

Xvfb& server() {
  static Xvfb x;
  return x;
}

bool skipWithoutXvfb(benchmark::State& state) {
  if (!server().display().empty()) return false;
  std::printf("no Xvfb server could be started: the windowed measurements are skipped\n");
  state.SkipWithError("no Xvfb server could be started");
  for (auto _ : state) break;
  return true;
}

// The top-level window of the process on the display (its _NET_WM_PID), or 0.
Window windowOf(Display* dpy, pid_t pid) {
  const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", True);
  if (pidAtom == None) return 0;
  Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (!XQueryTree(dpy, root, &root, &parent, &children, &n)) return 0;
  for (unsigned i = 0; i < n && !found; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(dpy, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &value) == Success &&
        value) {
      if (items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid)
        found = children[i];
      XFree(value);
    }
  }
  if (children) XFree(children);
  return found;
}

// Gives the process's window the focus and sends it a press and a release of the key; false when it has none.
bool pressKey(const std::string& display, pid_t pid, KeySym key) {
  Display* dpy = XOpenDisplay(display.c_str());
  if (!dpy) return false;
  const Window w = windowOf(dpy, pid);
  if (w) {
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    XSync(dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    XKeyEvent e{};
    e.display = dpy;
    e.window = w;
    e.root = DefaultRootWindow(dpy);
    e.subwindow = None;
    e.time = CurrentTime;
    e.same_screen = True;
    e.keycode = XKeysymToKeycode(dpy, key);
    e.type = KeyPress;
    XSendEvent(dpy, w, True, KeyPressMask, reinterpret_cast<XEvent*>(&e));
    XSync(dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    e.type = KeyRelease;
    XSendEvent(dpy, w, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
    XSync(dpy, False);
  }
  XCloseDisplay(dpy);
  return w != 0;
}

// Moves the pointer over the point of the process's window (in its pixels) and clicks the left button there;
// false when it has no window.
bool click(const std::string& display, pid_t pid, int x, int y) {
  Display* dpy = XOpenDisplay(display.c_str());
  if (!dpy) return false;
  const Window w = windowOf(dpy, pid);
  if (w) {
    XWarpPointer(dpy, None, w, 0, 0, 0, 0, x, y);
    XSync(dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XButtonEvent e{};
    e.display = dpy;
    e.window = w;
    e.root = DefaultRootWindow(dpy);
    e.x = x;
    e.y = y;
    e.same_screen = True;
    e.button = Button1;
    e.type = ButtonPress;
    XSendEvent(dpy, w, True, ButtonPressMask, reinterpret_cast<XEvent*>(&e));
    XSync(dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    e.type = ButtonRelease;
    e.state = Button1Mask;
    XSendEvent(dpy, w, True, ButtonReleaseMask, reinterpret_cast<XEvent*>(&e));
    XSync(dpy, False);
  }
  XCloseDisplay(dpy);
  return w != 0;
}

// Sends SIGTERM and waits for the end; ms from the signal to the end, negative when it did not end by itself
// within 10 s (it is then killed).
double quitAndTime(pid_t pid) {
  const auto t0 = Clock::now();
  kill(pid, SIGTERM);
  for (;;) {
    int status = 0;
    const pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid) return ms(Clock::now() - t0);
    if (ms(Clock::now() - t0) > 10000) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// Waits for the byte a launch writes once its first frame is on screen; false when it ended first.
bool waitFirstFrame(int readEnd) {
  char byte = 0;
  ssize_t got;
  while ((got = read(readEnd, &byte, 1)) < 0 && errno == EINTR) {
  }
  close(readEnd);
  return got == 1;
}

void BM_SeededRunHeadless(benchmark::State& state) {
  double peakMb = 0, finalMb = 0;
  for (auto _ : state) {
    Child c = spawnWithOutput({kBuild + "/autoplay", "12"}, {"SDL_AUDIODRIVER=dummy"});
    if (!c.pid) {
      state.SkipWithError("autoplay could not be started");
      break;
    }
    int status = 0;
    rusage usage{};
    for (;;) {
      c.drain();
      const pid_t got = wait4(c.pid, &status, WNOHANG, &usage);
      if (got == c.pid) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    c.drain();
    close(c.out);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::printf("%s\n", c.text.c_str());
      state.SkipWithError("autoplay 12 did not end its run");
      break;
    }
    peakMb = double(usage.ru_maxrss) / 1024.0;
    finalMb = numberAfter(c.text, "resident ") / 1024.0;
    state.SetIterationTime(0.001);
  }
  state.counters["peak_MB"] = peakMb;
  state.counters["final_MB"] = finalMb;
  state.counters["pictures_MB"] = allPicturesMb();
}

void BM_WindowedStationToCombat(benchmark::State& state) {
  if (skipWithoutXvfb(state)) return;
  double stationMb = 0, peakMb = 0, combatMb = 0, quitMs = 0;
  for (auto _ : state) {
    int readEnd = -1, writeEnd = -1;
    if (!highPipe(readEnd, writeEnd)) break;
    // Line-buffered (stdbuf execs the game in its own process), so that its traces come as they are made.
    Child c = spawnWithOutput({"/usr/bin/stdbuf", "-oL", game()},
                              {"DISPLAY=" + server().display(), "SDL_AUDIODRIVER=dummy", "FD_START_SCENE=1",
                               "FD_STATION_JUMP=1", "XDG_DATA_HOME=" + scratchSaves(),
                               "FD_FIRST_FRAME_FD=" + std::to_string(kFirstFrameFd)},
                              writeEnd);
    close(writeEnd);
    if (!c.pid || !waitFirstFrame(readEnd)) {
      state.SkipWithError("fardrift showed no first frame");
      break;
    }
    std::this_thread::sleep_for(std::chrono::seconds(4));  // the station lands
    stationMb = statusKb(c.pid, "VmRSS") / 1024.0;
    bool combat = false;
    for (int attempt = 0; attempt < 5 && !combat; ++attempt) {
      // The mission's briefing on a fresh save: its answer, in the middle of the 1088 x 672 window; then J.
      click(server().display(), c.pid, 517, 365);
      std::this_thread::sleep_for(std::chrono::seconds(2));
      pressKey(server().display(), c.pid, XK_j);
      for (int i = 0; i < 30 && !combat; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        c.drain();
        combat = c.text.find("Switching to scene 0") != std::string::npos;
      }
    }
    if (!combat) {
      quitAndTime(c.pid);
      c.drain();
      std::printf("the game's output:\n%s\n", c.text.substr(c.text.size() > 3000 ? c.text.size() - 3000 : 0).c_str());
      close(c.out);
      state.SkipWithError("the J key did not take the station to a combat board");
      break;
    }
    std::this_thread::sleep_for(std::chrono::seconds(40));
    c.drain();
    combatMb = statusKb(c.pid, "VmRSS") / 1024.0;
    peakMb = statusKb(c.pid, "VmHWM") / 1024.0;
    quitMs = quitAndTime(c.pid);
    close(c.out);
    state.SetIterationTime(0.001);
  }
  state.counters["station_MB"] = stationMb;
  state.counters["combat_peak_MB"] = peakMb;
  state.counters["combat_MB"] = combatMb;
  state.counters["quit_to_end_ms"] = quitMs;
}

void BM_QuitToEnd(benchmark::State& state) {
  if (skipWithoutXvfb(state)) return;
  for (auto _ : state) {
    int readEnd = -1, writeEnd = -1;
    if (!highPipe(readEnd, writeEnd)) break;
    Child c = spawnWithOutput({game()},
                              {"DISPLAY=" + server().display(), "SDL_AUDIODRIVER=dummy",
                               "XDG_DATA_HOME=" + scratchSaves(), "FD_FIRST_FRAME_FD=" + std::to_string(kFirstFrameFd)},
                              writeEnd);
    close(writeEnd);
    if (!c.pid || !waitFirstFrame(readEnd)) {
      state.SkipWithError("fardrift showed no first frame");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double quit = quitAndTime(c.pid);
    close(c.out);
    if (quit < 0) {
      state.SkipWithError("fardrift did not end within 10 s of SIGTERM");
      break;
    }
    state.SetIterationTime(quit / 1000.0);
  }
}

void median(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_SeededRunHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedStationToCombat)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuitToEnd)->UseManualTime()->Iterations(1)->Repetitions(10)->Apply(median);
BENCHMARK_MAIN();
