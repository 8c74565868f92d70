/*
 * Keeps one process-wide queue of decode tasks, emptied by at most two threads that are started as
 * work arrives. A task leaves the queue once, taken by a worker, by runIfQueued or by a cancelling
 * call, so at most one of its two functions runs. One mutex guards the whole state, and it is let
 * go while a task's function runs.
 */
#include "platform/media/SoundDecodes.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/ThreadStart.h"
#include "runtime/Trace.h"

namespace platform::detail {

namespace {

// Workers: a sound decodes in a few milliseconds, and the image preload has the other cores at start-up.
constexpr unsigned kWorkers = 2;

struct Pool {
  std::mutex mutex;
  std::condition_variable queued;
  std::condition_variable idle;
  struct Task {
    std::uint64_t ticket = 0;
    std::function<void()> decode, cancel;
  };
  std::deque<Task> tasks;
  std::uint64_t lastTicket = 0;
  int running = 0;
  bool held = false;
  bool stopping = false;
  bool refused = false;  // the last start tried was refused (said once)
  std::vector<std::thread> threads;

  // Runs the task with the lock let go; counted as running meanwhile.
  void run(Task task, std::unique_lock<std::mutex>& lock) {
    // Raised before the lock is let go, so cancelAll cannot see zero between a task's removal and
    // its decode.
    ++running;
    lock.unlock();
    task.decode();
    // Frees what the task captured outside the lock, and before the task stops counting as
    // running.
    task = Task{};
    lock.lock();
    --running;
    if (tasks.empty() && running == 0) idle.notify_all();
  }

  void work() {
    std::unique_lock lock(mutex);
    for (;;) {
      queued.wait(lock, [&] { return stopping || (!held && !tasks.empty()); });
      // Checked ahead of the queue, so tasks still in it are left undone.
      if (stopping) return;
      Task task = std::move(tasks.front());
      tasks.pop_front();
      run(std::move(task), lock);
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

std::uint64_t SoundDecodes::add(std::function<void()> decode, std::function<void()> cancel) {
  Pool& p = pool();
  std::uint64_t ticket;
  std::error_code refusal;
  size_t workers = 0;
  {
    std::lock_guard lock(p.mutex);
    ticket = ++p.lastTicket;
    p.tasks.push_back({ticket, std::move(decode), std::move(cancel)});
    // hardware_concurrency may return 0 when the count is unknown; one worker is still wanted
    // then.
    const unsigned wanted = std::min<unsigned>(kWorkers, std::max(1u, std::thread::hardware_concurrency()));
    // The new task is already counted: the first add starts a thread (0 < 1 + 0); the second
    // starts another if the first is decoding (1 < 1 + 1), but not if it sits idle with an empty
    // queue (1 < 1 + 0 fails).
    if (p.threads.size() < wanted && p.threads.size() < p.tasks.size() + static_cast<size_t>(p.running)) {
      // Reserving first keeps push_back from throwing while it holds a running thread, whose
      // destruction would end the program.
      p.threads.reserve(wanted);
      rt::ThreadStart start = rt::startThread(&Pool::work, &p);
      if (start) {
        p.threads.push_back(std::move(start.thread));
        p.refused = false;
      } else if (!p.refused) {
        // Tried again with the next sound; meanwhile what no worker takes is decoded when it is first asked for.
        p.refused = true;
        refusal = start.error;
        workers = p.threads.size();
      }
    }
  }
  if (refusal) {
    if (workers == 0)
      rt::trace("Sound decoding: no worker could start (" + refusal.message() +
                "); each sound is decoded when it is first played");
    else
      rt::trace("Sound decoding: " + std::to_string(workers) + " worker(s) only (" + refusal.message() +
                ")");
  }
  p.queued.notify_one();
  return ticket;
}

bool SoundDecodes::runIfQueued(std::uint64_t ticket) {
  Pool& p = pool();
  std::unique_lock lock(p.mutex);
  auto it = std::find_if(p.tasks.begin(), p.tasks.end(), [&](const Pool::Task& t) { return t.ticket == ticket; });
  // Also the result for a decode already started, finished or cancelled.
  if (it == p.tasks.end()) return false;
  Pool::Task task = std::move(*it);
  p.tasks.erase(it);
  // Ignores a hold, and counts as running, so cancelAll waits for this one too.
  p.run(std::move(task), lock);
  return true;
}

void SoundDecodes::hold(bool held) {
  Pool& p = pool();
  {
    std::lock_guard lock(p.mutex);
    p.held = held;
  }
  p.queued.notify_all();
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

void SoundDecodes::abandonAll() {
  Pool& p = pool();
  std::deque<Pool::Task> cancelled;
  {
    std::lock_guard lock(p.mutex);
    cancelled.swap(p.tasks);
    // Not reset anywhere, so workers take no task after this, unlike after cancelAll.
    p.stopping = true;
  }
  p.queued.notify_all();
  for (Pool::Task& t : cancelled) t.cancel();
}

}  // namespace platform::detail
