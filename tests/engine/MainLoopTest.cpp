#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/EngineHarness.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/graphics/transitions/Transition.h"
#include "orlinth/models/Actor.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Function.h"
#include "runtime/Random.h"
#include "runtime/Trace.h"

using orlinth::Engine;
using orlinth::Input;
using platform::Lib;

namespace {

// Counts the scene's per-step listener calls.
struct StepCounter {
  explicit StepCounter(Engine& e) {
    e.tables.whenUpdatedListeners->push(rt::Value(rt::fn([this](double elapsed) {
      ++steps;
      lastElapsed = elapsed;
    })));
  }
  int steps = 0;
  double lastElapsed = 0;
};

}  // namespace

TEST(MainLoop, StepsFollowTheAccumulatorWithTheFrameCap) {
  struct Case {
    std::vector<double> frames;  // ms between frames, from the engine's start
    int steps;                   // logic steps run in total
    double acc;                  // ms left in the accumulator
    double lastFrame;            // elapsedTime of the last frame
  };
  const Case cases[] = {
      {{1000}, 19, 10, 200},      // capped at 200 ms: 19 steps, 10 ms kept
      {{10}, 0, 10, 10},          // exactly one step's time with an empty accumulator: nothing yet
      {{10, 10}, 1, 10, 10},      // the next frame runs it
      {{16, 16, 16}, 4, 8, 16},   // 48 ms at 65 fps: 4 steps, 8 ms kept
      {{200}, 19, 10, 200},       // the cap itself
      {{199}, 19, 9, 199},
      {{1000, 1000}, 39, 10, 200},
  };
  for (const Case& c : cases) {
    EngineHarness h;
    StepCounter counter(*h);
    for (double ms : c.frames) Lib::advance(ms);
    SCOPED_TRACE(c.frames.size() == 1 ? std::to_string(c.frames[0]) : std::to_string(c.steps));
    EXPECT_EQ(counter.steps, c.steps);
    EXPECT_DOUBLE_EQ(h->acc, c.acc);
    EXPECT_DOUBLE_EQ(Engine::elapsedTime, c.lastFrame);
    if (c.steps) {
      EXPECT_DOUBLE_EQ(counter.lastElapsed, Engine::STEP_SIZE);
    }
  }
}

TEST(MainLoop, NoSceneMeansNoLogicButTheTimeStillDrains) {
  EngineHarness h;
  StepCounter counter(*h);
  h->scene = nullptr;
  Lib::advance(100);
  EXPECT_EQ(counter.steps, 0);
  EXPECT_DOUBLE_EQ(h->acc, 10);
}

TEST(MainLoop, MouseListenersSeePressMoveAndDragInOrder) {
  EngineHarness h;
  std::vector<std::string> log;
  auto add = [&](const rt::ListPtr& list, const char* name) {
    list->push(rt::Value(rt::fn([&log, name](rt::Args) { log.push_back(name); })));
  };
  add(h->tables.whenMousePressedListeners, "pressed");
  add(h->tables.whenMouseReleasedListeners, "released");
  add(h->tables.whenMouseMovedListeners, "moved");
  add(h->tables.whenMouseDraggedListeners, "dragged");

  // After the first frame every advance(10) runs exactly one step. The mouse position is read from the stage at
  // the end of a step, so a move shows in the step after the one it arrived in.
  Lib::injectMouseMove(100, 100);
  Lib::advance(20);
  Lib::advance(10);
  EXPECT_EQ(log, (std::vector<std::string>{"moved"}));
  log.clear();
  Lib::injectMouseButton(platform::Stage::MouseButton::Left, true, 100, 100);
  Lib::advance(10);
  EXPECT_EQ(log, (std::vector<std::string>{"pressed"}));  // pressed without moving: no drag
  log.clear();
  Lib::injectMouseMove(140, 120);
  Lib::advance(10);
  Lib::advance(10);
  EXPECT_EQ(log, (std::vector<std::string>{"moved", "dragged"}));
  EXPECT_EQ(h->mx, 70);  // game pixels at SCALE 2
  EXPECT_EQ(h->my, 60);
}

TEST(MainLoop, KeyStateListenersOnlyRunInTheStepsWhereTheirControlChanged) {
  EngineHarness h;
  Input::define("WAIT", {87});
  std::vector<std::pair<bool, bool>> calls;
  auto list = rt::newList();
  list->push(rt::Value(rt::fn([&](bool pressed, bool released) { calls.emplace_back(pressed, released); })));
  (*h->tables.whenKeyPressedListeners)["WAIT"] = list;
  h->tables.hasKeyPressedListeners = true;

  Lib::injectKey(true, 87);
  Lib::advance(20);
  Lib::advance(30);  // held: not called
  Lib::injectKey(false, 87);
  Lib::advance(20);
  EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
  EXPECT_FALSE(h->keyPollOccurred);  // only set from the key poll to the end of the step
}

