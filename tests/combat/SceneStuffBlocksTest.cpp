// "Scene Stuff" as a class: its defaults and name table, and the random blocks over many rolls.
#include <set>

#include "../support/CombatBoot.h"
#include "orlinth/models/actor/ActorType.h"
#include "runtime/Registry.h"

using orlinth::Script;
using scripts::Design_67_67_SceneStuff;

TEST_F(CombatBoot, FreshInstanceHoldsTheDeclaredDefaults) {
  land();  // the game data is loaded, so actor-type defaults resolve
  auto obj = rt::Registry::instance().create(Design_67_67_SceneStuff::CLASS_NAME, {});
  auto s = std::dynamic_pointer_cast<Design_67_67_SceneStuff>(obj);
  ASSERT_TRUE(s);
  struct Case {
    const char* field;
    rt::Value want;
  };
  const Case cases[] = {{"_CreateShipatX", 224},  {"_CreateShipatY", 256}, {"_TurnsLeftLocal", 4},
                        {"_Leveldificulty", 1},   {"_ReputationMultiplier", 3}, {"_creategridY", 32},
                        {"_StepSize", 10},        {"_ScanBOXsize", 0.4},  {"_downDockX", 468},
                        {"_downDockY", 318},      {"_SEPARATOR", ","},    {"_ENEMIESCANTEXT", "null"},
                        {"_LOOTSCANTEXT", "null"}, {"_TurnsLeftText", ""}, {"_MaxEnemiesonScreen", 3}};
  for (const Case& c : cases) EXPECT_EQ(s->getField(rt::Name(c.field)), c.want) << c.field;
  const std::pair<const char*, int> lanes[] = {{"_EnemiesA", 14}, {"_EnemiesA2", 223}, {"_EnemiesB", 65},
                                               {"_EnemiesB2", 65}, {"_EnemiesC", 12},  {"_EnemiesC2", 12},
                                               {"_EnemiesD", 12},  {"_EnemiesD2", 12}};
  for (auto [field, id] : lanes) {
    auto type = s->getField(rt::Name(field)).as<orlinth::ActorType>();
    ASSERT_TRUE(type) << field;
    EXPECT_EQ(type->ID, id) << field;
  }
  EXPECT_EQ(s->toInternalName("Enemies A1"), "_EnemiesA");
  EXPECT_EQ(s->toInternalName("Current Loop"), "_CurrentLoopA");
  EXPECT_EQ(s->toInternalName("ach_thinker_time"), "_achthinkertime");
  // A write by name converts to the attribute's kind.
  s->setField(rt::Name("_CreateShipatX"), rt::Value("96"));
  EXPECT_EQ(s->_CreateShipatX, 96);
  s->setField(rt::Name("_EnemiesA"), rt::Value(5));
  EXPECT_FALSE(s->_EnemiesA) << "a value of another class leaves an actor-type attribute none";
}

TEST_F(CombatBoot, RandomBlocksCoverTheirRangesOnly) {
  land();
  auto& s = stuff();
  std::set<int> rolls;
  const rt::Value a("a"), b(2), c{}, d(3.5);
  for (int i = 0; i < 4000; ++i) {
    const rt::Value got = s._customBlock_Choose1in4(a, b, c, d);
    const int roll = static_cast<int>(s._1100random);
    rolls.insert(roll);
    const rt::Value& want = roll <= 25 ? a : roll <= 50 ? b : roll <= 75 ? c : d;
    ASSERT_TRUE(got == want && got.kind() == want.kind()) << "roll " << roll;
  }
  EXPECT_EQ(*rolls.begin(), 1);
  EXPECT_EQ(*rolls.rbegin(), 100);
  EXPECT_EQ(rolls.size(), 100u);

  std::set<std::string> flips;
  for (int i = 0; i < 200; ++i) flips.insert(Design_67_67_SceneStuff::_customBlock_Coin_Flip("x", "y").toString());
  EXPECT_EQ(flips, (std::set<std::string>{"x", "y"}));

  // Scene 0 is 544 x 320 in 32-pixel tiles: columns 1 to 17, rows 1 to 10; never 0.
  std::set<double> xs, ys;
  for (int i = 0; i < 2000; ++i) {
    xs.insert(Design_67_67_SceneStuff::_customBlock_AtRandomTilesX());
    ys.insert(Design_67_67_SceneStuff::_customBlock_AtRandomTileY());
  }
  EXPECT_EQ(xs.size(), 17u);
  EXPECT_EQ(*xs.begin(), 32);
  EXPECT_EQ(*xs.rbegin(), 544);
  EXPECT_EQ(ys.size(), 10u);
  EXPECT_EQ(*ys.rbegin(), 320);

  // The static blocks are found by name among the class's statics.
  const auto* info = rt::Registry::instance().find(Design_67_67_SceneStuff::CLASS_NAME);
  ASSERT_TRUE(info);
  auto statics = info->meta().at("statics").asMap();
  ASSERT_TRUE(statics);
  const rt::Value flip = statics->get(rt::Value("_customBlock_Coin_Flip"));
  const rt::Value got = flip(rt::Value("p"), rt::Value("q"));
  EXPECT_TRUE(got == rt::Value("p") || got == rt::Value("q"));

  // Sub_Dificulty: a when the level is at least the sub-level, else b; a level that is not a number gives b.
  s._SubDificulty = 3;
  EXPECT_EQ(s._customBlock_Sub_Dificulty(3, "a", "b"), rt::Value("a"));
  EXPECT_EQ(s._customBlock_Sub_Dificulty(2, "a", "b"), rt::Value("b"));
  EXPECT_EQ(s._customBlock_Sub_Dificulty("x", "a", "b"), rt::Value("b"));
}
