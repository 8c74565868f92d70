#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Timer.h"
#include "platform/app/Clock.h"

namespace platform {
namespace {

class TimerTest : public ::testing::Test {
protected:
  void SetUp() override { Clock::setManual(true, 1000); }
  void TearDown() override { Clock::setManual(false); }

  // Moves the manual clock in steps of frameMs and checks the timers after each, as the frame loop does.
  void run(double totalMs, double frameMs = 10) {
    for (double t = 0; t < totalMs; t += frameMs) {
      Clock::advance(frameMs);
      Timer::checkTimers(Clock::nowMs());
    }
  }

  std::vector<std::string> log;
};

TEST_F(TimerTest, RepeatsAtItsDelayAndCompletesAfterRepeatCount) {
  Timer timer(100, 3);
  timer.run = [&] { log.push_back("run " + std::to_string(timer.currentCount())); };
  timer.addEventListener(TimerEvent::TIMER, [&](Event&) { log.push_back("timer"); });
  timer.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { log.push_back("complete"); });
  timer.start();
  run(90);
  EXPECT_TRUE(log.empty());
  run(10);
  EXPECT_EQ(log, (std::vector<std::string>{"run 1", "timer"}));
  run(500);
  EXPECT_EQ(log, (std::vector<std::string>{"run 1", "timer", "run 2", "timer", "run 3", "timer", "complete"}));
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(timer.currentCount(), 3);
}

TEST_F(TimerTest, StaysOnItsGridAndALongFrameGivesOneTickNotABurst) {
  Timer timer(2000);
  int ticks = 0;
  timer.run = [&] { ++ticks; };
  timer.start();
  run(10000, 15);  // frames of 15 ms do not divide 2000: no drift over five periods
  EXPECT_EQ(ticks, 5);
  Clock::advance(30000);
  Timer::checkTimers(Clock::nowMs());
  EXPECT_EQ(ticks, 6);
  run(1990);
  EXPECT_EQ(ticks, 6);
  run(10);
  EXPECT_EQ(ticks, 7);
}

TEST_F(TimerTest, MayStopOrDestroyItselfAndOthersDuringATick) {
  auto first = std::make_unique<Timer>(50);
  auto second = std::make_unique<Timer>(50);
  int secondTicks = 0;
  first->run = [&] {
    first.reset();   // destroys the timer whose tick is running
    second.reset();  // and one that is due in the same check
  };
  first->addEventListener(TimerEvent::TIMER, [&](Event&) { ADD_FAILURE() << "event after destruction"; });
  second->run = [&] { ++secondTicks; };
  first->start();
  second->start();
  run(50);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(secondTicks, 0);
  EXPECT_EQ(Timer::runningCount(), 0);

  Timer self(20);
  self.run = [&] { self.stop(); };
  self.start();
  run(100);
  EXPECT_EQ(self.currentCount(), 1);
}

TEST_F(TimerTest, NonPositiveDelayCountsAsOneMillisecond) {
  Timer timer(0);
  EXPECT_EQ(timer.delay(), 1);
  timer.start();
  run(10);  // one check per frame: one tick, never a busy loop
  EXPECT_EQ(timer.currentCount(), 1);
  timer.reset();
  EXPECT_EQ(timer.currentCount(), 0);
  EXPECT_FALSE(timer.running());
}

}  // namespace
}  // namespace platform
