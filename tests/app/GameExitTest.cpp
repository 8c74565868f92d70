// The game program ends cleanly: after a normal run and after a data error it releases the engine and its data
// before static destruction (under the sanitizers a wrong order shows as a report and a failed exit); under an
// address-space limit it runs or ends with its error, never aborted.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ChildProcess.h"
#include "../support/CommandRun.h"
#include "../support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using GameRun = support::CommandResult;

// Runs the game headless for a few frames, with a scratch home so no save of the developer's is touched.
GameRun runGame(const fs::path& program, const fs::path& home) {
  return support::runCommand("HOME='" + home.string() + "' XDG_DATA_HOME='" + home.string() +
                             "' FD_HEADLESS=1 FD_HEADLESS_FRAMES=60 SDL_AUDIODRIVER=dummy '" + program.string() + "'");
}

std::string readText(const fs::path& file) { return support::readFile(file); }

class GameExit : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fd-exit-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    ASSERT_TRUE(fs::exists(build / "fardrift")) << "build the game first";
  }
  void TearDown() override { fs::remove_all(dir); }

  const fs::path build = FD_BUILD_DIR;
  fs::path dir;
};

TEST_F(GameExit, ANormalRunEndsWithExitCodeZeroAndNoSanitizerReport) {
  GameRun r = runGame(build / "fardrift", dir / "home");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
}

// A copy of the built game beside a copy of its data, with one data file changed by `damage`.
fs::path damagedGame(const fs::path& build, const fs::path& dir, const std::string& file,
                     const std::function<void(std::string&)>& damage) {
  const fs::path game = dir / "game";
  fs::remove_all(game);
  fs::create_directories(game / "assets" / "data");
  fs::copy_file(build / "fardrift", game / "fardrift");
  fs::copy_file(build / "manifest", game / "manifest");
  for (const auto& entry : fs::directory_iterator(build / "assets"))
    if (entry.path().filename() != "data") fs::create_directory_symlink(entry.path(), game / "assets" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(build / "assets" / "data"))
    fs::copy(entry.path(), game / "assets" / "data" / entry.path().filename(), fs::copy_options::recursive);
  std::string xml = readText(game / "assets/data" / file);
  damage(xml);
  std::ofstream(game / "assets/data" / file, std::ios::trunc) << xml;
  return game;
}

