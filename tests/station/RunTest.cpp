// Runs through the station: the automated player plays a combat, lands at the station, answers what the station
// asks and jumps on to the next combat, again and again from seeds, with no error and no soft-lock; and a game
// killed while the station saves keeps the previous save loadable.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "../support/CombatBoot.h"
#include "../support/AutoPlayer.h"
#include "platform/store/SharedObject.h"
#include "scripts/station/Design_354_354_JumpGateandStore.h"
#include "scripts/station/StationIds.h"

using orlinth::Script;
using Station = scripts::Design_354_354_JumpGateandStore;
namespace st = scripts::station;

namespace {

struct Runs : CombatBoot {
  // The station's saves go to a scratch folder of the test.
  void SetUp() override {
    saves = std::filesystem::temp_directory_path() / ("fd-runs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    ::setenv("XDG_DATA_HOME", saves.c_str(), 1);
    CombatBoot::SetUp();
  }
  void TearDown() override {
    CombatBoot::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
  }
  std::filesystem::path saves;
  Station* station() {
    auto b = engine->tables.behaviors ? engine->tables.behaviors->find(Station::NAME) : nullptr;
    return b && b->script ? static_cast<Station*>(b->script.get()) : nullptr;
  }
  int sceneID() const { return engine->scene ? engine->scene->ID : -1; }
  // Answers the station's open dialog as a cautious player would.
  void answer(Station& s) {
    const std::string type = attr("Event Type").toString();
    if (type == "sos") s._customEvent_SOS_A_one();
    else if (type == "unsignal") s._customEvent_unsignal_A_one();
    else if (type == "intro") s._customEvent_intro_A_zero();
    else if (type == "introbets") s._customEvent_introBets_A();
    else if (type == "shop") s._customEvent_shop_A_zero();
    else if (type == "eject") {
      Script::setGameAttribute("NextShipType", "balista");
      Script::setGameAttribute("ship_type", "balista");
      s._customEvent_eject_A_zero();
    }
  }
};

}  // namespace

TEST_F(Runs, CombatStationCombatFromSeeds) {
  const char* env = std::getenv("FD_STATION_RUNS");
  const int runs = env && std::atoi(env) > 0 ? std::atoi(env) : 30;
  int stations = 0, combats = 0, deaths = 0;
  Script::seedRandom(77);
  land({{"Ambient_Type", "normal"}, {"BossAmbient", "null"}, {"Distance To BOSS", 30}, {"TUTORIAL", false},
        {"JumpNumber", 1}, {"SHIP IS DEAD", false}, {"Game MODE", "original"}, {"Shaders on_off", false}});
  InputDriver input;
  ASSERT_TRUE(input.started);
  AutoPlayer player(input, 77);
  int still = 0, lastScene = sceneID();
  for (int i = 0; i < 200000 && stations < runs; ++i) {
    const int scene = sceneID();
    if (scene != lastScene) {
      still = 0;
      if (scene == 1) ++stations;
      if (scene == 0) ++combats;
      lastScene = scene;
    }
    if (Script::isTransitioning()) {
      input.frames(5);
      continue;
    }
    if (scene == 0) {
      player.act();
    } else if (scene == 1) {
      Station* s = station();
      ASSERT_TRUE(s);
      if (attr("MenuType").toString() == "event" && !s->answered()) answer(*s);
      input.frames(10);
      if (attr("MenuType").toString() == "null" && !Script::isTransitioning()) Station::developerJump();
    } else {
      // The run ended (a death or a bankruptcy): a new one starts on the board.
      ++deaths;
      Script::seedRandom(1000 + deaths);
      land({{"Ambient_Type", "normal"}, {"BossAmbient", "null"}, {"Distance To BOSS", 30}, {"SHIP IS DEAD", false},
            {"ship hull", 3}, {"ship hull MAX", 3}, {"Event Type", "null"}, {"Event Name", "null"},
            {"Scrap Bank", 0}});
      lastScene = sceneID();
    }
    ASSERT_LT(++still, 20000) << "no scene change for 20000 decisions in scene " << scene << ", menu "
                              << attr("MenuType").toString() << ", event " << attr("Event Type").toString();
  }
  EXPECT_EQ(stations, runs);
  EXPECT_GE(combats, runs - deaths - 1);
}

TEST_F(Runs, AGameKilledWhileTheStationSavesKeepsThePreviousSave) {
  // The station plays its music: the mixer's thread may hold its lock at a plain fork, so the child starts afresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Script::setGameAttribute("Reputation", 321);
  Script::setGameAttribute("TUTORIAL", false);
  Script::setGameAttribute("Amount of JUMPS", 2);
  Script::setGameAttribute("Did Event", true);
  Script::setGameAttribute("Event Type", "null");
  Script::setGameAttribute("CurrentJumpList", 0);
  Script::setGameAttribute("Jump Point List 0", rt::Value(list({"normal", "normal", "normal", "normal"})));
  ASSERT_TRUE(switchTo(1));
  steps(100);  // the landing's own save
  ASSERT_EQ(platform::SharedObject::getLocal("mySave")->data->get(rt::Value("Reputation")).toInt(), 321);
  EXPECT_EXIT(
      {
        Script::setGameAttribute("Reputation", 777);
        platform::SharedObject::writeProbe = [](size_t written) {
          if (written > 64) std::raise(SIGKILL);
        };
        station()->_customEvent_save();
        steps(100);
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  auto slot = platform::SharedObject::getLocal("mySave");
  EXPECT_FALSE(slot->damaged());
  EXPECT_EQ(slot->data->get(rt::Value("Reputation")).toInt(), 321);
}
