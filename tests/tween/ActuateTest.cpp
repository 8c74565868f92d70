#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Clock.h"
#include "platform/tween/Actuate.h"

namespace tw = platform::tween;
using tw::Actuate;

namespace {

// A target with named numbers that records every write.
class Box : public tw::TweenTarget {
public:
  std::map<std::string, double, std::less<>> values;
  std::vector<std::string> writes;

  double getTweenProperty(std::string_view name) override {
    auto it = values.find(name);
    return it == values.end() ? 0.0 : it->second;
  }
  void setTweenProperty(std::string_view name, double value) override {
    values[std::string(name)] = value;
    writes.emplace_back(name);
  }
  double operator[](const std::string& name) { return values[name]; }
};

class ActuateTest : public ::testing::Test {
protected:
  double clock = 1000.0;
  void SetUp() override {
    Actuate::reset();
    Actuate::setClock([this] { return clock; });
  }
  void TearDown() override {
    Actuate::reset();
    Actuate::setClock(nullptr);
  }
  void advanceTo(double ms) {
    clock = ms;
    Actuate::update();
  }
};

}  // namespace

TEST_F(ActuateTest, MovesFromCurrentValueWithEasingAndDefaultsToExpoOut) {
  Box box;
  box.values["x"] = 10.0;
  box.values["y"] = 0.0;
  Actuate::tween(&box, 2.0, {{"x", 30.0}}).ease(tw::Linear::easeNone);
  Actuate::tween(&box, 1.0, {{"y", 100.0}});  // default easing
  advanceTo(1500.0);
  EXPECT_DOUBLE_EQ(box["x"], 15.0);
  EXPECT_NEAR(box["y"], 100.0 * 0.96875, 1e-9);
  advanceTo(2000.0);
  EXPECT_DOUBLE_EQ(box["y"], 100.0);
  EXPECT_FALSE(Actuate::hasTweens(nullptr));
  advanceTo(3000.0);
  EXPECT_DOUBLE_EQ(box["x"], 30.0);
  EXPECT_FALSE(Actuate::hasTweens(&box));
}