TEST_F(GameExit, DataErrorsEndWithTheFileNamedAndNoSanitizerReport) {
  // The scene the game opens with: its error comes after the game data and its animations exist, so the exit
  // has a full engine to end.
  const std::string gameXml = readText(build / "assets/data/game.xml");
  const size_t idAt = gameXml.find("defaultSceneID=\"");
  ASSERT_NE(idAt, std::string::npos);
  const std::string firstScene = gameXml.substr(idAt + 16, gameXml.find('"', idAt + 16) - idAt - 16);
  const std::string sceneFile = "scene-" + firstScene + ".xml";

  struct Case {
    std::string file;
    std::function<void(std::string&)> damage;
    int status;
    std::string message;
  };
  // game.xml with one attribute declared as `element` in place of its own declaration.
  const auto redeclared = [](const std::string& name, const std::string& element) {
    return [name, element](std::string& xml) {
      const size_t at = xml.find(" name=\"" + name + "\"");
      ASSERT_NE(at, std::string::npos) << name;
      const size_t start = xml.rfind('<', at), end = xml.find("/>", at) + 2;
      xml.replace(start, end - start, element);
    };
  };
  const Case cases[] = {
      // A giant collision table: refused while the game data loads, and the game stops.
      {"game.xml",
       [](std::string& xml) {
         const size_t at = xml.find("<group id=\"");
         ASSERT_NE(at, std::string::npos);
         xml.insert(at, "<group id=\"2147483647\" name=\"Huge\"/>");
       },
       255, "Error : assets/data/game.xml: group attribute id is 2147483647"},
      // A game attribute whose declaration contradicts itself: refused with the game data, naming the attribute.
      {"game.xml", redeclared("Global Volume", R"(<number name="Global Volume" value="100" min="100" max="0"/>)"), 255,
       R"(Error : assets/data/game.xml: game attribute "Global Volume": min 100 is above max 0)"},
      {"game.xml", redeclared("Global Volume", R"(<number name="Global Volume" value="150" min="0" max="100"/>)"),
       255, R"(Error : assets/data/game.xml: game attribute "Global Volume": value 150 is above max 100)"},
      {"game.xml", redeclared("Rank", R"(<number name="Rank" value="1.5" min="1" max="5" whole="true"/>)"), 255,
       R"(Error : assets/data/game.xml: game attribute "Rank": value 1.5 is not a whole number, but whole is true)"},
      // declared again of another kind: the data is refused, not the player's save
      {"game.xml",
       [](std::string& xml) {
         const size_t at = xml.find("</attributes>");
         ASSERT_NE(at, std::string::npos);
         xml.insert(at, R"(<text name="Global Volume" value="loud"/>)");
       },
       255, R"(Error : assets/data/game.xml: game attribute "Global Volume": declared a number, then a text)"},
      // The first scene cannot load: with no scene to go back to, the game ends with the error, naming the file.
      // a giant scene:
      {sceneFile,
       [](std::string& xml) {
         const size_t scene = xml.find("<scene ");
         ASSERT_NE(scene, std::string::npos);
         const size_t width = xml.find(" width=\"", scene) + 8;
         xml.replace(width, xml.find('"', width) - width, "2147483647");
       },
       255, "assets/data/" + sceneFile + ": the number of tile columns is"},
      // a behaviour that behaviors.xml does not define:
      {sceneFile,
       [](std::string& xml) {
         const size_t snippets = xml.find("<snippets/>");
         ASSERT_NE(snippets, std::string::npos);
         xml.replace(snippets, 11, "<snippets><snippet id=\"77777\" enabled=\"true\"/></snippets>");
       },
       255, "assets/data/" + sceneFile + ": the scene has behaviour 77777, which assets/data/behaviors.xml does not"},
      // scenes.xml no longer lists it (nor another default):
      {"scenes.xml",
       [&](std::string& xml) {
         const size_t at = xml.find("<scene id=\"" + firstScene + "\"");
         ASSERT_NE(at, std::string::npos);
         xml.erase(at, xml.find("/>", at) + 2 - at);
       },
       255, "Error : Could not load scene " + firstScene + ": assets/data/scenes.xml lists neither it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.message);
    GameRun r = runGame(damagedGame(build, dir, c.file, c.damage) / "fardrift", dir / "home");
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
  }
}

// Standard output stays for what a command is asked to print: the error and the traces before it go to standard
// error.
TEST_F(GameExit, TheErrorAndTracesGoToStandardErrorNotStandardOutput) {
  const fs::path game = damagedGame(build, dir, "game.xml", [](std::string& xml) {
    const size_t at = xml.find("<group id=\"");
    ASSERT_NE(at, std::string::npos);
    xml.insert(at, "<group id=\"2147483647\" name=\"Huge\"/>");
  });
  const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
  const support::CommandResult r = support::runCommand(
      "(HOME='" + (dir / "home").string() + "' XDG_DATA_HOME='" + (dir / "home").string() +
      "' FD_HEADLESS=1 FD_HEADLESS_FRAMES=60 SDL_AUDIODRIVER=dummy '" + (game / "fardrift").string() + "' >'" +
      out.string() + "' 2>'" + err.string() + "')");
  EXPECT_EQ(r.status, 255);
  const std::string printed = readText(out), errors = readText(err);
  EXPECT_EQ(printed, "");
  EXPECT_NE(errors.find("Error : assets/data/game.xml: group attribute id is 2147483647"), std::string::npos)
      << errors;
}

// An error that ends the game is reported with the call stack it was thrown from, innermost call first, before
// the error's own line: here the game data's loader, called from the engine's start, called from the program
// entry.
TEST_F(GameExit, AnErrorThatEndsTheGameComesWithTheCallStackOfItsThrow) {
  const fs::path game = damagedGame(build, dir, "game.xml", [](std::string& xml) {
    const size_t at = xml.find("<group id=\"");
    ASSERT_NE(at, std::string::npos);
    xml.insert(at, "<group id=\"2147483647\" name=\"Huge\"/>");
  });
  const fs::path err = dir / "stderr.txt";
  const support::CommandResult r = support::runCommand(
      "(HOME='" + (dir / "home").string() + "' XDG_DATA_HOME='" + (dir / "home").string() +
      "' FD_HEADLESS=1 FD_HEADLESS_FRAMES=60 SDL_AUDIODRIVER=dummy '" + (game / "fardrift").string() + "' 2>'" +
      err.string() + "')");
  EXPECT_EQ(r.status, 255);
  std::vector<std::string> lines;
  {
    std::istringstream in(readText(err));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  const auto firstWith = [&](const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<long>(i);
    return -1L;
  };
  const long error = firstWith("Error : assets/data/game.xml: group attribute id is 2147483647");
  ASSERT_GE(error, 0) << readText(err);
  EXPECT_EQ(error, static_cast<long>(lines.size()) - 1) << "the error's line comes last";
  long stackStart = error;
  while (stackStart > 0 && lines[stackStart - 1].rfind("Called from ", 0) == 0) --stackStart;
  EXPECT_GE(error - stackStart, 5) << "a stack of calls just before the error";
  const long loader = firstWith("Called from orlinth::Data::"), engine = firstWith("Called from orlinth::Engine::"),
             entry = firstWith("Called from main+");
  EXPECT_GE(loader, stackStart) << readText(err);
  EXPECT_LT(loader, engine) << "innermost first";
  EXPECT_LT(engine, entry);
  EXPECT_LT(entry, error);
  EXPECT_NE(lines[stackStart].find("(fardrift+0x"), std::string::npos) << "where in the program: " << lines[stackStart];
}

// The game started headless with no frame limit, the signal ignored by its parent first when `ignored` (as a
// launcher that puts it in the background does), with `env` (NAME=VALUE pairs) set on top; once its output shows
// `startedAt` it is sent `signal`. How it ended; a game that did not end within a minute is killed.
struct SignalledRun {
  int status = -1;
  bool signalled = false;  // ended by a signal's default action
  int signal = 0;          // which
  bool started = false;
  bool ended = false;  // within a minute of the signal
  std::string output;
};

SignalledRun runAndSignal(const fs::path& program, const fs::path& home, int signal, bool ignored,
                          const char* startedAt = "Load Atlas", const std::vector<std::string>& env = {}) {
  SignalledRun r;
  int out[2];
  if (::pipe(out) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::close(out[0]);
    ::close(out[1]);
    std::signal(signal, ignored ? SIG_IGN : SIG_DFL);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    ::setenv("FD_HEADLESS", "1", 1);
    ::unsetenv("FD_HEADLESS_FRAMES");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const std::string& pair : env) ::putenv(const_cast<char*>(pair.c_str()));
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  const auto readFor = [&](int ms, const char* until) {
    pollfd p{out[0], POLLIN, 0};
    char buf[4096];
    for (int waited = 0; waited < ms;) {
      if (until && r.output.find(until) != std::string::npos) return true;
      const int n = ::poll(&p, 1, 100);
      waited += 100;
      if (n <= 0) continue;
      const ssize_t got = ::read(out[0], buf, sizeof buf);
      if (got <= 0) return until == nullptr;  // the end of the output: the game has ended
      r.output.append(buf, static_cast<size_t>(got));
    }
    return false;
  };
  r.started = readFor(60000, startedAt);
  if (r.started) ::kill(pid, signal);
  r.ended = r.started && readFor(60000, nullptr);
  if (!r.ended) ::kill(pid, SIGKILL);
  int st = 0;
  ::waitpid(pid, &st, 0);
  ::close(out[0]);
  if (r.ended) {
    r.signalled = WIFSIGNALED(st);
    r.signal = r.signalled ? WTERMSIG(st) : 0;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  return r;
}

}  // namespace

// SIGINT (Ctrl+C in the terminal) and SIGTERM end the game as its close button does: the loop ends, the clean-up
// runs and the exit status is 0, also when the parent had the signal ignored.
TEST_F(GameExit, InterruptAndTerminateEndTheGameLikeTheCloseButton) {
  struct Case {
    const char* name;
    int signal;
    bool ignored;
  };
  for (const Case& c : {Case{"SIGINT", SIGINT, false}, Case{"SIGTERM", SIGTERM, false}, Case{"SIGINT, ignored", SIGINT, true},
                        Case{"SIGTERM, ignored", SIGTERM, true}}) {
    SCOPED_TRACE(c.name);
    const SignalledRun r = runAndSignal(build / "fardrift", dir / "home", c.signal, c.ignored);
    EXPECT_FALSE(r.signalled) << "the signal's default action ended it, without the clean-up";
    EXPECT_EQ(r.status, 0) << r.output.substr(r.output.size() > 2000 ? r.output.size() - 2000 : 0);
    EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("of its quit signal"), std::string::npos) << "the loop's answer was not waited for";
  }
}

// A game whose thread never comes back (here made to wait for good as a thread stuck in a driver waits, through the
// test builds' FD_STALL_AT_FRAME) is not waited for: a few seconds after SIGINT or SIGTERM the signal's default
// action ends it, also when the parent had the signal ignored, with a line that says so.
TEST_F(GameExit, AQuitSignalEndsTheGameWhoseThreadNeverComesBack) {
  const char* stalled = "FD_STALL_AT_FRAME: the game's thread waits for good";
  struct Case {
    const char* name;
    int signal;
    bool ignored;
  };
  for (const Case& c :
       {Case{"SIGTERM", SIGTERM, false}, Case{"SIGINT", SIGINT, false}, Case{"SIGTERM, ignored", SIGTERM, true}}) {
    SCOPED_TRACE(c.name);
    const SignalledRun r =
        runAndSignal(build / "fardrift", dir / "home", c.signal, c.ignored, stalled, {"FD_STALL_AT_FRAME=5"});
    if (!r.started && r.output.find("Load Atlas") != std::string::npos)
      GTEST_SKIP() << "this build of the game has no FD_STALL_AT_FRAME (a build without assertions)";
    const std::string tail = r.output.substr(r.output.size() > 2000 ? r.output.size() - 2000 : 0);
    ASSERT_TRUE(r.started) << tail;
    ASSERT_TRUE(r.ended) << "it did not end within a minute of the signal:\n" << tail;
    EXPECT_TRUE(r.signalled) << "status " << r.status << "\n" << tail;
    EXPECT_EQ(r.signal, c.signal);
    EXPECT_NE(r.output.find("of its quit signal: the signal ends it now"), std::string::npos) << r.output;
  }
}

// A program of the build started under a limit on its address space, with the game's headless settings and a scratch
// home; how it ended (Child::wait's status) and what it printed.
struct LimitedRun {
  int status;
  std::string output, tail;
};
LimitedRun runUnderAddressLimit(const fs::path& program, const std::vector<std::string>& args, const fs::path& home,
                                rlim_t kib) {
  // The environment is made before the fork: the child only sets its limit and execs.
  const std::vector<std::string> set = {"HOME=" + home.string(), "XDG_DATA_HOME=" + home.string(), "FD_HEADLESS=1",
                                        "FD_HEADLESS_FRAMES=200", "SDL_AUDIODRIVER=dummy"};
  const auto nameOf = [](const std::string& pair) { return pair.substr(0, pair.find('=')); };
  std::vector<std::string> vars = set;
  for (char** e = environ; *e; ++e) {
    const std::string pair = *e;
    bool replaced = false;
    for (const std::string& s : set) replaced = replaced || nameOf(s) == nameOf(pair);
    if (!replaced) vars.push_back(pair);
  }
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStore = {program.string()};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  const rlimit limit{kib * 1024, kib * 1024};
  support::Child child = support::spawn([&] {
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
  });
  if (child.pid <= 0) return {-3, "", "could not be started"};
  // Ending is the point, not how soon: a loaded machine may take long.
  const int status = child.wait(240000);
  child.stop();
  return {status, child.output, child.tail()};
}

// It ran, or ended with its "Error : " line and exit code 255: never a signal, never std::terminate.
void expectRunOrError(const LimitedRun& r) {
  EXPECT_NE(r.status, -1) << "it did not end:\n" << r.tail;
  EXPECT_NE(r.status, -2) << "a signal ended it:\n" << r.tail;
  EXPECT_EQ(r.output.find("terminate called"), std::string::npos) << r.tail;
  const bool errorLine = r.output.rfind("Error : ", 0) == 0 || r.output.find("\nError : ") != std::string::npos;
  if (r.status == 0) {
    EXPECT_FALSE(errorLine) << r.tail;
  } else {
    EXPECT_EQ(r.status, 255) << r.tail;
    EXPECT_TRUE(errorLine) << r.tail;
  }
}

// A thread start the system refused, as the game traces it (the workers that carry on without it).
bool threadRefused(const std::string& output) {
  for (const char* said : {"could not start (", "could start (", "decoding workers started ("})
    if (output.find(said) != std::string::npos) return true;
  return false;
}

// Under a limit on its address space (threads whose stacks cannot be mapped, allocations that fail) the game runs
// with what it could start, or ends with its "Error : " line and exit code 255: never a signal, never
// std::terminate. Limits from one too small for the game data to ones that leave room for a few threads only; at
// least one of them refuses a thread (with few cores the game starts few, so limits between are tried until one
// does).
TEST_F(GameExit, UnderAnAddressSpaceLimitTheGameRunsOrEndsWithItsError) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
  bool refused = false;
  for (const rlim_t kib : {150000, 200000, 300000, 380000}) {
    SCOPED_TRACE(testing::Message() << "ulimit -v " << kib);
    const LimitedRun r = runUnderAddressLimit(build / "fardrift", {}, dir / "home", kib);
    expectRunOrError(r);
    refused = refused || threadRefused(r.output);
  }
  for (rlim_t kib = 160000; kib < 380000 && !refused; kib += 10000) {
    SCOPED_TRACE(testing::Message() << "ulimit -v " << kib);
    const LimitedRun r = runUnderAddressLimit(build / "fardrift", {}, dir / "home", kib);
    expectRunOrError(r);
    refused = threadRefused(r.output);
  }
  EXPECT_TRUE(refused) << "no limit refused a thread start: the refusals went untried";
#endif
}

// The automated player plays the game's own code under the same limits: it ends as the game does.
TEST_F(GameExit, UnderAnAddressSpaceLimitTheAutomatedPlayerEndsWithItsError) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
  ASSERT_TRUE(fs::exists(build / "autoplay")) << "build the automated player first";
  for (const rlim_t kib : {260000, 300000, 340000}) {
    SCOPED_TRACE(testing::Message() << "ulimit -v " << kib);
    const LimitedRun r = runUnderAddressLimit(build / "autoplay", {"9001"}, dir / "home", kib);
    expectRunOrError(r);
  }
#endif
}
