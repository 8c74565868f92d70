// The windowed game's start against its display: an X server that goes away while the window opens (the game
// data loading beside it) ends the game as a display lost later does, with its message and exit code 1 and no
// crash; no display to be had ends the start with a message naming DISPLAY and a non-zero exit. Neither start
// prints the error of a video system that has no screen there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../support/ChildProcess.h"
#include "../support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using support::Child;

const char* kLost = "The connection to the X display was lost: the game ends";

// A display number no server has, held by its lock file (as an X server holds it) until released.
struct HeldDisplay {
  int number = -1;
  bool take() {
    for (int n = 400; n < 1000; ++n) {
      const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      const int fd = ::open(lock.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0444);
      if (fd < 0) continue;
      char pid[16];
      const int len = std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(::getpid()));
      const bool wrote = ::write(fd, pid, static_cast<size_t>(len)) == len;
      ::close(fd);
      if (wrote && !fs::exists(socketPath(n))) {
        number = n;
        return true;
      }
      ::unlink(lock.c_str());
    }
    return false;
  }
  void release() {
    if (number >= 0) ::unlink(("/tmp/.X" + std::to_string(number) + "-lock").c_str());
    number = -1;
  }
  ~HeldDisplay() { release(); }
  std::string name() const { return ":" + std::to_string(number); }
  static std::string socketPath(int n) { return "/tmp/.X11-unix/X" + std::to_string(n); }
};

// An X server that goes away in the middle of a client's start: it listens as a display of its own, passes each
// connection on to a real server, and once the server has sent `cutAfter` bytes to the client it closes every
// connection and stops listening, as a server that ended would.
class CuttingProxy {
public:
  bool start(int serverNumber, size_t cutAfter) {
    cutAfter_ = cutAfter;
    serverPath_ = HeldDisplay::socketPath(serverNumber);
    if (!held_.take()) return false;
    // Xlib tries the abstract name first, then the file.
    const std::string path = HeldDisplay::socketPath(held_.number);
    for (bool abstract : {true, false}) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un a{};
      a.sun_family = AF_UNIX;
      std::memcpy(a.sun_path + (abstract ? 1 : 0), path.data(), path.size());
      const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
      if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd, 8) != 0) {
        if (fd >= 0) ::close(fd);
        return false;
      }
      listeners_.push_back(fd);
    }
    filePath_ = path;
    thread_ = std::thread([this] { run(); });
    return true;
  }
  ~CuttingProxy() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    closeAll();
    if (!filePath_.empty()) ::unlink(filePath_.c_str());
  }
  std::string display() const { return held_.name(); }
  bool cut() const { return cut_; }
  size_t sent() const { return sent_; }

private:
  struct Pair {
    int client, server;
  };

  void closeAll() {
    for (int fd : listeners_) ::close(fd);
    listeners_.clear();
    for (const Pair& p : pairs_) {
      ::close(p.client);
      ::close(p.server);
    }
    pairs_.clear();
  }

  void accept(int listener) {
    const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, serverPath_.data(), serverPath_.size());
    if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(client);
      if (server >= 0) ::close(server);
      return;
    }
    pairs_.push_back({client, server});
  }

  // Passes what `from` has on to `to`, at most `limit` bytes; false once `from` ended.
  template <class Count>
  static bool pass(int from, int to, size_t limit, Count& passed) {
    char buf[4096];
    const ssize_t got = ::read(from, buf, std::min(sizeof buf, limit));
    if (got <= 0) return false;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, buf + done, static_cast<size_t>(got - done));
      if (put <= 0) return false;
      done += put;
    }
    passed += static_cast<size_t>(got);
    return true;
  }

  void run() {
    while (!stop_ && !cut_) {
      std::vector<pollfd> fds;
      for (int fd : listeners_) fds.push_back({fd, POLLIN, 0});
      for (const Pair& p : pairs_) {
        fds.push_back({p.client, POLLIN, 0});
        fds.push_back({p.server, POLLIN, 0});
      }
      if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
      size_t at = 0;
      // The pairs polled above; a connection accepted now is polled from the next round.
      const size_t polled = pairs_.size();
      for (size_t i = 0; i < listeners_.size(); ++i, ++at)
        if (fds[at].revents & POLLIN) accept(listeners_[i]);
      std::vector<Pair> kept(pairs_.begin() + static_cast<std::ptrdiff_t>(polled), pairs_.end());
      for (size_t i = 0; i < polled && !cut_; ++i) {
        const Pair p = pairs_[i];
        const short fromClient = fds[at++].revents, fromServer = fds[at++].revents;
        size_t ignored = 0;
        bool open = true;
        if (fromClient & (POLLIN | POLLHUP)) open = pass(p.client, p.server, SIZE_MAX, ignored);
        if (open && (fromServer & (POLLIN | POLLHUP))) {
          open = pass(p.server, p.client, cutAfter_ - sent_, sent_);
          if (sent_ >= cutAfter_) cut_ = true;
        }
        if (open) {
          kept.push_back(p);
        } else {
          ::close(p.client);
          ::close(p.server);
        }
      }
      if (!cut_) pairs_ = kept;
    }
    closeAll();  // the server is gone: every connection ends, and no new one is taken
  }

  HeldDisplay held_;
  std::string serverPath_, filePath_;
  std::vector<int> listeners_;
  std::vector<Pair> pairs_;
  size_t cutAfter_ = 0;
  std::atomic<size_t> sent_{0};
  std::atomic<bool> stop_{false}, cut_{false};
  std::thread thread_;
};

