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

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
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
// connection on to a real server and closes every connection and stops listening at the cut, as a server that ended
// would. The cut comes once the server has sent `cutAfter` bytes to the client, or with `phases` (the read end of
// the game's FD_PHASES_FD) just before the `cutAtReply`-th reply (from 0) to the client after its "video" phase.
// It reads the server's side whole message by message, and the client's requests for their major opcodes.
class CuttingProxy {
public:
  bool start(int serverNumber, size_t cutAfter, int phases = -1, size_t cutAtReply = SIZE_MAX) {
    cutAfter_ = cutAfter;
    cutAtReply_ = cutAtReply;
    phases_ = phases;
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
  // Stops the proxy: the major opcodes of the requests whose replies came between the "video" and the "context"
  // phases, in their order (none when the game did not reach its context).
  std::vector<uint8_t> windowReplies() {
    if (thread_.joinable()) {
      stop_ = true;
      thread_.join();
    }
    return context_ ? windowReplies_ : std::vector<uint8_t>();
  }

private:
  struct Pair {
    int client = -1, server = -1;
    bool setUp = false, replied = false;  // the client's setup request read; the server's setup reply passed
    std::string fromClient, fromServer;   // the client's bytes not parsed yet, the server's not passed yet
    size_t requestLeft = 0;               // of the request being passed
    uint16_t requests = 0;                // sent, the last one's sequence number
    std::vector<uint8_t> opcodes = std::vector<uint8_t>(65536);  // by sequence number
  };

  static uint32_t le16(const std::string& s, size_t at) {
    return static_cast<uint8_t>(s[at]) | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8;
  }
  static uint32_t le32(const std::string& s, size_t at) { return le16(s, at) | le16(s, at + 2) << 16; }
  static size_t pad4(size_t n) { return (n + 3) & ~size_t(3); }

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
    Pair p;
    p.client = client;
    p.server = server;
    pairs_.push_back(std::move(p));
  }

  static bool writeAll(int to, const char* data, size_t size) {
    for (size_t done = 0; done < size;) {
      const ssize_t put = ::send(to, data + done, size - done, MSG_NOSIGNAL);  // a peer gone is no SIGPIPE here
      if (put <= 0) return false;
      done += static_cast<size_t>(put);
    }
    return true;
  }

  // Appends what `from` has to `into`; false once `from` ended.
  static bool take(int from, std::string& into) {
    char buf[4096];
    const ssize_t got = ::read(from, buf, sizeof buf);
    if (got <= 0) return false;
    into.append(buf, static_cast<size_t>(got));
    return true;
  }

  // Passes the client's bytes on at once, noting each request's opcode under its sequence number (the X protocol
  // in the client's byte order, little-endian here).
  static bool passRequests(Pair& p) {
    const size_t before = p.fromClient.size();
    if (!take(p.client, p.fromClient)) return false;
    if (!writeAll(p.server, p.fromClient.data() + before, p.fromClient.size() - before)) return false;
    size_t at = 0;
    for (;;) {
      if (p.requestLeft > 0) {
        const size_t n = std::min(p.requestLeft, p.fromClient.size() - at);
        at += n;
        p.requestLeft -= n;
        if (p.requestLeft > 0) break;
      }
      const size_t have = p.fromClient.size() - at;
      if (!p.setUp) {
        if (have < 12) break;
        p.requestLeft = 12 + pad4(le16(p.fromClient, at + 6)) + pad4(le16(p.fromClient, at + 8));
        p.setUp = true;
        continue;
      }
      if (have < 4) break;
      const uint32_t length = le16(p.fromClient, at + 2);  // 0: a big request's length follows
      if (length == 0 && have < 8) break;
      p.requestLeft = 4 * static_cast<size_t>(length ? length : le32(p.fromClient, at + 4));
      p.opcodes[++p.requests] = static_cast<uint8_t>(p.fromClient[at]);
    }
    p.fromClient.erase(0, at);
    return true;
  }

  // Passes the server's whole messages on up to the cut.
  bool passMessages(Pair& p) {
    if (!take(p.server, p.fromServer)) return false;
    size_t at = 0;
    while (!cut_ && p.fromServer.size() - at >= 8) {
      const std::string& s = p.fromServer;
      const uint8_t type = static_cast<uint8_t>(s[at]) & 0x7f;
      size_t length = 32;  // an error or an event
      if (!p.replied) {
        length = 8 + 4 * static_cast<size_t>(le16(s, at + 6));  // the setup's reply
      } else if (type == 1 || type == 35) {
        length += 4 * static_cast<size_t>(le32(s, at + 4));  // a reply, an XGE event
      }
      if (s.size() - at < length) break;
      if (p.replied && type == 1 && video_) {
        if (replies_ == cutAtReply_) {
          cut_ = true;
          break;
        }
        ++replies_;
        if (!context_) windowReplies_.push_back(p.opcodes[le16(s, at + 2)]);
      }
      p.replied = true;
      at += length;
    }
    size_t pass = at;
    if (sent_ + pass >= cutAfter_) {
      pass = cutAfter_ - sent_;
      cut_ = true;
    }
    if (!writeAll(p.client, p.fromServer.data(), pass)) return false;
    sent_ += pass;
    p.fromServer.erase(0, pass);
    return true;
  }

  // Notes the phases the game has ended so far.
  void readPhases() {
    std::string lines;
    if (!take(phases_, lines)) {
      phases_ = -1;  // the game ended (the descriptor is its owner's)
      return;
    }
    phaseText_ += lines;
    video_ = video_ || phaseText_.find("video ") != std::string::npos;
    context_ = context_ || phaseText_.find("context ") != std::string::npos;
  }

