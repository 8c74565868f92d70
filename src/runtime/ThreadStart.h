#pragma once
// Starting a thread that the system may refuse: a start that fails gives a thread that is not joinable and why,
// in place of the std::system_error (or std::bad_alloc) that std::thread throws, so that the caller can carry the
// work some other way (fewer workers, its own thread) or end with an error of its own. Nothing joinable is left
// behind by a refused start.
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace rt {

struct ThreadStart {
  std::thread thread;     // not joinable when the start was refused
  std::error_code error;  // why it was refused; empty when it started
  explicit operator bool() const { return thread.joinable(); }
};

namespace detail {
// True when an allowance or the refusal below takes this start (counted as one start by each either way).
bool refuseThreadStart();
}  // namespace detail

// A thread running f(args...), as std::thread(f, args...) starts it; or none, with the reason, when the system
// refused it (its stack could not be mapped, a limit on processes) or its state could not be allocated.
template <class F, class... Args>
ThreadStart startThread(F&& f, Args&&... args) {
  ThreadStart s;
  if (detail::refuseThreadStart()) {
    s.error = std::make_error_code(std::errc::resource_unavailable_try_again);
    return s;
  }
  try {
    s.thread = std::thread(std::forward<F>(f), std::forward<Args>(args)...);
  } catch (const std::system_error& e) {
    s.error = e.code();
  } catch (const std::bad_alloc&) {
    s.error = std::make_error_code(std::errc::not_enough_memory);
  }
  return s;
}

// While one lives, startThread lets `allowed` starts through (from any thread) and refuses every one after them as
// the system refuses a thread it has no room for: the room under a limit on processes is kept for threads that
// something else is about to start. One at a time; a start must pass a ThreadRefusal beside it too.
class ThreadAllowance {
public:
  explicit ThreadAllowance(int allowed);
  ~ThreadAllowance();
  ThreadAllowance(const ThreadAllowance&) = delete;
  ThreadAllowance& operator=(const ThreadAllowance&) = delete;
  // Starts refused so far.
  int refused() const;
};

// For tests: while one lives, startThread lets `allowed` starts through (from any thread) and refuses every one
// after them, as the system refuses a thread it has no room for. One at a time.
class ThreadRefusal {
public:
  explicit ThreadRefusal(int allowed = 0);
  ~ThreadRefusal();
  ThreadRefusal(const ThreadRefusal&) = delete;
  ThreadRefusal& operator=(const ThreadRefusal&) = delete;
  // Starts refused so far.
  int refused() const;
};

}  // namespace rt
