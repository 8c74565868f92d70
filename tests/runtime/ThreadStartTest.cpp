// Thread starts the system may refuse: a refused start leaves no joinable thread and says why, whether the refusal
// is the test's or the system's own.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/ThreadStart.h"

namespace {

TEST(ThreadStart, AStartedThreadRunsTheFunctionWithItsArguments) {
  int got = 0;
  rt::ThreadStart start = rt::startThread([](int a, int* out) { *out = a * 2; }, 21, &got);
  ASSERT_TRUE(start) << start.error.message();
  EXPECT_FALSE(start.error);
  start.thread.join();
  EXPECT_EQ(got, 42);
}

TEST(ThreadStart, TheRefusalLetsTheAskedStartsThroughAndRefusesEveryOneAfter) {
  struct Case {
    int allowed, tries;
  };
  for (const Case c : {Case{0, 2}, Case{1, 3}, Case{3, 3}}) {
    SCOPED_TRACE(testing::Message() << c.allowed << " allowed of " << c.tries);
    std::atomic<int> ran{0};
    std::vector<std::thread> started;
    {
      rt::ThreadRefusal refusal(c.allowed);
      for (int i = 0; i < c.tries; ++i) {
        rt::ThreadStart start = rt::startThread([&] { ++ran; });
        if (i < c.allowed) {
          ASSERT_TRUE(start) << "start " << i;
          started.push_back(std::move(start.thread));
        } else {
          EXPECT_FALSE(start.thread.joinable()) << "start " << i;
          EXPECT_EQ(start.error, std::errc::resource_unavailable_try_again) << "start " << i;
        }
      }
      EXPECT_EQ(refusal.refused(), std::max(0, c.tries - c.allowed));
    }
    for (std::thread& t : started) t.join();
    EXPECT_EQ(ran.load(), std::min(c.allowed, c.tries));
    // Over once the refusal ends.
    rt::ThreadStart after = rt::startThread([&] { ++ran; });
    ASSERT_TRUE(after);
    after.thread.join();
  }
}

// An allowance refuses as the system does once its starts are taken; beside a refusal a start must pass both.
TEST(ThreadStart, AnAllowanceLetsItsStartsThroughAndAStartMustPassARefusalBesideIt) {
  struct Case {
    int allowance, refusal;  // -1: none
    int tries, started;
  };
  for (const Case c : {Case{0, -1, 2, 0}, Case{2, -1, 4, 2}, Case{3, 1, 3, 1}, Case{1, 3, 3, 1}, Case{2, 2, 3, 2}}) {
    SCOPED_TRACE(testing::Message() << "allowance " << c.allowance << ", refusal " << c.refusal);
    std::atomic<int> ran{0};
    std::vector<std::thread> started;
    {
      rt::ThreadAllowance allowance(c.allowance);
      std::optional<rt::ThreadRefusal> refusal;
      if (c.refusal >= 0) refusal.emplace(c.refusal);
      for (int i = 0; i < c.tries; ++i) {
        rt::ThreadStart start = rt::startThread([&] { ++ran; });
        if (i < c.started) {
          ASSERT_TRUE(start) << "start " << i;
          started.push_back(std::move(start.thread));
        } else {
          EXPECT_FALSE(start.thread.joinable()) << "start " << i;
          EXPECT_EQ(start.error, std::errc::resource_unavailable_try_again) << "start " << i;
        }
      }
      EXPECT_EQ(allowance.refused(), std::max(0, c.tries - c.allowance));
    }
    for (std::thread& t : started) t.join();
    EXPECT_EQ(ran.load(), c.started);
    rt::ThreadStart after = rt::startThread([&] { ++ran; });
    ASSERT_TRUE(after) << "over once the allowance ends";
    after.thread.join();
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// In a child: 1 MiB of address space left above what is mapped, less than one thread's stack; a start there. Ends
// with 0 when it was refused for want of room, and nothing is left to join.
[[noreturn]] void startWithNoRoom() {
  long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  if (pages <= 0) std::_Exit(5);
  const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (1u << 20);
  const rlimit limit{room, room};
  if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(6);
  rt::ThreadStart start = rt::startThread([] {});
  if (start) {
    start.thread.join();
    std::_Exit(2);
  }
  const bool noRoom =
      start.error == std::errc::resource_unavailable_try_again || start.error == std::errc::not_enough_memory;
  std::_Exit(noRoom ? 0 : 3);
}
#endif

// An address space with no room left for a thread's stack: std::thread throws there, startThread does not.
TEST(ThreadStart, ASystemWithNoRoomForAThreadGivesTheReasonAndNothingJoinable) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
  // A fresh process: one forked from here could reuse the stack of a thread that ended, which needs no room.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(startWithNoRoom(), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
