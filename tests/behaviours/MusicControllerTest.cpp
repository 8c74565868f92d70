#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../support/CombatBoot.h"
#include "../support/BehaviourBoot.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/SoundChannel.h"
#include "runtime/Function.h"
#include "runtime/Trace.h"
#include "orlinth/graphics/transitions/FadeTransitions.h"
#include "scripts/behaviours/Design_92_92_BackgroundMusic.h"

using namespace scripts;
using orlinth::Script;
using Music = Design_92_92_BackgroundMusic;

namespace {

int clipOn(orlinth::Engine& e, int channel) {
  const auto& c = e.channels.at(channel);
  return c && !c->isFree() && c->currentClip ? c->currentClip->ID : -1;
}
double volumeOn(orlinth::Engine& e, int channel) { return e.channels.at(channel)->volume; }
int idOf(const Music::SoundPtr& s) { return s ? s->ID : -1; }

Music& musicOf(orlinth::Engine& e) {
  auto b = e.tables.behaviors ? e.tables.behaviors->find(Music::NAME) : nullptr;
  if (!b || !b->script) throw std::runtime_error("no music controller in this scene");
  return *std::static_pointer_cast<Music>(b->script);
}

}  // namespace

struct MusicChoice : BehaviourBoot {
  // (field, sound id or -1 for none), in the order the controller announced them.
  using Heard = std::vector<std::pair<std::string, int>>;
  // A controller attached to the scene as the game data attaches it, whose three track fields are listened to
  // before its init runs.
  std::shared_ptr<Music> attachListened(Heard& heard) {
    auto b = std::make_shared<orlinth::Behavior>(rt::Value(), engine.get(), Music::BEHAVIOR_ID, Music::NAME,
                                                 Music::CLASS_NAME, true, false, orlinth::AttributeMap(), "scene",
                                                 false);
    engine->tables.behaviors->add(b);
    b->initScript(true);
    auto m = std::static_pointer_cast<Music>(b->script);
    for (const char* field : {"_AmbientMusic", "_BaseMusic", "_ActionMusic"})
      m->addPropertyChangeListener(field, rt::Value(), rt::Value(rt::fn([&heard, field](rt::Args a) {
                                     auto sound = a.empty() ? nullptr : a[0].as<orlinth::Sound>();
                                     heard.emplace_back(field, sound ? sound->ID : -1);
                                     return rt::Value();
                                   })));
    m->init();
    return m;
  }
};

TEST_F(MusicChoice, TracksComeFromTheBossStageFirstAndTheAmbienceSecond) {
  struct Case {
    rt::Value boss;
    const char* ambience;
    int ambient, base, action;  // -1: none
  } cases[] = {
      {"null", "normal", 102, 634, 635},   {"null", "meteors", 102, 698, 699}, {"null", "nebula", 102, 666, 667},
      {"null", "storm", 668, 700, 701},    {"null", "wind", 669, 650, 651},    {"null", "wreckage", 102, 670, 671},
      {"null", "stars", 102, -1, -1},      {"boss", "storm", 102, 715, 716},   {"final_boss", "wind", 102, 716, 717},
      {"later", "storm", 102, -1, -1},     {rt::Value(), "storm", 102, -1, -1},
  };
  for (const Case& c : cases) {
    Script::setGameAttribute("BossAmbient", c.boss);
    Script::setGameAttribute("Ambient_Type", c.ambience);
    auto m = attach<Music>(nullptr);
    EXPECT_EQ(idOf(m->_AmbientMusic), c.ambient) << c.boss.toString() << "/" << c.ambience;
    EXPECT_EQ(idOf(m->_BaseMusic), c.base) << c.boss.toString() << "/" << c.ambience;
    EXPECT_EQ(idOf(m->_ActionMusic), c.action) << c.boss.toString() << "/" << c.ambience;
    // Outside the named scenes only the ambience plays.
    EXPECT_EQ(clipOn(*engine, 2), c.ambient);
    EXPECT_EQ(clipOn(*engine, 0), -1);
    engine->tables.behaviors->disableBehavior(Music::NAME);
  }
}

