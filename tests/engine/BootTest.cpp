#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/ApplicationMain.h"
#include "app/Universal.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/models/GameModel.h"
#include "platform/Lib.h"
#include "runtime/Trace.h"
#include "scripts/MyAssets.h"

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
