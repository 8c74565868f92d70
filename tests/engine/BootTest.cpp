#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/ApplicationMain.h"
#include "app/Universal.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/models/GameModel.h"
#include "platform/Lib.h"
#include "runtime/Trace.h"
#include "scripts/MyAssets.h"
#include "../support/TestPaths.h"

using app::ApplicationMain;
using orlinth::Engine;

namespace {

std::string fixture(const char* name) { return std::string(FD_TEST_FIXTURES) + "/engine/" + name; }

ApplicationMain::HeadlessBoot boot(const char* dir) {
  ApplicationMain::HeadlessBoot b;
  b.assetDir = fixture(dir);
  b.engine.loadFirstScene = false;  // the fixture has game data but no scene files
  return b;
}

struct BootGuard {
  ~BootGuard() {
    ApplicationMain::shutdown();
    orlinth::Data::reset();
    scripts::MyAssets::resetSettings();
    Engine::SCALE = 1;
  }
};

}  // namespace

TEST(Boot, HeadlessStartBuildsTheEngineFromTheGameData) {
  BootGuard guard;
  rt::TraceCapture traces;
  ApplicationMain::bootHeadless(boot("boot"));

  ASSERT_NE(Engine::engine, nullptr);
  Engine& e = *Engine::engine;
  EXPECT_EQ(app::Universal::instance()->engine(), &e);
  EXPECT_DOUBLE_EQ(Engine::SCALE, 2);
  EXPECT_EQ(Engine::IMG_BASE, "2x");
  EXPECT_EQ(Engine::screenWidth, 544);
  EXPECT_EQ(Engine::screenHeight, 336);

  // The game model's attributes, copied shallowly: the list is the model's own.
  EXPECT_EQ(e.getGameAttribute("Scrap Bank").toInt(), 250);
  EXPECT_EQ(e.getGameAttribute("Pilot").toString(), "Ada");
  EXPECT_FALSE(e.getGameAttribute("TUTORIAL").toBool());
  auto jumps = e.getGameAttribute("Jumps").asList();
  ASSERT_TRUE(jumps);
  EXPECT_EQ(jumps, orlinth::GameModel::get().gameAttributes->get("Jumps").asList());
  EXPECT_EQ(e.atlasesToLoad.count(0), 1u);

  // The engine's two controls and the game's twenty.
  EXPECT_EQ(orlinth::Input::controlCount(), 22u);
  EXPECT_TRUE(traces.contains("Stage Width: 544"));
  EXPECT_TRUE(traces.contains("Engine Scale: 2x"));

  // Frames drive the loop from the framework's clock.
  platform::Lib::advance(100);
  EXPECT_DOUBLE_EQ(Engine::elapsedTime, 100);
}

TEST(Boot, MissingOrIncompleteGameXmlStopsWithTheFileNamed) {
  struct Case {
    const char* dir;
    const char* fragment;
  };
  const Case cases[] = {
      {"no-game-xml", "assets/data/game.xml"},
      {"no-desktop-scales", "game is missing element desktopScales"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    BootGuard guard;
    try {
      ApplicationMain::bootHeadless(boot(c.dir));
      ADD_FAILURE() << "start-up went on";
    } catch (const rt::ScriptError&) {
      ADD_FAILURE() << "a text error would be traced and swallowed";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

namespace {

// What a headless boot leaves: the engine's figures, the traces in their order and the error that stopped it.
struct BootResult {
  double scale = 0;
  std::string imageBase;
  int screenWidth = 0;
  int scrapBank = 0;
  std::vector<std::string> traces;
  std::string error;
};

BootResult bootAndLook(const ApplicationMain::HeadlessBoot& b) {
  BootResult r;
  BootGuard guard;
  rt::TraceCapture traces;
  try {
    ApplicationMain::bootHeadless(b);
    r.scale = Engine::SCALE;
    r.imageBase = Engine::IMG_BASE;
    r.screenWidth = Engine::screenWidth;
    r.scrapBank = Engine::engine->getGameAttribute("Scrap Bank").toInt();
  } catch (const std::exception& e) {
    r.error = e.what();
  }
  r.traces = traces.messages();
  return r;
}

}  // namespace

TEST(Boot, GameDataLoadedAheadStartsTheGameAsTheEnginesOwnLoadDoes) {
  // Loaded for the window's size before the stage exists: kept when the screen gives the scale it was loaded for,
  // dropped (and loaded again by the engine) when it gives another, or when the load failed. Either way the
  // engine, the traces and their order, and the error are those of a boot that loads nothing ahead.
  struct Case {
    const char* dir;
    int width, height;
    const char* imageBase;
  };
  const Case cases[] = {
      {"boot", ApplicationMain::WIDTH, ApplicationMain::HEIGHT, "2x"},
      {"boot", 800, 500, "1x"},
      {"no-game-xml", ApplicationMain::WIDTH, ApplicationMain::HEIGHT, ""},
      {"no-desktop-scales", ApplicationMain::WIDTH, ApplicationMain::HEIGHT, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    ApplicationMain::HeadlessBoot b = boot(c.dir);
    b.width = c.width;
    b.height = c.height;
    const BootResult plain = bootAndLook(b);
    b.dataAhead = true;
    const BootResult ahead = bootAndLook(b);
    EXPECT_EQ(plain.error.empty(), *c.imageBase != '\0') << plain.error;
    if (*c.imageBase) {
      EXPECT_EQ(plain.imageBase, c.imageBase);
    }
    EXPECT_EQ(ahead.error, plain.error);
    EXPECT_EQ(ahead.imageBase, plain.imageBase);
    EXPECT_DOUBLE_EQ(ahead.scale, plain.scale);
    EXPECT_EQ(ahead.screenWidth, plain.screenWidth);
    EXPECT_EQ(ahead.scrapBank, plain.scrapBank);
    EXPECT_EQ(ahead.traces, plain.traces);
  }
}