// Each choice of a track is an assignment that its listeners hear, with the sound chosen; a track the table leaves
// unchanged is not assigned.
TEST_F(MusicChoice, EveryTrackChosenIsAnnouncedToItsListeners) {
  using Heard = MusicChoice::Heard;
  struct Case {
    const char* boss;
    const char* ambience;
    Heard heard;
  } cases[] = {
      {"null", "storm", {{"_AmbientMusic", 668}, {"_BaseMusic", 700}, {"_ActionMusic", 701}}},
      {"final_boss", "wind", {{"_AmbientMusic", 102}, {"_BaseMusic", 716}, {"_ActionMusic", 717}}},
      {"null", "stars", {{"_AmbientMusic", 102}}},
      {"later", "storm", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.boss) + "/" + c.ambience);
    Script::setGameAttribute("BossAmbient", c.boss);
    Script::setGameAttribute("Ambient_Type", c.ambience);
    Heard heard;
    attachListened(heard);
    EXPECT_EQ(heard, c.heard);
    engine->tables.behaviors->disableBehavior(Music::NAME);
  }

  // The scenes whose own track replaces the base track announce it too, after the ambience's choice.
  struct SceneCase {
    int scene;
    std::set<int> base;
  } scenes[] = {{1, {970, 971}}, {3, {968}}, {6, {969}}};
  for (const SceneCase& c : scenes) {
    for (const auto& [name, value] : std::vector<std::pair<const char*, rt::Value>>{
             {"BossAmbient", "null"}, {"Ambient_Type", "normal"}, {"TUTORIAL", false}, {"ship_type", "balista"},
             {"Ending Type", "destroy"}, {"Shaders on_off", false}})
      Script::setGameAttribute(name, value);
    ASSERT_TRUE(switchTo(c.scene)) << c.scene;
    Heard heard;
    auto m = attachListened(heard);
    ASSERT_EQ(heard.size(), 4u) << "scene " << c.scene;
    EXPECT_EQ(heard[1], (std::pair<std::string, int>{"_BaseMusic", 634})) << "the ambience's choice first";
    EXPECT_EQ(heard[3].first, "_BaseMusic") << "scene " << c.scene;
    EXPECT_TRUE(c.base.count(heard[3].second)) << "scene " << c.scene << ": " << heard[3].second;
    EXPECT_EQ(idOf(m->_BaseMusic), heard[3].second);
  }
}

TEST_F(MusicChoice, NoTrackPlaysNothingAndTracesNothing) {
  ASSERT_TRUE(switchTo(14));  // the statistics screen plays its own banner music
  Script::setGameAttribute("BossAmbient", "later");
  rt::TraceCapture traces;
  attach<Music>(nullptr, {{"_AmbientMusic", "sound", ""}});
  steps(500);
  EXPECT_EQ(clipOn(*engine, 2), -1);
  EXPECT_TRUE(traces.messages().empty()) << traces.messages().front();
}

struct CombatMusic : CombatBoot {
  void landOn(const char* ambience) {
    land({{"CurrentJumpList", 0},
          {"Jump Point List 0", list({"normal", ambience, "normal"})},
          {"Amount of JUMPS", 0},
          {"BossAmbient", "null"},
          {"Global Volume", 80},
          {"Music Volume", 60},
          {"Sounds Volume", 40}});
  }
};