TEST(MainLoop, TimedTasksFinishingInAStepAreRemovedAndTheNextStillRuns) {
  EngineHarness h;
  std::vector<std::string> ran;
  auto task = [&](const char* name, int delay) {
    return std::make_shared<orlinth::TimedTask>(rt::Value(rt::fn([&ran, name](rt::Args) { ran.push_back(name); })),
                                                delay, false);
  };
  h->tables.tasks.push_back(task("first", 10));
  h->tables.tasks.push_back(task("second", 10));
  h->tables.tasks.push_back(task("later", 30));
  Lib::advance(20);  // one step
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(h->tables.tasks.size(), 1u);
}

TEST(MainLoop, ATextErrorInAStepListenerIsTracedAndTheOthersRun) {
  EngineHarness h;
  rt::TraceCapture traces;
  int after = 0;
  h->tables.whenUpdatedListeners->push(rt::Value(rt::fn([](rt::Args) -> rt::Value { throw rt::ScriptError("boom"); })));
  h->tables.whenUpdatedListeners->push(rt::Value(rt::fn([&](rt::Args) { ++after; })));
  Lib::advance(30);
  EXPECT_EQ(after, 2);
  const auto messages = traces.messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), std::string("boom")), 2);
}

TEST(MainLoop, AnOtherErrorLeavesTheFrame) {
  EngineHarness h;
  h->tables.whenUpdatedListeners->push(
      rt::Value(rt::fn([](rt::Args) -> rt::Value { throw std::logic_error("broken invariant"); })));
  EXPECT_THROW(Lib::advance(30), std::logic_error);
}

TEST(MainLoop, ScreenShakeStaysWithinItsIntensityAndEnds) {
  EngineHarness h;
  h->isShaking = true;
  h->shakeIntensity = 0.05;
  h->shakeTimer = 200;
  double widest = 0;
  for (int i = 0; i < 18; ++i) {
    Lib::advance(10 + (i == 0 ? 10 : 0));
    widest = std::max(widest, std::abs(h->master->x()));
    EXPECT_LE(std::abs(h->master->x()), 0.05 * 544 * 2 + 1e-9);
    EXPECT_LE(std::abs(h->master->y()), 0.05 * 336 * 2 + 1e-9);
  }
  EXPECT_GT(widest, 0);
  Lib::advance(30);
  EXPECT_FALSE(h->isShaking);
  EXPECT_EQ(h->master->x(), 0);
}

// Replays of a seeded run shake the screen the same way.
TEST(MainLoop, ScreenShakeDrawsFromTheSeededRandomSource) {
  auto shake = [] {
    EngineHarness h;
    rt::seedRandom(77);
    h->isShaking = true;
    h->shakeIntensity = 0.05;
    h->shakeTimer = 200;
    std::vector<double> offsets;
    for (int i = 0; i < 6; ++i) {
      Lib::advance(10 + (i == 0 ? 10 : 0));
      offsets.push_back(h->master->x());
      offsets.push_back(h->master->y());
    }
    return offsets;
  };
  const std::vector<double> first = shake();
  EXPECT_EQ(shake(), first);
  EXPECT_NE(std::count(first.begin(), first.end(), 0.0), static_cast<long>(first.size()));
}

TEST(MainLoop, TheFirstSceneFadesInOverHalfASecond) {
  EngineHarness h;
  ASSERT_TRUE(h->enter);
  EXPECT_DOUBLE_EQ(h->enter->duration, 0.5);
  Lib::advance(200);
  Lib::advance(200);
  EXPECT_TRUE(h->enter);
  Lib::advance(200);  // past 500 ms: the next frame ends the fade
  Lib::advance(20);
  EXPECT_FALSE(h->enter);
}

TEST(MainLoop, ActorsOffScreenStopUpdatingOrAreRecycled) {
  EngineHarness h;
  auto make = [&](int id, bool kill) {
    auto a = std::make_shared<orlinth::Actor>(id, -1, 3);
    a->engine = h.engine.get();
    a->physicsMode = 1;
    a->killLeaveScreen = kill;
    a->colX = 200;
    a->colY = 100;
    a->cacheWidth = 32;
    a->cacheHeight = 32;
    h->tables.allActors->set(id, a);
    return a;
  };
  auto keeper = make(1, false);
  auto killer = make(2, true);
  int keeperSteps = 0;
  keeper->whenUpdatedListeners->push(rt::Value(rt::fn([&](rt::Args) { ++keeperSteps; })));

  Lib::advance(20);
  EXPECT_TRUE(keeper->isOnScreenCache);
  EXPECT_EQ(keeperSteps, 1);
  EXPECT_FALSE(killer->recycled);

  // Just beyond the right edge: the left edge is at 544 (no padding).
  keeper->colX = killer->colX = 544;
  Lib::advance(10);
  EXPECT_FALSE(keeper->isOnScreenCache);
  EXPECT_EQ(keeperSteps, 1);  // no longer updated
  EXPECT_TRUE(killer->recycled);

  // Within the off-screen tolerance it counts as on screen again.
  Engine::paddingRight = 10;
  Lib::advance(10);
  EXPECT_TRUE(keeper->isOnScreenCache);
  EXPECT_EQ(keeperSteps, 2);
  Engine::paddingRight = 0;
}