TEST_F(ActuateTest, CompletionRunsOnceAfterTheEndValueAndUpdateRunsEveryStep) {
  Box box;
  int completions = 0, updates = 0;
  double seenAtCompletion = -1.0;
  auto h = Actuate::tween(&box, 0.1, {{"alpha", 1.0}})
               .onUpdate([&] { ++updates; })
               .onComplete([&] {
                 ++completions;
                 seenAtCompletion = box["alpha"];
               });
  advanceTo(1050.0);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(h.isActive());
  advanceTo(1100.0);
  advanceTo(1200.0);
  advanceTo(1300.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, 2);
  EXPECT_DOUBLE_EQ(seenAtCompletion, 1.0);
  EXPECT_FALSE(h.isActive());
  // A handle of an ended tween is inert.
  h.onComplete([&] { completions += 100; }).stop();
  advanceTo(1400.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(ActuateTest, NewTweenOfAPropertyOverwritesOnlyThatProperty) {
  Box box;
  int firstDone = 0, secondDone = 0;
  Actuate::tween(&box, 1.0, {{"x", 100.0}, {"y", 100.0}}).ease(tw::Linear::easeNone).onComplete([&] { ++firstDone; });
  advanceTo(1500.0);
  // Takes x away from the first tween, starting from where x is now.
  Actuate::tween(&box, 1.0, {{"x", 0.0}}).ease(tw::Linear::easeNone).onComplete([&] { ++secondDone; });
  advanceTo(2000.0);
  EXPECT_DOUBLE_EQ(box["x"], 25.0);
  EXPECT_DOUBLE_EQ(box["y"], 100.0);
  EXPECT_EQ(firstDone, 1);  // still ran for y
  // Overwriting every property of a tween stops it without completion.
  Actuate::tween(&box, 1.0, {{"x", 50.0}}).onComplete([&] { secondDone += 10; });
  advanceTo(3000.0);
  EXPECT_EQ(secondDone, 10);
  EXPECT_DOUBLE_EQ(box["x"], 50.0);
  // Without overwrite the earlier tween keeps running to its end.
  Box other;
  int otherDone = 0;
  Actuate::tween(&other, 1.0, {{"x", 10.0}}).onComplete([&] { ++otherDone; });
  Actuate::tween(&other, 2.0, {{"x", 20.0}}, false).onComplete([&] { ++otherDone; });
  advanceTo(4000.0);
  EXPECT_EQ(otherDone, 1);
  Actuate::stop(&other, {"x"});
  EXPECT_FALSE(Actuate::hasTweens(&other));
}

TEST_F(ActuateTest, StopByPropertyAndCompleteFlag) {
  Box box;
  int done = 0;
  Actuate::tween(&box, 2.0, {{"alpha", 0.0}, {"scale", 2.0}}).ease(tw::Linear::easeNone).onComplete([&] { ++done; });
  box.values["alpha"] = 1.0;  // read at creation already: alpha starts at 0
  advanceTo(2000.0);
  // Stopping one property leaves the other running and keeps the value reached.
  Actuate::stop(&box, {"scale"});
  const double scaleAtStop = box["scale"];
  EXPECT_DOUBLE_EQ(scaleAtStop, 1.0);
  advanceTo(2500.0);
  EXPECT_DOUBLE_EQ(box["scale"], scaleAtStop);
  EXPECT_TRUE(Actuate::hasTweens(&box));
  // Stopping with complete jumps to the end value and makes the completion call; without sendEvent it does not.
  Actuate::stop(&box, {}, true, true);
  EXPECT_DOUBLE_EQ(box["alpha"], 0.0);
  EXPECT_EQ(done, 1);
  Actuate::tween(&box, 1.0, {{"x", 8.0}}).onComplete([&] { ++done; });
  Actuate::stop(&box, {}, true, false);
  EXPECT_DOUBLE_EQ(box["x"], 8.0);
  advanceTo(5000.0);
  EXPECT_EQ(done, 1);
  // Stopping a target with nothing running, or a null target, is harmless.
  Actuate::stop(&box);
  Actuate::stop(nullptr);
}

TEST_F(ActuateTest, PauseAndResumePerTargetShiftTheTimeline) {
  Box a, b;
  Actuate::tween(&a, 1.0, {{"x", 100.0}}).ease(tw::Linear::easeNone);
  Actuate::tween(&b, 1.0, {{"x", 100.0}}).ease(tw::Linear::easeNone);
  advanceTo(1250.0);
  Actuate::pause(&a);
  advanceTo(1750.0);
  EXPECT_DOUBLE_EQ(a["x"], 25.0);
  EXPECT_DOUBLE_EQ(b["x"], 75.0);
  Actuate::resume(&a);
  advanceTo(2000.0);
  EXPECT_DOUBLE_EQ(a["x"], 50.0);
  Actuate::pause(&a);  // pausing twice does not lose the first pause time
  clock = 2100.0;
  Actuate::pause(&a);
  advanceTo(2500.0);
  Actuate::resume(&a);
  advanceTo(2750.0);
  EXPECT_DOUBLE_EQ(a["x"], 75.0);
}

TEST_F(ActuateTest, PauseAllResumeAllAndReset) {
  Box a, b;
  int done = 0;
  Actuate::tween(&a, 1.0, {{"x", 100.0}}).ease(tw::Linear::easeNone);
  Actuate::tween(&b, 1.0, {{"x", 100.0}}).ease(tw::Linear::easeNone).onComplete([&] { ++done; });
  Actuate::pauseAll();
  advanceTo(3000.0);
  EXPECT_DOUBLE_EQ(a["x"], 0.0);
  Actuate::resumeAll();
  advanceTo(3500.0);
  EXPECT_DOUBLE_EQ(a["x"], 50.0);
  EXPECT_DOUBLE_EQ(b["x"], 50.0);
  Actuate::reset();
  advanceTo(9000.0);
  EXPECT_DOUBLE_EQ(b["x"], 50.0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Actuate::tweenCount(), 0u);
}

TEST_F(ActuateTest, DelayHoldsTheTweenAndReadsStartValuesWhenItEnds) {
  Box box;
  box.values["x"] = 0.0;
  Actuate::tween(&box, 1.0, {{"x", 100.0}}).ease(tw::Linear::easeNone).delay(0.5);
  advanceTo(1400.0);
  EXPECT_DOUBLE_EQ(box["x"], 0.0);
  EXPECT_TRUE(box.writes.empty());
  box.values["x"] = 50.0;  // moved by someone else during the delay
  advanceTo(1500.0);
  EXPECT_DOUBLE_EQ(box["x"], 50.0);
  advanceTo(2000.0);
  EXPECT_DOUBLE_EQ(box["x"], 75.0);
  advanceTo(2500.0);
  EXPECT_DOUBLE_EQ(box["x"], 100.0);
}

TEST_F(ActuateTest, DurationNotAboveZeroSetsAtOnceAndCompletesOnNextUpdate) {
  for (double duration : {0.0, -1.0, std::nan("")}) {
    SCOPED_TRACE(duration);
    Box box;
    int done = 0;
    Actuate::tween(&box, duration, {{"alpha", 0.25}}).onComplete([&] { ++done; });
    EXPECT_DOUBLE_EQ(box["alpha"], 0.25);
    EXPECT_EQ(done, 0);
    Actuate::update();
    Actuate::update();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Actuate::hasTweens(&box));
  }
}

TEST_F(ActuateTest, DestroyedTargetIsNeverTouchedAgain) {
  int done = 0;
  {
    Box box;
    Actuate::tween(&box, 1.0, {{"x", 1.0}}).onComplete([&] { ++done; });
    EXPECT_TRUE(Actuate::hasTweens(&box));
  }
  // Would be a use after free under the address sanitizer if the kit still held the box.
  advanceTo(5000.0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Actuate::tweenCount(), 0u);
}

TEST_F(ActuateTest, CallbacksMayStopDestroyAndStartTweensDuringAnUpdate) {
  auto victim = std::make_unique<Box>();
  Box killer, chained;
  int chainedDone = 0;
  // The first tween to finish destroys the victim, whose own tween comes later in the same update.
  Actuate::tween(&killer, 0.5, {{"x", 1.0}}).onComplete([&] {
    victim.reset();
    // A new tween started from a completion waits for the next update, and reuses the killer's property.
    Actuate::tween(&killer, 0.5, {{"x", 2.0}}).ease(tw::Linear::easeNone).onComplete([&] { ++chainedDone; });
  });
  Actuate::tween(victim.get(), 0.5, {{"x", 1.0}});
  // A tween that stops itself from its update callback.
  tw::TweenHandle self;
  int selfUpdates = 0;
  self = Actuate::tween(&chained, 1.0, {{"x", 1.0}}).onUpdate([&] {
    ++selfUpdates;
    self.stop();
  });
  advanceTo(1500.0);
  EXPECT_EQ(victim, nullptr);
  EXPECT_EQ(selfUpdates, 1);
  EXPECT_DOUBLE_EQ(killer["x"], 1.0);
  advanceTo(1750.0);
  EXPECT_DOUBLE_EQ(killer["x"], 1.5);
  advanceTo(2000.0);
  EXPECT_EQ(chainedDone, 1);
  EXPECT_EQ(selfUpdates, 1);
}

TEST_F(ActuateTest, ValueTweenCallsTheSetterFromStartToEnd) {
  std::vector<double> seen;
  auto h = Actuate::tweenValue(10.0, 20.0, 1.0, [&](double v) { seen.push_back(v); }).ease(tw::Linear::easeNone);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_DOUBLE_EQ(seen[0], 10.0);
  advanceTo(1500.0);
  EXPECT_DOUBLE_EQ(seen.back(), 15.0);
  h.stop();
  advanceTo(3000.0);
  EXPECT_DOUBLE_EQ(seen.back(), 15.0);
  seen.clear();
  Actuate::tweenValue(1.0, 0.0, 0.0, [&](double v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<double>{1.0, 0.0}));
}

TEST_F(ActuateTest, CopyOfATargetHasNoTweens) {
  Box box;
  Actuate::tween(&box, 1.0, {{"x", 1.0}});
  Box copy = box;
  EXPECT_FALSE(Actuate::hasTweens(&copy));
  EXPECT_TRUE(Actuate::hasTweens(&box));
}

TEST(ActuateClock, FollowsTheFrameworkClockByDefault) {
  platform::Clock::setManual(true, 0.0);
  Actuate::setClock(nullptr);
  Box box;
  Actuate::tween(&box, 1.0, {{"x", 10.0}}).ease(tw::Linear::easeNone);
  platform::Clock::advance(300.0);
  Actuate::update();
  EXPECT_DOUBLE_EQ(box["x"], 3.0);
  Actuate::reset();
  platform::Clock::setManual(false);
}
