/*
 * Opens a real window through Lib::create and checks it from inside the running loop. Since create
 * blocks until the loop ends, the tests watch through callbacks that write to local variables, and
 * end the loop with Lib::exit or, in one test, an SDL quit event. The last two tests follow work
 * given to Lib::whileWindowOpens, which has to be handed over before the create it belongs to:
 * once with a thread to run on, once with thread starts refused.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../support/PictureHarness.h"
#include "platform/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "runtime/ThreadStart.h"
#include "runtime/Trace.h"

namespace platform {
namespace {

// A real window on SDL's offscreen driver (EGL on Mesa): no display needed.
class WindowedApp : public ::testing::Test {
protected:
  void SetUp() override {
    // FD_HEADLESS would make create run without a window. The driver name has to be set before
    // SDL's video starts, as SDL picks its driver then.
    unsetenv("FD_HEADLESS");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    FD_REQUIRE_GL_OR(video, std::string("no offscreen video: ") + SDL_GetError());
    // Video was started only to see whether it works; SDL counts the starts, so this one is given
    // back before create makes its own.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void TearDown() override { Lib::shutdown(); }

  // Runs the window until `frames` frames have passed, calling perFrame(frame) on each.
  void runWindow(int frames, const std::function<void(int)>& perFrame) {
    // Captured by reference, which holds because create returns only after the loop has ended.
    // With frames at 3, perFrame gets 0, 1 and 2, and exit is asked for during the last.
    int frame = 0;
    Lib::create(
        [&] {
          Lib::current()->addEventListener(Event::ENTER_FRAME, [&](Event&) {
            perFrame(frame);
            if (++frame >= frames) Lib::exit();
          });
        },
        1088, 672, 65.0, 0, Lib::HARDWARE | Lib::VSYNC, "FAR DRIFT Fleet Gambit");
  }
};

TEST_F(WindowedApp, OpensTheWindowAsAskedAndExitEndsTheLoop) {
  int width = 0, height = 0, stageW = 0;
  std::string title, gl;
  // The values are read during the first frame, because the window is gone once create returns.
  runWindow(3, [&](int frame) {
    if (frame != 0) return;
    width = Lib::windowWidth();
    height = Lib::windowHeight();
    title = Lib::windowTitle();
    gl = Lib::glDescription();
    stageW = Lib::stage()->stageWidth();
  });
  EXPECT_EQ(width, 1088);
  EXPECT_EQ(height, 672);
  EXPECT_EQ(stageW, 1088);
  EXPECT_EQ(title, "FAR DRIFT Fleet Gambit");
  EXPECT_FALSE(gl.empty());
  EXPECT_EQ(Lib::frameCount(), 3);
  EXPECT_EQ(Lib::windowWidth(), 0);  // the window is closed when create returns
}

TEST_F(WindowedApp, SdlEventsArriveAsFrameworkEventsBeforeTheFrame) {
  std::vector<std::string> log;
  runWindow(3, [&](int frame) {
    if (frame == 0) {
      Lib::stage()->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        log.push_back("key " + std::to_string(k.keyCode) + " " + std::to_string(k.charCode) +
                      (k.shiftKey ? " shift" : ""));
      });
      Lib::stage()->addEventListener(MouseEvent::RIGHT_MOUSE_DOWN, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        log.push_back("right " + std::to_string(int(m.stageX)) + "," + std::to_string(int(m.stageY)));
      });
      // Both events are queued during frame 0 and have to come out before frame 1's enter-frame,
      // so "frame 1" is logged last. SDLK_a is 97, the small letter; the key code is 65, and with
      // shift held the character is 'A', also 65. Window and stage are the same size, so 200,150
      // arrives unchanged.
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.keysym.sym = SDLK_a;
      key.key.keysym.scancode = SDL_SCANCODE_A;
      key.key.keysym.mod = KMOD_LSHIFT;
      SDL_PushEvent(&key);
      SDL_Event button{};
      button.type = SDL_MOUSEBUTTONDOWN;
      button.button.button = SDL_BUTTON_RIGHT;
      button.button.x = 200;
      button.button.y = 150;
      SDL_PushEvent(&button);
    } else if (frame == 1) {
      log.push_back("frame 1");
    }
  });
  EXPECT_EQ(log, (std::vector<std::string>{"key 65 65 shift", "right 200,150", "frame 1"}));
}

TEST_F(WindowedApp, ClosingTheWindowEndsTheLoop) {
  int frames = 0;
  Lib::create(
      [&] {
        Lib::current()->addEventListener(Event::ENTER_FRAME, [&](Event&) {
          // Queued once, in the second frame; the count stays at 2 because the quit is taken up
          // before a third frame is sent.
          if (++frames == 2) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
          }
          if (frames > 10) Lib::exit();  // a safety net: the quit must end it first
        });
      },
      320, 200, 65.0);
  EXPECT_EQ(frames, 2);
}

TEST_F(WindowedApp, WorkGivenForTheOpeningRunsBesideItAndIsDoneBeforeOnCreated) {
  // On a thread of its own, finished when onCreated runs; an error it raises comes out of create, after the
  // window opened and before onCreated.
  std::thread::id workedOn;
  bool doneAtCreated = false;
  // Atomic because the work sets it on another thread.
  std::atomic<bool> done{false};
  Lib::whileWindowOpens([&] {
    workedOn = std::this_thread::get_id();
    done = true;
  });
  Lib::create([&] { doneAtCreated = done; Lib::exit(); }, 320, 200, 65.0);
  EXPECT_TRUE(doneAtCreated);
  EXPECT_NE(workedOn, std::this_thread::get_id());

  bool created = false;
  // The error has to cross from the work's thread to the caller of create with its type and text
  // intact, and it keeps the callback from running.
  Lib::whileWindowOpens([] { throw std::runtime_error("no game data"); });
  try {
    Lib::create([&] { created = true; }, 320, 200, 65.0);
    ADD_FAILURE() << "the work's error was lost";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no game data");
  }
  EXPECT_FALSE(created);
}

TEST_F(WindowedApp, WorkForTheOpeningWithNoThreadToRunOnRunsOnceTheWindowIsOpen) {
  // No thread can start for it: the game thread runs it after the opening, before onCreated; its error still comes
  // out of create.
  rt::TraceCapture traces;
  std::thread::id workedOn;
  bool doneAtCreated = false;
  bool done = false;
  Lib::whileWindowOpens([&] {
    workedOn = std::this_thread::get_id();
    done = true;
  });
  {
    // Lives only in this block, so it covers this one create; its count has to be read before the
    // block ends.
    rt::ThreadRefusal refusal(0);
    Lib::create([&] { doneAtCreated = done; Lib::exit(); }, 320, 200, 65.0);
    EXPECT_GE(refusal.refused(), 1);
  }
  EXPECT_TRUE(doneAtCreated);
  EXPECT_EQ(workedOn, std::this_thread::get_id());
  EXPECT_TRUE(traces.contains("no thread could start to load it")) << ::testing::PrintToString(traces.messages());

  bool created = false;
  Lib::whileWindowOpens([] { throw std::runtime_error("no game data"); });
  try {
    rt::ThreadRefusal refusal(0);
    Lib::create([&] { created = true; }, 320, 200, 65.0);
    ADD_FAILURE() << "the work's error was lost";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no game data");
  }
  EXPECT_FALSE(created);
}

}  // namespace
}  // namespace platform
