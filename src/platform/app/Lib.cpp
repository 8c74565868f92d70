#include "platform/Lib.h"

#include <SDL2/SDL.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ImagePreload.h"
#include "platform/Mouse.h"
#include "platform/SdlInput.h"
#include "platform/Timer.h"
#include "platform/Url.h"
#include "platform/app/AppWindow.h"
#include "platform/app/Clock.h"
#include "platform/app/DisplayWatch.h"
#include "platform/app/FramePacer.h"
#include "platform/app/HeldInputs.h"
#include "platform/app/InputEvent.h"
#include "platform/app/LaunchPhases.h"
#include "platform/app/SdlEventSource.h"
#include "platform/app/SdlSubsystems.h"
#include "platform/app/ThreadRoom.h"
#include "platform/display/Sprite.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/media/SoundMixer.h"
#include "runtime/ThreadStart.h"
#include "runtime/Trace.h"

namespace platform {
namespace {

// Everything the running application owns: stage, root, window, pacing and the hooks.
struct App {
  std::shared_ptr<Stage> stage;
  std::shared_ptr<Sprite> root;
  std::unique_ptr<AppWindow> window;
  FramePacer pacer;
  bool headless = false;
  bool fullScreenApplied = false;
  int frames = 0;
  bool quit = false;
  double pacedRate = 0;
  HeldInputs held;  // what the stage was told is held, let go when the focus or a pad goes
};

struct Globals {
  Lib::Package package;
  std::unique_ptr<App> app;
  std::vector<std::pair<int, std::function<void()>>> pollHandlers;
  int nextPollId = 1;
  std::function<void(int)> headlessDriver;
  std::function<void()> whileOpening;
};

Globals& g() {
  static Globals globals;
  return globals;
}

// SIGINT and SIGTERM end the program as the window's close button does: the handler notes the signal, and the
// next frame ends the loop. A second signal of the same kind ends the process at once. The handlers are installed
// whatever the parent left (a launcher may have set them to be ignored) and put back at shutdown.
// A loop that does not answer (its thread waiting for good, in a driver) is not waited for: the signal arms an
// alarm, and once it rings the signal's default action ends the process, as with no handler of the game's. The
// loop's answer gives the clean-up the same time again.
constexpr unsigned kQuitAnswerSeconds = 5;

volatile std::sig_atomic_t quitSignal = 0;

extern "C" void onQuitSignal(int signal) {
  quitSignal = signal;
  ::alarm(kQuitAnswerSeconds);
}

// Async-signal-safe.
extern "C" void onQuitOverdue(int) {
  const int signal = quitSignal;
  if (signal == 0) return;
  static const char msg[] = "The game did not end within 5 s of its quit signal: the signal ends it now\n";
  static_assert(kQuitAnswerSeconds == 5, "the message names the time");
  if (::write(2, msg, sizeof msg - 1) < 0) {
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(signal, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

struct QuitSignals {
  bool installed = false;
  bool answered = false;
  struct sigaction oldInt {}, oldTerm {}, oldPipe {}, oldAlarm {};

  void install() {
    if (installed) return;
    struct sigaction overdue {};
    overdue.sa_handler = onQuitOverdue;
    sigemptyset(&overdue.sa_mask);
    sigaction(SIGALRM, &overdue, &oldAlarm);
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sa.sa_flags = SA_RESETHAND;  // the second signal takes the default action
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &oldInt);
    sigaction(SIGTERM, &sa, &oldTerm);
    // A write to a connection whose other end went (the X server's) fails with an error the caller sees, instead
    // of ending the process before it can say why.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &oldPipe);
    installed = true;
    answered = false;
  }
  // The loop has seen the signal: the clean-up has its own time from now.
  void answer() {
    if (!installed || answered || !quitSignal) return;
    answered = true;
    ::alarm(kQuitAnswerSeconds);
  }
  void restore() {
    if (!installed) return;
    ::alarm(0);
    sigaction(SIGALRM, &oldAlarm, nullptr);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGPIPE, &oldPipe, nullptr);
    installed = false;
    answered = false;
    quitSignal = 0;
  }
};

QuitSignals& quitSignals() {
  static QuitSignals q;
  return q;
}

bool envHeadless() {
  const char* v = std::getenv("FD_HEADLESS");
  return v && *v && std::string(v) != "0";
}

// A frame limit from the environment; -1 when the variable is not a count.
long envFrames(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return -1;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return (end && *end == '\0' && n >= 0) ? n : -1;
}

bool wantsFullScreen(const std::string& state) {
  return state == "fullScreen" || state == "fullScreenInteractive";
}

// Follows the stage's displayState: the window goes to desktop full screen or back. The stage keeps its size
// either way (the window letterboxes it).
void applyDisplayState(App& app) {
  const bool full = wantsFullScreen(app.stage->displayState);
  if (full == app.fullScreenApplied) return;
  app.fullScreenApplied = full;
  if (app.window) app.window->setFullScreen(full);
}

void dispatchPad(Stage& stage, const InputEvent& in, const char* type) {
  JoystickEvent e(type);
  e.device = in.device;
  e.id = in.id;
  e.axis = in.axes;
  e.x = in.x;
  e.y = in.y;
  stage.dispatchEvent(e);
}

void deliverOne(App& app, const InputEvent& in) {
  Stage& stage = *app.stage;
  app.held.note(in);
  switch (in.kind) {
    case InputEvent::Kind::KeyDown:
      stage.injectKey(KeyboardEvent::KEY_DOWN, in.keyCode, static_cast<uint32_t>(in.charCode), in.mods, in.keyLocation);
      break;
    case InputEvent::Kind::KeyUp:
      stage.injectKey(KeyboardEvent::KEY_UP, in.keyCode, static_cast<uint32_t>(in.charCode), in.mods, in.keyLocation);
      break;
    case InputEvent::Kind::MouseMove:
      stage.injectMouse(MouseEvent::MOUSE_MOVE, in.x, in.y, Stage::MouseButton::Left, in.mods);
      break;
    case InputEvent::Kind::MouseDown:
      stage.injectMouse(MouseEvent::MOUSE_DOWN, in.x, in.y, in.button, in.mods);
      break;
    case InputEvent::Kind::MouseUp:
      stage.injectMouse(MouseEvent::MOUSE_UP, in.x, in.y, in.button, in.mods);
      break;
    case InputEvent::Kind::MouseWheel:
      stage.injectMouse(MouseEvent::MOUSE_WHEEL, in.x, in.y, Stage::MouseButton::Left, in.mods, in.delta);
      break;
    case InputEvent::Kind::TouchBegin:
      stage.injectTouch(TouchEvent::TOUCH_BEGIN, in.touchId, in.x, in.y, in.primaryTouch, in.pressure);
      break;
    case InputEvent::Kind::TouchMove:
      stage.injectTouch(TouchEvent::TOUCH_MOVE, in.touchId, in.x, in.y, in.primaryTouch, in.pressure);
      break;
    case InputEvent::Kind::TouchEnd:
      stage.injectTouch(TouchEvent::TOUCH_END, in.touchId, in.x, in.y, in.primaryTouch, in.pressure);
      break;
    case InputEvent::Kind::PadAdded:
      dispatchPad(stage, in, JoystickEvent::DEVICE_ADDED);
      break;
    case InputEvent::Kind::PadRemoved:
      dispatchPad(stage, in, JoystickEvent::DEVICE_REMOVED);
      break;
    case InputEvent::Kind::PadButtonDown:
      dispatchPad(stage, in, JoystickEvent::BUTTON_DOWN);
      break;
    case InputEvent::Kind::PadButtonUp:
      dispatchPad(stage, in, JoystickEvent::BUTTON_UP);
      break;
    case InputEvent::Kind::PadAxis:
      dispatchPad(stage, in, JoystickEvent::AXIS_MOVE);
      break;
    case InputEvent::Kind::PadHat:
      dispatchPad(stage, in, JoystickEvent::HAT_MOVE);
      break;
    case InputEvent::Kind::PadBall:
      dispatchPad(stage, in, JoystickEvent::BALL_MOVE);
      break;
    case InputEvent::Kind::FocusGained: {
      Event e(Event::ACTIVATE);
      stage.dispatchEvent(e);
      break;
    }
    case InputEvent::Kind::FocusLost: {
      Event e(Event::DEACTIVATE);
      stage.dispatchEvent(e);
      break;
    }
    case InputEvent::Kind::Resize:
      break;  // the window letterboxes the stage at the stage's own size
    case InputEvent::Kind::Quit:
      app.quit = true;
      break;
  }
}

// Losing the focus lets go of every key, button, touch and pad input first, so that nothing stays held while
// the window gets no input; a pad that goes lets go of its own inputs first.
void deliver(App& app, const InputEvent& in) {
  if (in.kind == InputEvent::Kind::FocusLost) {
    for (const InputEvent& up : app.held.releaseAll()) deliverOne(app, up);
  } else if (in.kind == InputEvent::Kind::PadRemoved) {
    for (const InputEvent& up : app.held.releasePad(in.device)) deliverOne(app, up);
  }
  deliverOne(app, in);
}

void injectEvent(const InputEvent& in) {
  App* app = g().app.get();
  if (!app) return;
  deliver(*app, in);
  applyDisplayState(*app);
}

#ifndef NDEBUG
// Test builds: FD_STALL_AT_FRAME=n makes the game's thread wait for good as frame n begins, as a thread stuck in a
// driver waits, once it has said so: a test sees a quit signal end the process all the same.
void stallWhenAsked(const App& app) {
  static const long at = envFrames("FD_STALL_AT_FRAME");
  if (at < 0 || app.frames != at) return;
  rt::trace("FD_STALL_AT_FRAME: the game's thread waits for good");
  std::mutex mutex;
  std::condition_variable never;
  std::unique_lock<std::mutex> lock(mutex);
  never.wait(lock, [] { return false; });
}
#endif

// One frame: window events, timers, pollers, enter-frame to every listener, drawing.
void runFrame(App& app) {
#ifndef NDEBUG
  stallWhenAsked(app);
#endif
  if (quitSignal) {
    app.quit = true;
    quitSignals().answer();
  }
  if (DisplayWatch::windowGone()) app.quit = true;
  const auto take = [&](const InputEvent& in) { deliver(app, in); };
  if (app.window) {
    app.window->pumpEvents(take, app.stage->stageWidth(), app.stage->stageHeight());
  } else if (SdlEventSource::running()) {
    SdlEventSource::View view;
    view.width = app.stage->stageWidth();
    view.height = app.stage->stageHeight();
    SdlEventSource::pump(take, view);
  }
  if (DisplayWatch::windowGone()) app.quit = true;
  if (app.quit) return;  // the window was closed: no further frame
  applyDisplayState(app);
  Timer::checkTimers(Clock::nowMs());
  auto handlers = g().pollHandlers;  // a handler may remove itself
  for (auto& [id, handler] : handlers) handler();
  EventDispatcher::broadcastEnterFrame();
  applyDisplayState(app);
  if (app.window) app.window->present(*app.stage);
  ++app.frames;
}

void startApp(int width, int height, double frameRate, uint32_t color, bool headless) {
  if (g().app) Lib::shutdown();
  auto app = std::make_unique<App>();
  app->headless = headless;
  app->stage = Stage::create(width, height);
  app->stage->frameRate = frameRate;
  app->stage->color = color & 0xFFFFFF;
  app->pacer.setFrameRate(frameRate);
  app->pacedRate = frameRate;
  g().app = std::move(app);
}

void finishStart(App& app, const std::function<void()>& onCreated) {
  app.root = Sprite::create();
  app.stage->addChild(app.root);
  if (onCreated) onCreated();
  applyDisplayState(app);
}

double frameInterval(const App& app) {
  const double rate = app.stage->frameRate;
  return (std::isfinite(rate) && rate > 0) ? 1000.0 / rate : 1000.0 / 60.0;
}

void runHeadlessLoop(App& app) {
  const long maxFrames = envFrames("FD_HEADLESS_FRAMES");
  for (long frame = 0; !app.quit && (maxFrames < 0 || frame < maxFrames); ++frame) {
    if (g().headlessDriver) g().headlessDriver(static_cast<int>(frame));
    if (app.quit) break;
    Clock::advance(frameInterval(app));
    runFrame(app);
  }
}

// FD_FIRST_FRAME_FD=n: once the window's first frame is on screen, one byte goes to file descriptor n, which is
// then closed (the start-up benchmark times a launch to it).
void noteFirstFrame() {
  noteLaunchPhase("shown");
  const long fd = envFrames("FD_FIRST_FRAME_FD");
  if (fd < 0) return;
  const char done = 1;
  if (::write(static_cast<int>(fd), &done, 1) < 0)
    rt::trace("FD_FIRST_FRAME_FD: file descriptor " + std::to_string(fd) + " cannot be written");
  ::close(static_cast<int>(fd));
}

// Runs work on a thread of its own from its construction until finish(), which raises what the work raised;
// destroyed first (the window did not open), it only waits. When no thread can start for it, finish() runs it.
class Alongside {
public:
  explicit Alongside(std::function<void()> work) : work_(std::move(work)) {
    if (!work_) return;
    rt::ThreadStart start = rt::startThread([this] {
      try {
        work_();
      } catch (...) {
        error_ = std::current_exception();
      }
      noteLaunchPhase("data");
    });
    if (start) {
      thread_ = std::move(start.thread);
      return;
    }
    rt::trace("The game data is loaded once the window is open: no thread could start to load it alongside (" +
              start.error.message() + ")");
    here_ = true;
  }
  ~Alongside() {
    if (thread_.joinable()) thread_.join();
  }
  Alongside(const Alongside&) = delete;
  Alongside& operator=(const Alongside&) = delete;
  void finish() {
    if (std::exchange(here_, false)) {
      work_();
      noteLaunchPhase("data");
    }
    if (thread_.joinable()) thread_.join();
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  }

private:
  std::function<void()> work_;
  bool here_ = false;  // no thread: finish() runs the work
  std::thread thread_;
  std::exception_ptr error_;
};

// The threads a window's opening starts beside the game's: a software renderer's, one a core (llvmpipe's, whose
// drawing then waits for good when one of them could not start; LP_NUM_THREADS asks for another number), and a
// few of the driver's and of the sound device's.
long openingThreads() {
  long renderer = ::sysconf(_SC_NPROCESSORS_ONLN);
  if (const char* asked = std::getenv("LP_NUM_THREADS"); asked && *asked) {
    char* end = nullptr;
    const long n = std::strtol(asked, &end, 10);
    if (*end == '\0' && n >= 0) renderer = n;
  }
  return std::max(renderer, 1L) + 3;
}

// Under a limit on processes, the game's own thread starts while the window opens (the data load beside it, its
// picture readers, the sound decoders) take only what the renderer's leave; a refused one carries its work as any
// refused start does, and the starts after the opening meet the limit alone.
class RendererRoom {
public:
  RendererRoom() {
    const long wanted = openingThreads();
    constexpr long kPlenty = 1024;  // far more than the opening's starts
    const long room = threadRoom(wanted + kPlenty);
    if (room >= wanted + kPlenty) return;
    const int left = static_cast<int>(std::max(room - wanted, 0L));
    if (left < 2 * static_cast<long>(std::thread::hardware_concurrency()) + 4)
      rt::trace("A limit on processes leaves room for " + std::to_string(room) + " more threads: " +
                std::to_string(room - left) + " are left to the window's renderer, and the game starts at most " +
                std::to_string(left) + " of its own while the window opens");
    allowance_.emplace(left);
  }

private:
  std::optional<rt::ThreadAllowance> allowance_;
};

// Holds the preloads' background decoding and the sound decodes from the window's opening until its first frame
// is on screen (or the start fails): the data load and that frame have the cores to themselves.
class FirstFrameHold {
public:
  FirstFrameHold() {
    ImagePreload::holdBackground(true);
    SoundMixer::holdDecodes(true);
  }
  ~FirstFrameHold() { release(); }
  FirstFrameHold(const FirstFrameHold&) = delete;
  FirstFrameHold& operator=(const FirstFrameHold&) = delete;
  void release() {
    if (!held_) return;
    held_ = false;
    ImagePreload::holdBackground(false);
    SoundMixer::holdDecodes(false);
  }

private:
  bool held_ = true;
};

void runWindowLoop(App& app, FirstFrameHold& hold) {
  const long maxFrames = envFrames("FD_WINDOW_FRAMES");
  for (long frame = 0; !app.quit && frame != maxFrames; ++frame) {
    if (app.stage->frameRate != app.pacedRate) {
      app.pacedRate = app.stage->frameRate;
      app.pacer.setFrameRate(app.pacedRate);
    }
    app.pacer.startFrame(Clock::nowMs());
    runFrame(app);
    if (frame == 0) {
      noteFirstFrame();
      // Game pads are opened once the first frame is up: starting their subsystem costs the start milliseconds.
      SdlEventSource::openPads();
    }
    hold.release();
    if (app.quit || frame + 1 == maxFrames) break;  // the last frame ends the loop without waiting out its time
    // Vsync may already hold the loop back; the pacer then finds the frame due and waits nothing.
    for (double wait = app.pacer.waitBefore(Clock::nowMs()); wait >= 1.0 && !quitSignal;
         wait = app.pacer.waitBefore(Clock::nowMs())) {
      SDL_Delay(static_cast<Uint32>(wait));
    }
  }
}

}  // namespace

void Lib::setPackage(const std::string& company, const std::string& file, const std::string& package,
                     const std::string& version) {
  g().package = Package{company, file, package, version};
}

const Lib::Package& Lib::package() { return g().package; }

void Lib::create(std::function<void()> onCreated, int width, int height, double frameRate, uint32_t color, int flags,
                 const std::string& title, const std::string& icon) {
  if (width <= 0 || height <= 0) throw std::runtime_error("Lib.create: the window size must be positive");
  const bool headless = envHeadless();
  // Our handlers, not SDL's (which stay out when another is set, and would be missing when the parent ignored
  // the signals).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  quitSignals().install();
  std::function<void()> work = std::exchange(g().whileOpening, nullptr);
  startApp(width, height, frameRate, color, headless);
  App& app = *g().app;
  std::optional<FirstFrameHold> hold;
  if (headless) {
    Clock::setManual(true, 0);
    if (work) work();
  } else {
    hold.emplace();
    AppWindow::Options o;
    o.width = width;
    o.height = height;
    o.title = title;
    o.iconPath = icon;
    o.resizable = (flags & RESIZABLE) != 0;
    o.borderless = (flags & BORDERLESS) != 0;
    o.fullScreen = (flags & FULLSCREEN) != 0;
    o.vsync = (flags & VSYNC) != 0;
    o.antialias = (flags & HW_AA) != 0;
    o.depthBuffer = (flags & DEPTH_BUFFER) != 0;
    o.stencilBuffer = (flags & STENCIL_BUFFER) != 0;
    app.window = std::make_unique<AppWindow>();
    std::optional<RendererRoom> room(std::in_place);
    Alongside alongside(std::move(work));
    app.window->open(o);
    room.reset();
    alongside.finish();
    if (o.fullScreen) {
      app.stage->displayState = "fullScreenInteractive";
      app.fullScreenApplied = true;
    }
  }
  finishStart(app, onCreated);
  noteLaunchPhase("engine");
  if (headless) {
    runHeadlessLoop(app);
    return;
  }
  runWindowLoop(app, *hold);
  // The loop ended (window closed or exit()): close the window; the stage stays for whoever still holds it. A
  // window destroyed from outside is let go with its context untouched: the program is ending.
  if (DisplayWatch::windowGone()) {
    app.window->abandon();
    app.window.reset();
    return;
  }
  Mouse::resetCursor();
  app.window.reset();
  quitSdlSubsystems(SDL_INIT_VIDEO);
}

void Lib::whileWindowOpens(std::function<void()> work) { g().whileOpening = std::move(work); }

void Lib::createHeadless(int width, int height, double frameRate, std::function<void()> onCreated) {
  if (width <= 0 || height <= 0) throw std::runtime_error("Lib.createHeadless: the stage size must be positive");
  startApp(width, height, frameRate, 0xFFFFFF, true);
  Clock::setManual(true, 0);
  finishStart(*g().app, onCreated);
}

void Lib::advance(double ms) {
  App* app = g().app.get();
  if (!app) return;
  Clock::advance(ms);
  runFrame(*app);
}

void Lib::stepFrame() {
  App* app = g().app.get();
  if (!app) return;
  advance(frameInterval(*app));
}

void Lib::shutdown() {
  g().whileOpening = nullptr;
  quitSignals().restore();
  SdlInput::stop();
  std::unique_ptr<App> app = std::move(g().app);
  if (!app) return;
  const bool hadWindow = app->window != nullptr;
  Mouse::resetCursor();
  Mouse::show();
  app->root.reset();
  app->stage.reset();
  app->window.reset();
  if (hadWindow) quitSdlSubsystems(SDL_INIT_VIDEO);
  if (Clock::isManual()) Clock::setManual(false);
}

bool Lib::isHeadless() { return g().app && g().app->headless; }
bool Lib::isRunning() { return g().app && !g().app->quit; }
int Lib::frameCount() { return g().app ? g().app->frames : 0; }

std::shared_ptr<Sprite> Lib::current() { return g().app ? g().app->root : nullptr; }
std::shared_ptr<Stage> Lib::stage() { return g().app ? g().app->stage : nullptr; }

int Lib::getTimer() { return static_cast<int>(Clock::nowMs()); }

void Lib::exit() {
  if (g().app) g().app->quit = true;
}

bool Lib::exitRequested() { return g().app && g().app->quit; }

bool Lib::getURL(const std::string& url, const std::string& target) { return openUrlInBrowser(url); }

void Lib::injectKey(bool down, int keyCode, int charCode, ModifierKeys mods, int keyLocation) {
  InputEvent in;
  in.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  in.keyCode = keyCode;
  in.charCode = charCode;
  in.mods = mods;
  in.keyLocation = keyLocation;
  injectEvent(in);
}

void Lib::injectMouseMove(double x, double y) {
  InputEvent in;
  in.kind = InputEvent::Kind::MouseMove;
  in.x = x;
  in.y = y;
  injectEvent(in);
}

void Lib::injectMouseButton(Stage::MouseButton button, bool down, double x, double y) {
  InputEvent in;
  in.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
  in.button = button;
  in.x = x;
  in.y = y;
  injectEvent(in);
}

void Lib::injectMouseWheel(int delta, double x, double y) {
  InputEvent in;
  in.kind = InputEvent::Kind::MouseWheel;
  in.delta = delta;
  in.x = x;
  in.y = y;
  injectEvent(in);
}

void Lib::injectFocus(bool gained) {
  InputEvent in;
  in.kind = gained ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost;
  injectEvent(in);
}

void Lib::injectResize(int width, int height) {
  InputEvent in;
  in.kind = InputEvent::Kind::Resize;
  in.width = width;
  in.height = height;
  injectEvent(in);
}

int Lib::addPollHandler(std::function<void()> handler) {
  const int id = g().nextPollId++;
  g().pollHandlers.emplace_back(id, std::move(handler));
  return id;
}

void Lib::removePollHandler(int id) {
  auto& hs = g().pollHandlers;
  for (auto it = hs.begin(); it != hs.end(); ++it) {
    if (it->first == id) {
      hs.erase(it);
      return;
    }
  }
}

void Lib::setHeadlessDriver(std::function<void(int)> driver) { g().headlessDriver = std::move(driver); }

int Lib::windowWidth() {
  int w = 0, h = 0;
  if (g().app && g().app->window) g().app->window->windowSize(w, h);
  return w;
}

int Lib::windowHeight() {
  int w = 0, h = 0;
  if (g().app && g().app->window) g().app->window->windowSize(w, h);
  return h;
}

std::string Lib::windowTitle() { return g().app && g().app->window ? g().app->window->title() : ""; }

bool Lib::vsyncActive() { return g().app && g().app->window && g().app->window->vsyncActive(); }

std::string Lib::glDescription() {
  return g().app && g().app->window ? g().app->window->glDescription() : "";
}

}  // namespace platform
