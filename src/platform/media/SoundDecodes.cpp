#include "platform/media/SoundDecodes.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::detail {

namespace {

// Workers: a sound decodes in a few milliseconds, and the image preload has the other cores at start-up.
constexpr unsigned kWorkers = 2;

struct Pool {
  std::mutex mutex;
  std::condition_variable queued;
  std::condition_variable idle;
  struct Task {
    std::function<void()> decode, cancel;
  };
  std::deque<Task> tasks;
  int running = 0;
  bool stopping = false;
  std::vector<std::thread> threads;

  void work() {
    std::unique_lock lock(mutex);
    for (;;) {
      queued.wait(lock, [&] { return stopping || !tasks.empty(); });
      if (stopping) return;
      Task task = std::move(tasks.front());
      tasks.pop_front();
      ++running;
      lock.unlock();
      task.decode();
      task = Task{};
      lock.lock();
      --running;
      if (tasks.empty() && running == 0) idle.notify_all();
    }
  }

  ~Pool() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    queued.notify_all();
    for (std::thread& t : threads) t.join();
  }
};

Pool& pool() {
  static Pool p;
  return p;
}

}  // namespace

void SoundDecodes::add(std::function<void()> decode, std::function<void()> cancel) {
  Pool& p = pool();
  {
    std::lock_guard lock(p.mutex);
    p.tasks.push_back({std::move(decode), std::move(cancel)});
    const unsigned wanted = std::min<unsigned>(kWorkers, std::max(1u, std::thread::hardware_concurrency()));
    if (p.threads.size() < wanted && p.threads.size() < p.tasks.size() + static_cast<size_t>(p.running))
      p.threads.emplace_back(&Pool::work, &p);
  }
  p.queued.notify_one();
}

void SoundDecodes::cancelAll() {
  Pool& p = pool();
  std::deque<Pool::Task> cancelled;
  {
    std::unique_lock lock(p.mutex);
    cancelled.swap(p.tasks);
    p.idle.wait(lock, [&] { return p.running == 0; });
  }
  for (Pool::Task& t : cancelled) t.cancel();
}

}  // namespace platform::detail
