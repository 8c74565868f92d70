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
  // Removes the task at the walk's index; when the task's function moved it, its first copy.
  auto remove = [&](size_t i, const std::shared_ptr<TimedTask>& t) {
    if (i < tasks.size() && tasks[i] == t) {
      tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    auto it = std::find(tasks.begin(), tasks.end(), t);
    if (it != tasks.end()) tasks.erase(it);
  };
  for (size_t i = 0; i < tasks.size();) {
    std::shared_ptr<TimedTask> t = tasks[i];
    if (!t || t->done) {
      remove(i, t);
      continue;
    }
    t->update(step);
    if (t->done) {
      remove(i, t);
      continue;
    }
    ++i;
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
