/*
 * Drives the app layer without a window: a clock the tests move by hand, injected input, and runs
 * that environment variables make headless. The fixture tests open a stage with
 * Lib::createHeadless, act through Lib's advance and inject calls, and compare what the listeners
 * logged. The last two tests go through Lib::create, which blocks until its frame loop ends, so
 * the driver and the environment must be set before it. The environment and the signal handlers
 * belong to the process, so those tests put them back.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Capabilities.h"
#include "platform/Lib.h"
#include "platform/Mouse.h"
#include "platform/Timer.h"
#include "platform/display/Sprite.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/display/BitmapData.h"
#include "platform/events/MouseEvent.h"
#include "runtime/Trace.h"

namespace platform {
namespace {

class HeadlessApp : public ::testing::Test {
protected:
  void SetUp() override {
    Capabilities::setHeadlessScreen(1920, 1080);
    Lib::createHeadless(1088, 672, 65, [&] { createdAt = Lib::getTimer(); });
  }
  void TearDown() override { Lib::shutdown(); }

  Stage& stage() { return *Lib::stage(); }
  // Draws from the box's own origin and places it with x and y, so a position inside the box is
  // the stage position less (x, y).
  std::shared_ptr<Sprite> addBox(double x, double y, double w, double h) {
    auto box = Sprite::create();
    box->graphics().beginFill(0xFF0000, 1);
    box->graphics().drawRect(0, 0, w, h);
    box->graphics().endFill();
    box->setX(x);
    box->setY(y);
    Lib::current()->addChild(box);
    return box;
  }

  // Starts at -1, so that the check for 0 also proves the creation callback ran.
  int createdAt = -1;
  std::vector<std::string> log;
};

TEST_F(HeadlessApp, ClockMovesOnlyWhenAdvancedAndEachAdvanceRunsOneFrame) {
  EXPECT_EQ(createdAt, 0);
  ASSERT_NE(Lib::current(), nullptr);
  EXPECT_EQ(Lib::current()->stage(), &stage());
  EXPECT_EQ(stage().stageWidth(), 1088);
  EXPECT_EQ(stage().stageHeight(), 672);
  EXPECT_DOUBLE_EQ(stage().frameRate, 65);

  auto onStage = Sprite::create();
  Lib::current()->addChild(onStage);
  auto offStage = Sprite::create();  // the framework sends enter-frame to every listener, shown or not
  std::vector<int> stamps;
  onStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { stamps.push_back(Lib::getTimer()); });
  int offFrames = 0;
  offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++offFrames; });

  EXPECT_EQ(Lib::getTimer(), 0);
  Lib::advance(1000);
  Lib::advance(10);
  Lib::advance(0);
  // A frame is 15.38 ms, so the fractions must be carried over: cut to 15 ms each, 13 frames would
  // give 195 and the clock would read 1205.
  for (int i = 0; i < 13; ++i) Lib::stepFrame();  // 13 frames at 65 per second take 200 ms
  EXPECT_EQ(Lib::getTimer(), 1210);
  // Three advances and 13 steps. An advance of 1000 ms is one long frame, not 65 short ones, and
  // an advance of 0 still sends a frame, so 1010 is stamped twice.
  ASSERT_EQ(stamps.size(), 16u);
  EXPECT_EQ(stamps[0], 1000);
  EXPECT_EQ(stamps[1], 1010);
  EXPECT_EQ(stamps[2], 1010);
  EXPECT_EQ(offFrames, 16);
  EXPECT_EQ(Lib::frameCount(), 16);
}

TEST_F(HeadlessApp, EachFrameChecksTimersThenPollsThenSendsEnterFrame) {
  Timer timer(40);
  timer.run = [&] { log.push_back("timer@" + std::to_string(Lib::getTimer())); };
  timer.start();
  const int poll = Lib::addPollHandler([&] { log.push_back("poll"); });
  stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("frame"); });
  // The timer's 40 ms are up in the second advance; its next turn would come at 80, so the third
  // frame, at 60, logs neither the timer nor the removed poll.
  Lib::advance(20);
  Lib::advance(20);
  Lib::removePollHandler(poll);
  Lib::advance(20);
  EXPECT_EQ(log, (std::vector<std::string>{"poll", "frame", "timer@40", "poll", "frame", "frame"}));
}

TEST_F(HeadlessApp, AddedToStageReachesObjectsAddedUnderTheRoot) {
  auto universal = Sprite::create();
  auto child = Sprite::create();
  universal->addChild(child);
  universal->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("universal"); });
  child->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("child"); });
  // Both sprites come onto the stage in this one call, as the child was joined to its parent
  // beforehand; the parent hears of it first.
  Lib::current()->addChild(universal);
  EXPECT_EQ(log, (std::vector<std::string>{"universal", "child"}));
}

TEST_F(HeadlessApp, KeysReachStageListenersByPriorityThenOrderAdded) {
  std::vector<int> codes;
  stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { log.push_back("default"); });
  stage().addEventListener(
      KeyboardEvent::KEY_DOWN,
      [&](Event& e) {
        log.push_back("input");
        codes.push_back(static_cast<KeyboardEvent&>(e).keyCode);
      },
      false, 2);
  stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { log.push_back("default2"); });
  stage().addEventListener(KeyboardEvent::KEY_UP, [&](Event& e) {
    log.push_back("up " + std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
  });
  // No frame is stepped before the log is checked, so an injected event has to reach its listeners
  // inside the call.
  Lib::injectKey(true, 37);
  Lib::injectKey(false, 37);
  EXPECT_EQ(log, (std::vector<std::string>{"input", "default", "default2", "up 37"}));
  EXPECT_EQ(codes, std::vector<int>{37});
}

TEST_F(HeadlessApp, MouseButtonsAndWheelReachTheTargetAndTheStage) {
  auto box = addBox(100, 50, 40, 40);
  auto record = [&](const char* who) {
    return [&, who](Event& e) {
      auto& m = static_cast<MouseEvent&>(e);
      log.push_back(std::string(who) + " " + e.type() + " " + std::to_string(int(m.stageX)) + "," +
                    std::to_string(int(m.stageY)) + (m.delta ? " d" + std::to_string(m.delta) : ""));
    };
  };
  for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::RIGHT_MOUSE_DOWN,
                           MouseEvent::MIDDLE_MOUSE_UP, MouseEvent::MOUSE_WHEEL}) {
    box->addEventListener(type, record("box"));
    // Priority 2 does not put the stage ahead of the box in the log: priority orders the listeners
    // of one object, and the event comes to its target before it bubbles up to the stage.
    stage().addEventListener(type, record("stage"), false, 2);
  }
  // The box covers x 100 to 140 and y 50 to 90, so 110,60, 120,70 and 130,80 hit it, while 500,400
  // and 10,10 reach the stage alone.
  Lib::injectMouseButton(Stage::MouseButton::Left, true, 110, 60);
  Lib::injectMouseButton(Stage::MouseButton::Left, false, 500, 400);  // released off the box
  Lib::injectMouseButton(Stage::MouseButton::Right, true, 120, 70);
  Lib::injectMouseButton(Stage::MouseButton::Middle, false, 10, 10);
  Lib::injectMouseWheel(-3, 130, 80);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "box mouseDown 110,60", "stage mouseDown 110,60", "stage mouseUp 500,400",
                     "box rightMouseDown 120,70", "stage rightMouseDown 120,70", "stage middleMouseUp 10,10",
                     "box mouseWheel 130,80 d-3", "stage mouseWheel 130,80 d-3"}));
  Lib::injectMouseMove(300, 200);
  EXPECT_DOUBLE_EQ(stage().mouseStageX(), 300);
  EXPECT_DOUBLE_EQ(box->mouseX(), 200);
}

TEST_F(HeadlessApp, FocusChangesBecomeActivateAndDeactivateOnTheStage) {
  stage().addEventListener(Event::ACTIVATE, [&](Event&) { log.push_back("activate"); });
  stage().addEventListener(Event::DEACTIVATE, [&](Event&) { log.push_back("deactivate"); });
  Lib::injectFocus(false);
  Lib::injectFocus(true);
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));
}

// Full screen and a resized window change the window only: the stage keeps its size (the window letterboxes it).
TEST_F(HeadlessApp, TheStageKeepsItsSizeInFullScreenAndInAResizedWindow) {
  int resizes = 0;
  stage().addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
  for (const char* state : {"fullScreenInteractive", "normal", "fullScreen", "normal"}) {
    stage().displayState = state;
    Lib::stepFrame();
    EXPECT_EQ(stage().stageWidth(), 1088) << state;
    EXPECT_EQ(stage().stageHeight(), 672) << state;
  }
  Lib::injectResize(800, 600);
  EXPECT_EQ(stage().stageWidth(), 1088);
  EXPECT_EQ(stage().stageHeight(), 672);
  EXPECT_EQ(resizes, 0);
}

TEST_F(HeadlessApp, CursorStateIsKeptWithoutAWindowAndEmptyImagesAreRefused) {
  Mouse::hide();
  EXPECT_FALSE(Mouse::isVisible());
  Mouse::show();
  EXPECT_TRUE(Mouse::isVisible());
  rt::TraceCapture traces;
  EXPECT_FALSE(Mouse::setCursorImage(*BitmapData::create(0, 0)));
  EXPECT_TRUE(traces.contains("empty bitmap"));
  EXPECT_FALSE(Mouse::hasCustomCursor());
  // The point 40,-3 lies outside the 16 x 16 image, and the cursor is accepted all the same.
  EXPECT_TRUE(Mouse::setCursorImage(*BitmapData::create(16, 16), 40, -3));
  EXPECT_TRUE(Mouse::hasCustomCursor());
  Mouse::resetCursor();
  EXPECT_FALSE(Mouse::hasCustomCursor());
}

TEST(HeadlessRun, EnvironmentMakesCreateRunHeadlessForItsFrameCount) {
  setenv("FD_HEADLESS", "1", 1);
  setenv("FD_HEADLESS_FRAMES", "5", 1);
  std::vector<int> driven;
  int frames = 0;
  Lib::setHeadlessDriver([&](int frame) { driven.push_back(frame); });
  // Returns only once the loop has ended, so the listener has to be added in the callback, when
  // the root exists and no frame has run.
  Lib::create(
      [&] {
        Lib::current()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
      },
      1088, 672, 65.0, 0, Lib::HARDWARE | Lib::VSYNC, "FAR DRIFT Fleet Gambit");
  EXPECT_TRUE(Lib::isHeadless());
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(driven, (std::vector<int>{0, 1, 2, 3, 4}));
  // The exact sum is 76.92; the clock gives whole milliseconds with the rest cut off.
  EXPECT_EQ(Lib::getTimer(), 76);  // 5 frames of 1000 / 65 ms

  setenv("FD_HEADLESS_FRAMES", "", 1);  // unbounded: only exit() ends it
  // The driver is called ahead of its frame's enter-frame, and exit() there keeps that one from
  // being sent: frames 0, 1 and 2 are heard, 3 is not. The numbers begin at 0 again for this
  // second run.
  Lib::setHeadlessDriver([&](int frame) {
    if (frame == 3) Lib::exit();
  });
  frames = 0;
  Lib::create([&] { Lib::current()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; }); }, 320, 200,
              65.0);
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(Lib::exitRequested());
  // Done by hand, as no fixture cleans up here; with FD_HEADLESS left set, a later Lib::create in
  // this process would run headless too.
  Lib::setHeadlessDriver(nullptr);
  unsetenv("FD_HEADLESS");
  unsetenv("FD_HEADLESS_FRAMES");
  Lib::shutdown();
}

// A quit signal in a headless run ends the loop as exit() does, at the next frame; shutdown puts back the handlers the
// run found (the default, or the signal ignored) and leaves no alarm behind that would end the program later.
TEST(HeadlessRun, AQuitSignalEndsTheLoopAndShutdownLeavesTheHandlersAndNoAlarmBehind) {
  struct Case {
    const char* name;
    int signal;
    void (*found)(int);
  };
  setenv("FD_HEADLESS", "1", 1);
  setenv("FD_HEADLESS_FRAMES", "", 1);
  // The ignored case shows that the run has to put its own handler over SIG_IGN: were the signal
  // still ignored, a loop without a frame limit would not end.
  for (const Case& c : {Case{"SIGTERM", SIGTERM, SIG_DFL}, Case{"SIGINT", SIGINT, SIG_DFL},
                        Case{"SIGTERM, ignored", SIGTERM, SIG_IGN}}) {
    SCOPED_TRACE(c.name);
    struct sigaction before {}, alarmBefore {};
    before.sa_handler = c.found;
    sigemptyset(&before.sa_mask);
    ASSERT_EQ(sigaction(c.signal, &before, nullptr), 0);
    ASSERT_EQ(sigaction(SIGALRM, nullptr, &alarmBefore), 0);
    Lib::setHeadlessDriver([&](int frame) {
      // raise returns after the handler has run, so the request is known before frame 3 sends its
      // enter-frame, and 3 frames are counted. Under the default action the signal would end the
      // test program itself.
      if (frame == 3) ::raise(c.signal);
    });
    int frames = 0;
    Lib::create([&] { Lib::current()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; }); }, 320, 200,
                65.0);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(Lib::exitRequested());
    Lib::setHeadlessDriver(nullptr);
    Lib::shutdown();
    // alarm(0) cancels a pending alarm and returns the seconds it had left, so 0 means none was
    // pending.
    EXPECT_EQ(::alarm(0), 0u) << "an alarm was left to ring";
    struct sigaction after {}, alarmAfter {};
    ASSERT_EQ(sigaction(c.signal, nullptr, &after), 0);
    ASSERT_EQ(sigaction(SIGALRM, nullptr, &alarmAfter), 0);
    EXPECT_EQ(after.sa_handler, c.found);
    EXPECT_EQ(alarmAfter.sa_handler, alarmBefore.sa_handler);
    // Undoes the SIG_IGN of the last case, which would otherwise stay in force for later tests in
    // this process.
    signal(c.signal, SIG_DFL);
  }
  unsetenv("FD_HEADLESS");
  unsetenv("FD_HEADLESS_FRAMES");
}

}  // namespace
}  // namespace platform
