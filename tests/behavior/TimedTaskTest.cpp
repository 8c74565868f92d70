/*
 * Steps delayed and repeating script tasks by hand, 10 ms at a time, and checks in which step
 * their functions run. The tests put tasks from Script into the fixture's list, and steps numbers
 * each walk before handing that list to TimedTask::stepAll, which also drops finished tasks. The
 * function made by counter notes the current walk number, so runsAt shows when it ran.
 */
#include <gtest/gtest.h>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/models/Actor.h"

using namespace orlinth;

namespace {

// Steps the walk until the counter reaches `runs` or `limit` walks passed; returns the walk numbers of the runs.
class Tasks : public ::testing::Test {
protected:
  // The flag is static: left true, it would hold the ownerless tasks of later tests too.
  void TearDown() override { Engine::paused = false; }

  rt::Value counter() {
    return rt::Value(rt::fn([this](rt::Value) { runsAt.push_back(walk); }));
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      ++walk;
      TimedTask::stepAll(tasks, Engine::STEP_SIZE);
    }
  }
  std::vector<TimedTaskPtr> tasks;
  std::vector<int> runsAt;
  int walk = 0;
};

TEST_F(Tasks, DelaysRunInTheStepThatReachesThem) {
  struct Case {
    double delay;
    int runsIn;
  } cases[] = {{-5, 1}, {0, 1}, {10, 1}, {11, 2}, {2.9, 1}, {100, 10}, {105, 11}};
  for (const Case& c : cases) {
    tasks.clear();
    runsAt.clear();
    walk = 0;
    auto t = Script::runLater(c.delay, counter());
    tasks.push_back(t);
    steps(15);
    EXPECT_EQ(runsAt, std::vector<int>{c.runsIn}) << "delay " << c.delay;
    EXPECT_TRUE(t->done);
    EXPECT_TRUE(tasks.empty());
  }
  // 2 ms and 2.9 ms both end within the first step, so only the interval itself shows that the
  // fraction is dropped.
  EXPECT_EQ(Script::runLater(2.9, counter())->interval, 2);
}

TEST_F(Tasks, RepeatingTaskCarriesItsOvershoot) {
  tasks.push_back(Script::runPeriodically(105, counter()));
  // The first run comes at 110 ms, 5 ms late. Those 5 ms count towards the next round, which then
  // needs 10 steps (walk 21) and leaves nothing over, so the third takes 11 again (walk 32).
  steps(53);
  // 105 ms: first after 110 ms, then every 100 or 110 ms, 105 on average.
  EXPECT_EQ(runsAt, (std::vector<int>{11, 21, 32, 42, 53}));
  EXPECT_EQ(tasks.size(), 1u);
}

TEST_F(Tasks, RepeatsAndDoneAsTheFunctionLeavesThem) {
  // For a repeating task, done does not outlast the call: it stays listed. Clearing repeats is
  // what ends it.
  auto keepsGoing = Script::runPeriodically(10, rt::Value(rt::fn([](rt::Value t) { t.set("done", true); })));
  auto stops = Script::runPeriodically(10, rt::Value(rt::fn([](rt::Value t) { t.set("repeats", false); })));
  auto cancelled = Script::runLater(30, counter());
  tasks = {keepsGoing, stops, cancelled};
  steps(1);
  cancelled->done = true;
  steps(5);
  EXPECT_EQ(tasks, std::vector<TimedTaskPtr>{keepsGoing});
  EXPECT_TRUE(runsAt.empty());
}

TEST_F(Tasks, OwnerBoundTaskEndsUnrunWhenItsOwnerDies) {
  auto dies = std::make_shared<Actor>(2, 2, 0);
  auto orphan = Script::runLater(100, counter(), dies);
  tasks.push_back(orphan);
  steps(7);
  dies->die();
  steps(1);
  EXPECT_TRUE(orphan->done);
  EXPECT_TRUE(tasks.empty());
  steps(10);
  EXPECT_TRUE(runsAt.empty());
}

TEST_F(Tasks, EnginePauseHoldsOnlyTasksWithoutAnOwner) {
  auto actor = std::make_shared<Actor>(1, 2, 0);
  tasks.push_back(Script::runLater(20, counter()));
  tasks.push_back(Script::runLater(20, counter(), actor));
  Engine::paused = true;
  // Paused walks add nothing to the ownerless task's time: it still needs two full steps
  // afterwards, walks 4 and 5.
  steps(3);
  EXPECT_EQ(runsAt, std::vector<int>{2});
  Engine::paused = false;
  steps(2);
  EXPECT_EQ(runsAt, (std::vector<int>{2, 5}));
}

TEST_F(Tasks, TasksAddedDuringTheWalkAreSteppedInTheSameWalk) {
  tasks.push_back(Script::runLater(0, rt::Value(rt::fn([this](rt::Value) {
    // This grows the vector while stepAll is walking it, so the walk has to cope with a
    // reallocation.
    tasks.push_back(Script::runLater(0, counter()));
  }))));
  steps(1);
  EXPECT_EQ(runsAt, std::vector<int>{1});
  EXPECT_TRUE(tasks.empty());
}

TEST_F(Tasks, AFinishedTaskListedTwiceLeavesTheListWithAllItsCopies) {
  // The same task twice: stepped at both places in one walk, it finishes at the second; every copy of a done task
  // leaves the list after the walk, and none runs again.
  TimedTaskPtr twice = Script::runLater(20, counter());
  TimedTaskPtr between = Script::runPeriodically(10, counter());
  tasks = {twice, between, twice};
  // Two places of 10 ms each use up the 20 ms within this one walk.
  steps(1);
  EXPECT_EQ(runsAt, (std::vector<int>{1, 1}));
  EXPECT_EQ(tasks, std::vector<TimedTaskPtr>{between});
  steps(1);
  EXPECT_EQ(runsAt, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(tasks, std::vector<TimedTaskPtr>{between});
}

}  // namespace
