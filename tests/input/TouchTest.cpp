/*
 * Sends finger events through the platform layer, or touch events and swipe vectors straight to
 * Input, and checks the touch count, the map of live touches and the swipe flags. Touch support is
 * a global override that has to be set before the engine is built and dropped afterwards, which
 * TouchWorld does for most tests. A swipe takes a longer path than a touch: it stays pending until
 * the end of a step, and scripts see its flag in the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../support/EngineHarness.h"
#include "../support/InputDriver.h"
#include "platform/Multitouch.h"
#include "platform/SdlInput.h"
#include "platform/events/TouchEvent.h"
#include "runtime/Function.h"

using orlinth::Engine;
using orlinth::Input;
using platform::SdlInput;

namespace {

// An engine on a stage that reports touch support, so that Input takes touch events.
struct TouchWorld {
  // Members are initialised in the order of their declaration, so forced, being first, switches
  // touch support on before the engine and the driver exist. Moved below h, it would come too late
  // for the engine's start.
  TouchWorld() : forced((platform::Multitouch::overrideTouchSupport(true), true)) { input.frame(20); }
  // Removes the override, which would otherwise carry over into later tests.
  ~TouchWorld() { platform::Multitouch::overrideTouchSupport(std::nullopt); }
  bool forced;
  EngineHarness h;
  InputDriver input;
};

std::vector<std::string> ids() {
  std::vector<std::string> out;
  // The map is null when touch is not supported; the list is then simply empty.
  if (Input::multiTouchPoints)
    for (const auto& [id, e] : Input::multiTouchPoints->entries()) out.push_back(id.toString());
  return out;
}

}  // namespace

TEST(Touch, FingersAreCountedAndKeptByTheirIds) {
  TouchWorld w;
  ASSERT_TRUE(Input::multiTouchEnabled);
  std::vector<std::string> heard;
  auto listen = [&](const rt::ListPtr& list, const char* what) {
    list->push(rt::Value(rt::fn([&heard, what](rt::Args a) {
      // Listeners see the state before the event is recorded.
      heard.push_back(std::string(what) + a[0].asObject()->getField("touchPointID").toString() + "/" +
                      std::to_string(Input::numTouches));
    })));
  };
  listen(w.h->tables.whenMTStartListeners, "start");
  listen(w.h->tables.whenMTDragListeners, "drag");
  listen(w.h->tables.whenMTEndListeners, "end");

  // Finger positions are fractions of the stage. The platform's finger ids 100, 200 and 300 reach
  // Input as touch points 1, 2 and 3.
  SdlInput::finger(SdlInput::Finger::Down, 100, 0.1, 0.1);
  SdlInput::finger(SdlInput::Finger::Down, 200, 0.5, 0.5);
  SdlInput::finger(SdlInput::Finger::Down, 300, 0.9, 0.9);
  w.input.frame();
  EXPECT_EQ(Input::numTouches, 3);
  SdlInput::finger(SdlInput::Finger::Move, 200, 0.25, 0.75);
  SdlInput::finger(SdlInput::Finger::Up, 100, 0.1, 0.1);
  w.input.frame();
  EXPECT_EQ(Input::numTouches, 2);
  EXPECT_EQ(ids(), (std::vector<std::string>{"2", "3"}));
  const auto moved = Input::multiTouchPoints->get(rt::Value("2")).asObject();
  // On a stage of 1088 by 672 the finger's move ends at 272, 504.
  EXPECT_DOUBLE_EQ(moved->getField("stageX").toFloat(), 0.25 * 1088);
  EXPECT_DOUBLE_EQ(moved->getField("stageY").toFloat(), 0.75 * 672);
  // "end1/3" still counts three touches because the count drops after the listeners have run;
  // likewise the first start reads 0.
  EXPECT_EQ(heard, (std::vector<std::string>{"start1/0", "start2/1", "start3/2", "drag2/3", "end1/3"}));

  // Losing the focus ends the remaining touches.
  w.input.loseFocus();
  w.input.frame();
  EXPECT_EQ(Input::numTouches, 0);
  EXPECT_TRUE(ids().empty());
}

TEST(Touch, AnEndWithoutItsBeginNeverTakesTheCountBelowZero) {
  TouchWorld w;
  platform::TouchEvent stray(platform::TouchEvent::TOUCH_END);
  stray.touchPointID = 42;
  Input::onTouchEnd(stray);
  Input::onTouchEnd(stray);
  EXPECT_EQ(Input::numTouches, 0);
  platform::TouchEvent begin(platform::TouchEvent::TOUCH_BEGIN);
  begin.touchPointID = 1;
  Input::onTouchBegin(begin);
  // The two stray ends left no debt behind: a count that had gone down to -2 would read -1 here.
  EXPECT_EQ(Input::numTouches, 1);
}

TEST(Touch, WithoutTouchSupportThereIsNoTouchMap) {
  platform::Multitouch::overrideTouchSupport(false);
  EngineHarness h;
  EXPECT_FALSE(Input::multiTouchEnabled);
  EXPECT_EQ(Input::multiTouchPoints, nullptr);
  platform::Multitouch::overrideTouchSupport(std::nullopt);
}

TEST(Swipe, DirectionsOfSwipeVectors) {
  // The longer axis decides, and a tie goes to the vertical: (6, 5) gives 1, but (5, 5) gives 3. A
  // vertical swipe is 3 only when y is above zero, so (0, 0) gives 2.
  const struct {
    double x, y;
    int direction;
  } cases[] = {
      {5, 5, 3}, {5, -5, 2}, {-6, 5, 0}, {0, 0, 2}, {6, 5, 1}, {0, 1, 3}, {-1, 0, 0},
  };
  for (const auto& c : cases) {
    Input::swipeDirection = -1;
    Input::onSwipe(c.x, c.y);
    EXPECT_EQ(Input::swipeDirection, c.direction) << c.x << "," << c.y;
  }
  Input::onSwipe(std::numeric_limits<double>::quiet_NaN(), 1);  // leaves the pending swipe
  // The 0 comes from the last case, (-1, 0).
  EXPECT_EQ(Input::swipeDirection, 0);
  // Withdraws the pending swipe, so that the next test's engine does not start with it.
  Input::swipeDirection = -1;
}

TEST(Swipe, AQuickFingerSetsItsFlagForOneStepAndCallsTheListenersOnce) {
  TouchWorld w;
  int calls = 0;
  w.h->tables.whenSwipedListeners->push(rt::Value(rt::fn([&](rt::Args) { ++calls; })));
  StepProbe<std::string> probe(*w.h, [] {
    return std::string(Input::swipedLeft ? "L" : "") + (Input::swipedRight ? "R" : "") +
           (Input::swipedUp ? "U" : "") + (Input::swipedDown ? "D" : "");
  });
  // Two swipes before one end of step: only the later counts.
  SdlInput::finger(SdlInput::Finger::Down, 1, 0.5, 0.5);
  SdlInput::finger(SdlInput::Finger::Up, 1, 0.2, 0.5);  // to the left
  SdlInput::finger(SdlInput::Finger::Down, 2, 0.5, 0.2);
  SdlInput::finger(SdlInput::Finger::Up, 2, 0.5, 0.6);  // down
  w.input.frame();  // handed over at this step's end
  w.input.frame();
  w.input.frame();
  EXPECT_EQ(calls, 1);
  // The first step runs before the handover and reads nothing, the second sees the later swipe,
  // and the third finds the flag cleared.
  EXPECT_EQ(probe.samples, (std::vector<std::string>{"", "D", ""}));

  // A short move or a slow one is no swipe.
  SdlInput::finger(SdlInput::Finger::Down, 3, 0.5, 0.5);
  SdlInput::finger(SdlInput::Finger::Up, 3, 0.51, 0.5);
  SdlInput::finger(SdlInput::Finger::Down, 4, 0.5, 0.5);
  w.input.frame();
  // The long frame passes while finger 4 is down, so its move of 0.4 of the width fails on time,
  // not on distance.
  w.input.frame(1500);
  SdlInput::finger(SdlInput::Finger::Up, 4, 0.9, 0.5);
  // Two frames give a wrongly accepted swipe time to be handed over and reach the listener before
  // the count is read.
  w.input.frames(2);
  EXPECT_EQ(calls, 1);
}
