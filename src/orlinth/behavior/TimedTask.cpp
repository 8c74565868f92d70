#include "orlinth/behavior/TimedTask.h"

#include <algorithm>

#include "orlinth/Engine.h"

namespace orlinth {

void TimedTask::update(int32_t step) {
  if (actor) {
    if (!actor->isAlive()) {
      done = true;
      return;
    }
    if (actor->isPaused()) return;
  } else if (Engine::paused) {
    return;
  }
  timer -= step;
  if (timer > 0) return;
  auto self = std::static_pointer_cast<TimedTask>(shared_from_this());
  toExecute(rt::Value(self));
  done = !repeats;
  if (repeats) timer += interval;
}

void TimedTask::stepAll(std::vector<std::shared_ptr<TimedTask>>& tasks, int32_t step) {
  // Done tasks stay in place during the walk (a task's function may add tasks or end others) and leave the list in
  // one pass after it, so that a step that ends many tasks costs one walk, not one erase each.
  bool ended = false;
  struct Compact {
    std::vector<std::shared_ptr<TimedTask>>& tasks;
    bool& ended;
    ~Compact() {
      if (ended)
        std::erase_if(tasks, [](const std::shared_ptr<TimedTask>& t) { return !t || t->done; });
    }
  } compact{tasks, ended};
  for (size_t i = 0; i < tasks.size(); ++i) {
    std::shared_ptr<TimedTask> t = tasks[i];
    if (!t || t->done) {
      ended = true;
      continue;
    }
    t->update(step);
    if (t->done) ended = true;
  }
}

RT_REGISTER {
  rt::ClassBuilder<TimedTask>(TimedTask::CLASS_NAME)
      .constructor<rt::Value, int, bool, ActorPtr>()
      .field("toExecute", &TimedTask::toExecute)
      .field("interval", &TimedTask::interval)
      .field("repeats", &TimedTask::repeats)
      .field("actor", &TimedTask::actor)
      .field("timer", &TimedTask::timer)
      .field("done", &TimedTask::done)
      .field("actorCreateTime", &TimedTask::actorCreateTime)
      .method("update", &TimedTask::update);
}

}  // namespace orlinth
