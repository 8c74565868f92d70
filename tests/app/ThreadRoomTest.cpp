// The room a limit on processes leaves for threads, as the system counts it: as many threads as it says start, and
// the next is refused; a user the system holds to no limit (root) has all the room asked for.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "../support/ChildProcess.h"
#include "platform/app/ThreadRoom.h"
#include "runtime/ThreadStart.h"

namespace {

constexpr long kAsked = 1000;
constexpr long kMostStarts = 64;

// In a fresh child: held to `limit` threads (as a user of its own, or as root), what threadRoom says beside how many
// threads then start. Ends with 0 when they agree.
[[noreturn]] void measureRoom(rlim_t limit, bool asUser) {
  if (asUser) {
    if (!support::becomeHeldUser(support::loneUid(), limit)) std::_Exit(3);
  } else {
    const rlimit l{limit, limit};
    if (::setrlimit(RLIMIT_NPROC, &l) != 0) std::_Exit(3);
  }
  const long room = platform::threadRoom(kAsked), capped = platform::threadRoom(3);
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::vector<std::thread> threads;
  while (static_cast<long>(threads.size()) < kMostStarts) {
    rt::ThreadStart start = rt::startThread([&] {
      std::unique_lock<std::mutex> lock(mutex);
      released.wait(lock, [&] { return release; });
    });
    if (!start) break;
    threads.push_back(std::move(start.thread));
  }
  const long started = static_cast<long>(threads.size());
  const long whileRunning = platform::threadRoom(kAsked);
  {
    std::lock_guard<std::mutex> lock(mutex);
    release = true;
  }
  released.notify_all();
  for (std::thread& t : threads) t.join();
  std::fprintf(stderr, "room %ld, capped at 3: %ld; started %ld; room then %ld\n", room, capped, started,
               whileRunning);
  const bool agree = asUser ? room == started && whileRunning == 0 && capped == std::min(3L, room)
                            : room == kAsked && capped == 3 && started == kMostStarts && whileRunning == kAsked;
  std::_Exit(agree ? 0 : 1);
}

TEST(ThreadRoom, TheRoomIsWhatTheSystemLetsStartUnderALimitOnProcesses) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can become a user of its own to be held to a limit alone";
  // A fresh process: threads of this one would count against the limit.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    rlim_t limit;
    bool asUser;
    const char* report;
  };
  // A user alone under the limit has the process's own thread and room for the rest.
  const Case cases[] = {
      {1, true, "room 0, capped at 3: 0; started 0"},
      {4, true, "room 3, capped at 3: 3; started 3"},
      {9, true, "room 8, capped at 3: 3; started 8"},
      {1, false, "room 1000, capped at 3: 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << (c.asUser ? ", a user of its own" : ", root"));
    EXPECT_EXIT(measureRoom(c.limit, c.asUser), ::testing::ExitedWithCode(0), c.report);
  }
}

}  // namespace
