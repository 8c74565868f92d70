#pragma once
// Lib: the framework's entry to the application: identity, window creation and the frame loop, the root
// sprite (Lib::current()), the clock, exit and opening web pages. A headless mode runs the same loop with no
// window and no GL on a clock that the caller moves, with input injected by the caller.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Stage.h"

namespace platform {

class Sprite;

class Lib {
public:
  // Window flags, as the framework numbers them.
  static constexpr int FULLSCREEN = 0x0001;
  static constexpr int BORDERLESS = 0x0002;
  static constexpr int RESIZABLE = 0x0004;
  static constexpr int HARDWARE = 0x0008;
  static constexpr int VSYNC = 0x0010;
  static constexpr int HW_AA = 0x0020;
  static constexpr int HW_AA_HIRES = 0x0060;
  static constexpr int ALLOW_SHADERS = 0x0080;
  static constexpr int REQUIRE_SHADERS = 0x0100;
  static constexpr int DEPTH_BUFFER = 0x0200;
  static constexpr int STENCIL_BUFFER = 0x0400;

  struct Package {
    std::string company, file, package, version;
  };
  static void setPackage(const std::string& company, const std::string& file, const std::string& package,
                         const std::string& version);
  static const Package& package();

  // Opens the window (SDL2, OpenGL 2.1 compatibility context), puts the root sprite on the stage, calls
  // onCreated, then runs the frame loop at frameRate until the window is closed or exit() is called; returns
  // then, or after FD_WINDOW_FRAMES frames when that is set (start-up measurements). With the environment
  // variable FD_HEADLESS set (not "0") it runs headless instead: no window, a manual clock moved one frame per
  // frame, no sleeping, and FD_HEADLESS_FRAMES (if set) frames at most.
  // Throws std::runtime_error when the window cannot be opened.
  static void create(std::function<void()> onCreated, int width, int height, double frameRate = 60.0,
                     uint32_t color = 0xFFFFFF, int flags = 0, const std::string& title = "",
                     const std::string& icon = "");

  // Work that needs no window, for the next create(): it runs on a thread of its own while the window opens and
  // is waited for before onCreated (headless, it runs on this thread before onCreated). An error it raises is
  // raised by create() then.
  static void whileWindowOpens(std::function<void()> work);

  // Headless start for tests: stage, root sprite and manual clock at 0, then onCreated; returns at once.
  // The caller runs frames with advance() or stepFrame(). A running application is shut down first.
  static void createHeadless(int width, int height, double frameRate, std::function<void()> onCreated = {});
  // Headless: moves the clock by ms (0 or more) and runs one frame.
  static void advance(double ms);
  // Headless: moves the clock by one frame interval and runs one frame.
  static void stepFrame();
  // Ends the application and frees the stage, window and timers' clock (tests call it between cases).
  static void shutdown();

  static bool isHeadless();
  static bool isRunning();
  static int frameCount();  // frames run since create

  static std::shared_ptr<Sprite> current();
  static std::shared_ptr<Stage> stage();
  // Milliseconds since start-up (the manual clock in headless mode).
  static int getTimer();
  // Ends the frame loop after the current frame; create() then returns.
  static void exit();
  static bool exitRequested();
  // Opens an http or https address in the system browser; anything else is refused with a trace.
  static bool getURL(const std::string& url, const std::string& target = "");

  // Input in stage pixels, delivered at once through the same path as the window's events (headless or not).
  static void injectKey(bool down, int keyCode, int charCode = 0, ModifierKeys mods = {}, int keyLocation = 0);
  static void injectMouseMove(double x, double y);
  static void injectMouseButton(Stage::MouseButton button, bool down, double x, double y);
  static void injectMouseWheel(int delta, double x, double y);
  static void injectFocus(bool gained);
  static void injectResize(int width, int height);

  // Called every frame after the timers are checked and before enter-frame (the asset library's poll).
  // Returns an id for removePollHandler.
  static int addPollHandler(std::function<void()> handler);
  static void removePollHandler(int id);
  // Headless runs started by create(): called before each frame with the frame's number (automated play).
  static void setHeadlessDriver(std::function<void(int frame)> driver);

  // Window facts for tools and tests; 0 / "" when there is no window.
  static int windowWidth();
  static int windowHeight();
  static std::string windowTitle();
  static bool vsyncActive();
  static std::string glDescription();
};

}  // namespace platform