TEST_F(CombatMusic, LayersFadeInFollowTheVolumesAndTheActionLayerRisesWithTheShipsStep) {
  landOn("storm");
  Music& m = musicOf(*engine);
  EXPECT_EQ(clipOn(*engine, 0), 700);
  EXPECT_EQ(clipOn(*engine, 1), 701);
  EXPECT_TRUE(engine->channels[0]->looping);
  EXPECT_DOUBLE_EQ(orlinth::SoundChannel::masterVolume, 0.8);
  EXPECT_LT(volumeOn(*engine, 0), 0.3);
  steps(110);
  EXPECT_NEAR(volumeOn(*engine, 0), 0.6, 0.01) << "the base layer reaches the music volume in 1 s";
  EXPECT_DOUBLE_EQ(volumeOn(*engine, 1), 0) << "the action layer waits for the ship's step";
  // The ship's step raises it once; the count restarts while the step runs.
  Script::setGameAttribute("ship_is_updating", true);
  steps(2);
  EXPECT_TRUE(m._StartsAction);
  Script::setGameAttribute("ship_is_updating", false);
  steps(110);
  EXPECT_NEAR(volumeOn(*engine, 1), 0.6, 0.01);
  // Six idle seconds later it is lowered, and cleared a second after that.
  steps(500);
  EXPECT_TRUE(m._StartsAction);
  steps(250);
  EXPECT_NEAR(m._ActionsMusic, 0, 1);
  steps(100);
  EXPECT_FALSE(m._StartsAction);
  EXPECT_NEAR(volumeOn(*engine, 1), 0, 0.01);
  // After the start-up fades the levels follow the settings at once.
  Script::setGameAttribute("Music Volume", 20);
  steps(2);
  EXPECT_NEAR(volumeOn(*engine, 0), 0.2, 1e-9);
}

TEST_F(CombatMusic, AVolumeChangeDuringTheStartUpWaitsForItsEnd) {
  landOn("normal");
  steps(150);
  Script::setGameAttribute("Music Volume", 10);
  steps(100);
  EXPECT_NEAR(volumeOn(*engine, 0), 0.6, 0.01);
  steps(200);  // past 4 s
  EXPECT_NEAR(volumeOn(*engine, 0), 0.1, 1e-9);
}

TEST_F(CombatMusic, ATransitionFadesEveryLayerOutOnce) {
  landOn("wind");
  steps(420);
  Music& m = musicOf(*engine);
  ASSERT_TRUE(m._Started);
  Script::switchScene(15, std::make_shared<orlinth::FadeOutTransition>(2.0, 0xFF000000u), nullptr);
  steps(2);
  EXPECT_FALSE(m._Started);
  EXPECT_TRUE(m._InTransition);
  steps(110);
  EXPECT_NEAR(engine->channels[0]->transform.volume, 0, 1e-6);
  EXPECT_NEAR(engine->channels[1]->transform.volume, 0, 1e-6);
}

// The scenes the music plays in besides the board: each loads its controller from the data and plays its track.
TEST_F(MusicChoice, TheStationTheDeathReportAndTheWonEndingPlayTheirMusic) {
  struct Case {
    int scene;
    std::set<int> base;  // the tracks the base channel may play
    int afterMs;         // when the base layer has reached its level
  } cases[] = {
      {1, {970, 971}, 1200},  // the station: one of its two tracks
      {3, {968}, 1200},       // the death report
      {6, {969}, 4300},       // the won ending: the base layer starts 3 s in
  };
  for (const Case& c : cases) {
    for (const auto& [name, value] : std::vector<std::pair<const char*, rt::Value>>{
             {"Global Volume", 80}, {"Music Volume", 60}, {"Sounds Volume", 40}, {"BossAmbient", "null"},
             {"Ambient_Type", "normal"}, {"TUTORIAL", false}, {"ship_type", "balista"},
             {"Ending Type", "destroy"}, {"Shaders on_off", false}})
      Script::setGameAttribute(name, value);
    ASSERT_TRUE(switchTo(c.scene)) << c.scene;
    ASSERT_NO_THROW(musicOf(*engine)) << "scene " << c.scene << " carries no music controller";
    steps(c.afterMs / 10);
    EXPECT_TRUE(c.base.count(clipOn(*engine, 0))) << "scene " << c.scene << " plays " << clipOn(*engine, 0);
    EXPECT_TRUE(engine->channels[0]->looping) << c.scene;
    EXPECT_NEAR(volumeOn(*engine, 0), 0.6, 0.01) << c.scene;
    EXPECT_EQ(clipOn(*engine, 2), 102) << "scene " << c.scene << ": the space ambience";
    EXPECT_NEAR(volumeOn(*engine, 2), 0.4, 0.01) << c.scene;
  }
}