  void run() {
    while (!stop_ && !cut_) {
      std::vector<pollfd> fds;
      for (int fd : listeners_) fds.push_back({fd, POLLIN, 0});
      for (const Pair& p : pairs_) {
        fds.push_back({p.client, POLLIN, 0});
        fds.push_back({p.server, POLLIN, 0});
      }
      const int phases = phases_;
      if (phases >= 0) fds.push_back({phases, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
      // A phase first: the replies that come with it were asked for after it.
      if (phases >= 0 && (fds.back().revents & (POLLIN | POLLHUP))) readPhases();
      size_t at = 0;
      // The pairs polled above; a connection accepted now is polled from the next round.
      const size_t polled = pairs_.size();
      for (size_t i = 0; i < listeners_.size(); ++i, ++at)
        if (fds[at].revents & POLLIN) accept(listeners_[i]);
      for (size_t i = 0; i < polled && !cut_; ++i) {
        Pair& p = pairs_[i];
        const short fromClient = fds[at++].revents, fromServer = fds[at++].revents;
        bool open = true;
        if (fromClient & (POLLIN | POLLHUP)) open = passRequests(p);
        if (open && (fromServer & (POLLIN | POLLHUP))) open = passMessages(p);
        if (!open) {
          ::close(p.client);
          ::close(p.server);
          p.client = p.server = -1;
        }
      }
      pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.client < 0; }),
                   pairs_.end());
    }
    closeAll();  // the server is gone: every connection ends, and no new one is taken
  }

  HeldDisplay held_;
  std::string serverPath_, filePath_;
  std::vector<int> listeners_;
  std::vector<Pair> pairs_;
  size_t cutAfter_ = 0, cutAtReply_ = SIZE_MAX, replies_ = 0;
  int phases_ = -1;
  std::string phaseText_;
  bool video_ = false, context_ = false;
  std::vector<uint8_t> windowReplies_;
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
  // (NAME=VALUE pairs) set; with `phases` (a pipe's write end) it notes its launch phases there. The environment is
  // made before the fork: the proxy's thread may hold the allocator's lock as the fork copies it, so the child only
  // execs.
  void startGame(const std::string& display, const std::vector<std::string>& env = {}, int phases = -1) {
    std::vector<std::string> set = {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER", "FD_HEADLESS"};
    if (!display.empty()) set.push_back("DISPLAY=" + display);
    else set.push_back("DISPLAY");
    const std::string home = (dir / "home").string();
    for (const char* name : {"HOME=", "XDG_DATA_HOME="}) set.push_back(name + home);
    set.push_back("SDL_AUDIODRIVER=dummy");
    if (phases >= 0) set.push_back("FD_PHASES_FD=" + std::to_string(phases));
    set.insert(set.end(), env.begin(), env.end());
    const auto nameOf = [](const std::string& pair) { return pair.substr(0, pair.find('=')); };
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
      const std::string pair = *e;
      if (std::none_of(set.begin(), set.end(), [&](const std::string& s) { return nameOf(s) == nameOf(pair); }))
        vars.push_back(pair);
    }
    // A bare name is only unset.
    std::copy_if(set.begin(), set.end(), std::back_inserter(vars),
                 [](const std::string& s) { return s.find('=') != std::string::npos; });
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string program = (build / "fardrift").string();
    game = support::spawn([&] {
      if (phases >= 0) ::fcntl(phases, F_SETFD, 0);  // kept across the exec
      ::execle(program.c_str(), program.c_str(), static_cast<char*>(nullptr), envp.data());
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

// A pipe for a game's launch phases; the game's end is its end of file.
struct PhasePipe {
  int read = -1, write = -1;
  bool open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
  void closeWrite() {
    if (write >= 0) ::close(write);
    write = -1;
  }
  ~PhasePipe() {
    closeWrite();
    if (read >= 0) ::close(read);
  }
};

// The server goes while the window and its GL context are made, just before each reply the server gives between
// the video system's start and the context's creation. The GL library asks some of them through xcb itself, which
// tells Xlib's handlers nothing of a lost connection.
TEST_F(GameStartDisplay, AServerLostWhileTheWindowIsMadeEndsTheGameAsALaterLoss) {
  if (!support::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  const std::string real = support::startXvfb(server);
  ASSERT_FALSE(real.empty()) << "Xvfb did not start: " << server.output;
  const int serverNumber = std::stoi(real.substr(1));
  // Starts the game on a proxy that cuts before the given reply, its launch phases read by the proxy.
  auto startCut = [&](CuttingProxy& proxy, PhasePipe& phases, size_t cutAtReply, std::vector<std::string> env) {
    ASSERT_TRUE(phases.open());
    ASSERT_TRUE(proxy.start(serverNumber, SIZE_MAX, phases.read, cutAtReply));
    startGame(proxy.display(), env, phases.write);
    phases.closeWrite();
  };
  std::vector<uint8_t> replies;
  {
    PhasePipe phases;
    CuttingProxy measure;
    startCut(measure, phases, SIZE_MAX, {"FD_WINDOW_FRAMES=1"});
    ASSERT_EQ(game.wait(60000), 0) << game.tail();
    replies = measure.windowReplies();
    game.stop();
  }
  ASSERT_FALSE(replies.empty()) << "no reply came between the video and the context phases";
  for (size_t k = 0; k < replies.size(); ++k) {
    SCOPED_TRACE("cut before reply " + std::to_string(k) + " of " + std::to_string(replies.size()) +
                 ", to a request of major opcode " + std::to_string(replies[k]));
    PhasePipe phases;
    CuttingProxy proxy;
    startCut(proxy, phases, k, {});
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
