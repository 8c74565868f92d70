// The game in a window under a limit on processes, as a user the system holds to it (the test, run as root, makes
// its child a user of its own, alone under the limit). A software renderer starts a thread a core as the window
// opens, and its drawing waits for good when one of them could not start: with room for those and the program's own
// thread (what a bare GL window needs) the game shows its frames and ends as usual; with less, SIGTERM still ends it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/ChildProcess.h"
#include "../support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

class GameUnderProcessLimit : public ::testing::Test {
protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can become a user of its own to be held to a limit alone";
    if (!support::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(fs::exists(build / "fardrift")) << "build the game first";
    home = fs::temp_directory_path() / ("fd-nproc-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    ASSERT_EQ(::chown(home.c_str(), uid, static_cast<gid_t>(uid)), 0);
    display = support::startXvfb(server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start: " << server.output;
  }
  void TearDown() override {
    game.stop();
    server.stop();
    if (!home.empty()) fs::remove_all(home);
  }

  // The game started in a window as the user of its own, held to `limit` threads; it ends after `frames` frames
  // (none: it runs on). Its status is 125 when the child could not become that user, 126 when that user cannot run
  // the built game.
  void start(rlim_t limit, int frames) {
    const std::string program = (build / "fardrift").string();
    std::vector<std::string> vars = {"DISPLAY=" + display, "HOME=" + home.string(), "XDG_DATA_HOME=" + home.string(),
                                     "SDL_AUDIODRIVER=dummy", "PATH=/usr/bin:/bin"};
    if (frames > 0) vars.push_back("FD_WINDOW_FRAMES=" + std::to_string(frames));
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    game = support::spawn([&] {
      if (!support::becomeHeldUser(uid, limit, true)) ::_exit(125);
      if (::faccessat(AT_FDCWD, program.c_str(), X_OK, AT_EACCESS) != 0) ::_exit(126);
      ::execle(program.c_str(), program.c_str(), static_cast<char*>(nullptr), envp.data());
    });
  }
  void skipWhenNotRun(int status) {
    if (status == 125) GTEST_SKIP() << "the child could not become a user of its own";
    if (status == 126) GTEST_SKIP() << "the built game cannot be run by another user here (a folder of it is private)";
  }

  const fs::path build = FD_BUILD_DIR;
  const uid_t uid = support::loneUid();
  fs::path home;
  support::Child server, game;
  std::string display;
};

const rlim_t kCores = static_cast<rlim_t>(::sysconf(_SC_NPROCESSORS_ONLN));

TEST_F(GameUnderProcessLimit, WithRoomForWhatABareWindowNeedsTheGameShowsItsFramesAndEnds) {
  // A bare window's need here; the limits reported for the game (20 and 24 on 15 cores); twice the renderer's.
  for (const rlim_t limit : {kCores + 1, kCores + 5, kCores + 9, 2 * kCores + 2}) {
    SCOPED_TRACE(testing::Message() << "ulimit -u " << limit << " on " << kCores << " cores");
    start(limit, 30);
    ASSERT_GT(game.pid, 0);
    const int status = game.wait(120000);
    skipWhenNotRun(status);
    EXPECT_EQ(status, 0) << (status == -1 ? "it did not end: its thread waits, as a renderer short of threads does\n"
                                          : "")
                         << game.tail();
    game.stop();
  }
}

TEST_F(GameUnderProcessLimit, WithLessRoomThanTheRendererNeedsSigtermStillEndsTheGame) {
  // One thread short: the renderer's drawing may wait for good (it does with llvmpipe), and the loop never answers.
  start(kCores, 0);
  ASSERT_GT(game.pid, 0);
  if (!game.read(120000, "Load Atlas")) {
    const int status = game.wait(1000);
    skipWhenNotRun(status);
    FAIL() << "the game did not start its first scene (status " << status << "):\n" << game.tail();
  }
  game.read(1000);
  ::kill(game.pid, SIGTERM);
  const int status = game.wait(30000);
  EXPECT_NE(status, -1) << "it did not end after SIGTERM:\n" << game.tail();
  if (status == -2) {
    EXPECT_EQ(game.endSignal, SIGTERM) << game.tail();
  } else {
    EXPECT_EQ(status, 0) << "the loop answered, and the game ends as at its close button:\n" << game.tail();
  }
}

}  // namespace
