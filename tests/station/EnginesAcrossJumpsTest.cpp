// A dash just before a jump-out carries its doubled engines into the next board, whose ship takes them as its
// level: two such jump-outs take engines 2 to 4 and then 8, and the station saves 8 and loads 8 back.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../support/BarBoot.h"
#include "orlinth/behavior/Script.h"
#include "platform/store/SharedObject.h"
#include "runtime/Trace.h"
#include "scripts/actionbar/Design_302_302_ButtonAccessoriesACTIVATE.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/ship/Design_43_43_shipproperties.h"

using orlinth::Script;
using Accessory = scripts::Design_302_302_ButtonAccessoriesACTIVATE;
using Props = scripts::Design_43_43_shipproperties;

namespace {

struct EnginesAcrossJumps : BarBoot {
  // The station's saves go to a scratch folder of the test.
  void SetUp() override {
    saves = std::filesystem::temp_directory_path() / ("fd-engines-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    ::setenv("XDG_DATA_HOME", saves.c_str(), 1);
    BarBoot::SetUp();
  }
  void TearDown() override {
    BarBoot::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
  }
  int sceneID() const { return engine->scene ? engine->scene->ID : -1; }
  double engines() const { return num("Ship_Engines"); }
  // The level the board's ship recorded at its start.
  double recorded() {
    auto s = ship();
    auto b = s && s->behaviors ? s->behaviors->find(Props::NAME) : nullptr;
    return b && b->script ? std::static_pointer_cast<Props>(b->script)->_ActualShipEngine : -1;
  }
  // The Dash of the third accessory slot, pressed with energy to spare, and the turns used up at once after it.
  void dashThenJumpOut() {
    set({{"ship energy", 5}, {"ship_is_updating", false}});
    slotButton<Accessory>(AccessoryButton, "_AccessorieTypenumber", 3)._customEvent_activate_button();
    stuff()._customEvent_jumpOUT();
  }
  // Steps until a new scene has loaded and landed.
  void untilTheNextScene() {
    const void* before = engine->scene.get();
    for (int i = 0; i < 1000 && (engine->scene.get() == before || Script::isTransitioning()); ++i) steps(1);
    steps(160);
  }
  std::filesystem::path saves;
};

TEST_F(EnginesAcrossJumps, ADashBeforeEachJumpOutIsSavedAndLoadedBackAsItWas) {
  landBar({{"Ship_Engines", 2},
           {"Accessories Button 3", "Dash"},
           {"JumpNumber", 2},
           {"Jump Point List 0", rt::Value(list({"normal", "normal", "normal", "normal"}))},
           {"Game MODE", "original"},
           {"Distance To BOSS", 30},
           {"Shaders on_off", false}});
  ASSERT_EQ(engines(), 2);

  dashThenJumpOut();
  EXPECT_EQ(engines(), 4) << "the dash doubled the engines";
  untilTheNextScene();
  ASSERT_EQ(sceneID(), 0) << "another board of the route";
  EXPECT_EQ(engines(), 4) << "the jump-out leaves the engines alone";
  EXPECT_EQ(recorded(), 4) << "the new board's ship takes them as its level";

  set({{"jumped", true}, {"Event Name", "null"}, {"Event Type", "null"}});
  dashThenJumpOut();
  EXPECT_EQ(engines(), 8);
  untilTheNextScene();
  ASSERT_EQ(sceneID(), 1) << "the route's last jump lands at the station";
  EXPECT_EQ(engines(), 8);

  rt::TraceCapture traces;
  steps(100);  // the landing's save
  EXPECT_FALSE(traces.contains("Ship_Engines")) << (traces.messages().empty() ? "" : traces.messages()[0]);
  auto slot = platform::SharedObject::getLocal("mySave");
  ASSERT_FALSE(slot->data->empty()) << "the station saved";
  EXPECT_EQ(slot->data->get(rt::Value("Ship_Engines")).toFloat(), 8) << "saved as it was";

  auto loaded = rt::newMap();
  Script::loadAttributes("mySave", loaded, {});
  EXPECT_FALSE(traces.contains("Ship_Engines"));
  EXPECT_EQ(loaded->get("Ship_Engines").toFloat(), 8) << "loaded back as it was";
}

}  // namespace
