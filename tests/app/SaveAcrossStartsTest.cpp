// The save slot across starts of the real game on an X server: a slot holding a value no game saves, beside a good
// backup an hour older, and writes of a few fields into it: the full-screen flag that the logo clears in the save (a
// write of that one value), or the options written as their switch is clicked. The game is started and ended (its
// window closed, SIGTERM, or killed), any number of times, then started again and saved: the good backup is the
// backup still, byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "../support/ChildProcess.h"
#include "platform/store/SharedObject.h"
#include "runtime/Value.h"
#include "../support/TestPaths.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "../support/XPointer.h"
#include "../support/XWindows.h"

namespace fs = std::filesystem;

namespace {

const char* kTitle = "FAR DRIFT Fleet Gambit";

enum class End { CLOSED, TERMINATED, KILLED };

class SaveAcrossStarts : public ::testing::Test {
protected:
  void SetUp() override {
    if (!support::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(fs::exists(build / "fardrift")) << "build the game first";
    dir = fs::temp_directory_path() / ("fd-save-starts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    ::setenv("XDG_DATA_HOME", (dir / "home").c_str(), 1);
    display = support::startXvfb(server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start: " << server.output;
    xserver = support::x11::openDisplay(display);
    ASSERT_NE(xserver, nullptr) << "cannot reach " << display;
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(xserver, &event, &error, &major, &minor)) << "the server has no XTEST";
  }
  void TearDown() override {
    game.stop();
    if (xserver) XCloseDisplay(xserver);
    xserver = nullptr;
    server.stop();
    ::unsetenv("XDG_DATA_HOME");
    if (!dir.empty()) fs::remove_all(dir);
  }

  fs::path slot() const { return platform::SharedObject::slotPath("mySave"); }
  fs::path backup() const { return slot().string() + ".bak"; }
  static std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // Writes a slot file of these fields as any game would write it, unchecked, at `to`.
  static void writeSlotAs(std::initializer_list<std::pair<const char*, rt::Value>> fields, const fs::path& to) {
    auto staging = platform::SharedObject::getLocal("staging");
    for (const auto& [k, v] : fields) staging->data->set(rt::Value(k), v);
    staging->flush();
    fs::rename(to.parent_path() / "staging.sol", to);
    fs::remove(to.parent_path() / "staging.sol.bak");
  }

  // Starts the game windowed as a player does and waits until its first scene is loading.
  void startGame() {
    game = support::x11::startWindowedGame(build / "fardrift", display, dir / "home");
    window = support::x11::awaitWindow(xserver, game, kTitle);
    ASSERT_NE(window, 0u) << "the game's window did not show: " << game.output;
    ASSERT_TRUE(game.read(60000, "Load Atlas")) << game.output;
  }
  void endGame(End end) {
    if (end == End::CLOSED) support::x11::closeWindow(xserver, window);
    else ::kill(game.pid, end == End::KILLED ? SIGKILL : SIGTERM);
    const int status = game.wait(15000);
    EXPECT_EQ(status, end == End::KILLED ? -2 : 0) << game.tail();
    game.stop();
    window = 0;
  }
  // A key pressed and let go in the game's window, held about as long as a person holds it.
  void tapKey(KeySym key) {
    XSetInputFocus(xserver, window, RevertToParent, CurrentTime);
    const KeyCode code = XKeysymToKeycode(xserver, key);
    XTestFakeKeyEvent(xserver, code, True, CurrentTime);
    XSync(xserver, False);
    game.read(200);
    XTestFakeKeyEvent(xserver, code, False, CurrentTime);
    XSync(xserver, False);
    game.read(200);
  }

  // A new start, saved at the logo ("ACESS 2" twice turns the shaders off and saves the game), then its window
  // closed.
  void startAndSaveAtTheLogo() {
    startGame();
    if (HasFatalFailure()) return;
    // (pressed until the save shows: a press before the logo listens for it is not counted)
    rt::Value shaders;
    for (int presses = 0; presses < 12 && shaders != rt::Value(false); ++presses) {
      tapKey(XK_2);
      shaders = support::x11::savedOnce(game, "Shaders on_off", rt::Value(false), 300);
    }
    ASSERT_EQ(support::x11::savedOnce(game, "Shaders on_off", rt::Value(false), 20000), rt::Value(false))
        << "the game was not saved:\n" << game.tail();
    endGame(End::CLOSED);
  }

  const fs::path build = FD_BUILD_DIR;
  fs::path dir;
  support::Child server, game;
  std::string display;
  Display* xserver = nullptr;
  Window window = 0;
};

TEST_F(SaveAcrossStarts, AOneValueWriteOfASlotThatFailedItsChecksNeverTakesTheGoodBackupsPlace) {
  struct Case {
    const char* name;
    std::vector<End> startsEndedAtTheLogo;
  };
  const Case cases[] = {
      {"the window closed", {End::CLOSED}},
      {"terminated", {End::TERMINATED}},
      {"killed", {End::KILLED}},
      {"killed, then the window closed", {End::KILLED, End::CLOSED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(slot().parent_path());
    fs::create_directories(slot().parent_path());
    writeSlotAs({{"Scrap", 1234}, {"Fullscreen ON_OFF", false}, {"IS FullSCREEN", false}}, backup());
    fs::last_write_time(backup(), fs::last_write_time(backup()) - std::chrono::hours(1));
    const std::string good = bytes(backup());
    writeSlotAs({{"Scrap", "abc"}, {"Fullscreen ON_OFF", false}, {"IS FullSCREEN", true}}, slot());

    for (End end : c.startsEndedAtTheLogo) {
      startGame();
      if (HasFatalFailure()) return;
      // The logo clears the flag in the save: its one-value write.
      EXPECT_EQ(support::x11::savedOnce(game, "IS FullSCREEN", rt::Value(false), 20000), rt::Value(false))
          << game.tail();
      endGame(end);
      EXPECT_EQ(bytes(backup()), good);
    }

    startAndSaveAtTheLogo();
    if (HasFatalFailure()) return;
    EXPECT_EQ(bytes(backup()), good) << "the good save is the backup still, byte for byte";
    auto saved = platform::SharedObject::getLocal("mySave");
    EXPECT_TRUE(saved->data->get(rt::Value("Scrap")).isNumber()) << "the refused value is never saved back";
  }
}

// The options' switches clicked in the main menu's options panel write the options (six fields) into the slot's
// own: after a slot that failed its checks, with the training not flown (so the title's key saves nothing), neither
// those writes nor the next start's take the good backup's place, and a save of the game then takes the slot's place
// and leaves the backup as it was.
TEST_F(SaveAcrossStarts, TheOptionsWrittenAfterASlotThatFailedItsChecksNeverTakeTheGoodBackupsPlace) {
  // Scene points: [OPTIONS] in the main menu, and the shaders' switch in the options panel.
  constexpr double kOptionsX = 321, kOptionsY = 245, kShadersX = 224, kShadersY = 222;
  fs::create_directories(slot().parent_path());
  writeSlotAs({{"Scrap", 1234}, {"TUTORIAL DONE", false}, {"IS FullSCREEN", false}}, backup());
  fs::last_write_time(backup(), fs::last_write_time(backup()) - std::chrono::hours(1));
  const std::string good = bytes(backup());
  writeSlotAs({{"Scrap", "abc"}, {"TUTORIAL DONE", false}, {"IS FullSCREEN", false}}, slot());

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(testing::Message() << "start " << start);
    startGame();
    if (HasFatalFailure()) return;
    support::x11::Pointer pointer(xserver, window, game);
    ASSERT_EQ(pointer.clickThroughToTheMenu(), "");
    pointer.moveTo(kOptionsX, kOptionsY, 300);
    pointer.click();
    game.read(1500);
    // Off, then on again: each click writes the options.
    for (const bool shaders : {false, true}) {
      pointer.moveTo(kShadersX, kShadersY, 300);
      pointer.click();
      ASSERT_EQ(support::x11::savedOnce(game, "Shaders on_off", rt::Value(shaders), 10000), rt::Value(shaders))
          << "the switch did not write the options:\n" << game.tail();
      EXPECT_EQ(bytes(backup()), good) << "the good save is the backup still, byte for byte";
    }
    endGame(End::CLOSED);
    EXPECT_EQ(bytes(backup()), good);
  }

  // A third start, saved at the logo.
  startAndSaveAtTheLogo();
  if (HasFatalFailure()) return;
  EXPECT_EQ(bytes(backup()), good) << "the save of the game takes the slot's place, not the backup's";
  auto saved = platform::SharedObject::getLocal("mySave");
  EXPECT_EQ(saved->data->get(rt::Value("Scrap")), rt::Value(0)) << "the refused value is never saved back";
}

}  // namespace
