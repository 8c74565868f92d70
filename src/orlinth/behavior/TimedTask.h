#pragma once
// TimedTask: a function run once after a delay, or again and again at an interval, counted in logic steps; it may
// belong to an actor, then it waits while that actor is paused and ends when the actor is no longer alive.
#include <cstdint>
#include <memory>
#include <vector>

#include "orlinth/models/Actor.h"
#include "runtime/Registry.h"
#include "runtime/Value.h"

namespace orlinth {

class TimedTask : public rt::Registered<TimedTask> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.behavior.TimedTask";

  TimedTask(rt::Value toExecute, int32_t interval, bool repeats, ActorPtr actor = nullptr)
      : toExecute(std::move(toExecute)), interval(interval), repeats(repeats), actor(std::move(actor)),
        timer(interval) {}

  rt::Value toExecute;  // called with the task itself
  int32_t interval;     // ms: the first delay, and the time between runs of a repeating task
  bool repeats;
  ActorPtr actor;       // the owner, or null
  int32_t timer;        // ms left until the next run; may go below zero
  bool done = false;    // the engine drops a done task
  double actorCreateTime = 0;

  // Advances the task by one logic step of `step` ms (the engine passes STEP_SIZE). The overshoot of a run is
  // carried, so a repeating 105 ms task runs after 110 ms and then every 100 or 110 ms without drift. Errors of the
  // function propagate, leaving `done` as it was.
  void update(int32_t step);

  // The engine's walk over its task list, once per logic step: done tasks are skipped, the others are stepped, and
  // every done task leaves the list after the walk; the length is re-read at every index, so tasks added during the
  // walk are stepped in the same walk.
  static void stepAll(std::vector<std::shared_ptr<TimedTask>>& tasks, int32_t step);
};

using TimedTaskPtr = std::shared_ptr<TimedTask>;

}  // namespace orlinth