class GameStartDisplay : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(build / "fardrift")) << "build the game first";
    dir = fs::temp_directory_path() / ("fd-start-display-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
  }
  void TearDown() override {
    game.stop();
    server.stop();
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Starts the game windowed with DISPLAY as given ("" unsets it) and no other way to a screen, with `env`
  // (NAME=VALUE pairs) set.
  void startGame(const std::string& display, const std::vector<std::string>& env = {}) {
    const fs::path home = dir / "home";
    game = support::spawn([&] {
      if (display.empty()) ::unsetenv("DISPLAY");
      else ::setenv("DISPLAY", display.c_str(), 1);
      ::unsetenv("WAYLAND_DISPLAY");
      ::unsetenv("XDG_RUNTIME_DIR");  // as on a machine without a desktop session
      ::unsetenv("SDL_VIDEODRIVER");
      ::unsetenv("FD_HEADLESS");
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("XDG_DATA_HOME", home.c_str(), 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      for (const std::string& pair : env) ::putenv(const_cast<char*>(pair.c_str()));
      const std::string program = (build / "fardrift").string();
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    });
  }

  static void expectNoCrash(const Child& game) {
    for (const char* bad : {"Sanitizer", "runtime error", "malloc", "Abort", "terminate called", "XIO"})
      EXPECT_EQ(game.output.find(bad), std::string::npos) << bad << " in:\n" << game.tail();
  }

  const fs::path build = FD_BUILD_DIR;
  fs::path dir;
  Child server, game;
};

// The server goes at points of the window's opening, from the first replies of the video system's start to the
// window's creation (the points are shares of what a whole start with one frame takes from the server); the game
// data loads all the while.
TEST_F(GameStartDisplay, AServerLostWhileTheWindowOpensEndsTheGameAsALaterLoss) {
  if (!support::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  const std::string real = support::startXvfb(server);
  ASSERT_FALSE(real.empty()) << "Xvfb did not start: " << server.output;
  const int serverNumber = std::stoi(real.substr(1));
  size_t whole = 0;
  {
    CuttingProxy measure;
    ASSERT_TRUE(measure.start(serverNumber, SIZE_MAX));
    startGame(measure.display(), {"FD_WINDOW_FRAMES=1"});
    ASSERT_EQ(game.wait(60000), 0) << game.tail();
    EXPECT_EQ(game.output.find("XDG_RUNTIME_DIR"), std::string::npos) << game.tail();
    whole = measure.sent();
    game.stop();
  }
  for (double share : {0.05, 0.1, 0.25, 0.5, 0.75, 0.9}) {
    const size_t cutAfter = static_cast<size_t>(share * static_cast<double>(whole));
    SCOPED_TRACE("cut after " + std::to_string(cutAfter) + " of " + std::to_string(whole) + " bytes");
    CuttingProxy proxy;
    ASSERT_TRUE(proxy.start(serverNumber, cutAfter));
    startGame(proxy.display());
    const int status = game.wait(60000);  // a game that hangs is killed
    EXPECT_TRUE(proxy.cut()) << "the start ended before the cut:\n" << game.tail();
    EXPECT_EQ(status, 1) << game.tail();
    EXPECT_NE(game.output.find(kLost), std::string::npos) << game.tail();
    expectNoCrash(game);
    game.stop();
  }
}

TEST_F(GameStartDisplay, NoDisplayEndsAWindowedStartNamingDisplay) {
  HeldDisplay none;
  ASSERT_TRUE(none.take());
  struct Case {
    std::string display, named;
  };
  for (const Case& c : {Case{"", "DISPLAY is not set"}, Case{none.name(), "DISPLAY=" + none.name()}}) {
    SCOPED_TRACE(c.named);
    startGame(c.display);
    const int status = game.wait(60000);  // a game that runs on unseen is killed (-1)
    EXPECT_GT(status, 0) << game.tail();
    EXPECT_NE(game.output.find("No display to open the window on"), std::string::npos) << game.tail();
    EXPECT_NE(game.output.find(c.named), std::string::npos) << game.tail();
    // No other video system is asked for a screen that cannot be there (Wayland's library would say so).
    EXPECT_EQ(game.output.find("XDG_RUNTIME_DIR"), std::string::npos) << game.tail();
    expectNoCrash(game);
    game.stop();
  }
}

}  // namespace
