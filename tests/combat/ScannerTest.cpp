// The tile scanner: what it lists of the actors under the pointer, and where and when its box is drawn.
#include "../support/CombatBoot.h"
#include "scripts/ScriptFunctions.h"
#include "../support/DrawRecorder.h"
#include "scripts/combat/CombatIds.h"

namespace ids = scripts::ids;
using orlinth::Script;

namespace {

struct Scanner : CombatBoot {
  std::shared_ptr<DrawRecorder> rec;
  void SetUp() override {
    CombatBoot::SetUp();
    land({{"ship_type", "balista"}, {"Advanced Jump Landing", false}, {"Shaders on_off", false},
          {"Dificulty Level", 1}, {"Reputation", 0}});
    steps(5);
    clearBoard();
    for (const auto& [k, v] : Attrs{{"Scanner", true}, {"Scanner Mode", "on"}, {"NoToolTip", false}})
      Script::setGameAttribute(k, v);
    rec = std::make_shared<DrawRecorder>();
    engine->g = rec;
  }
  // An empty board of our own: the roster's ships and what they leave go (twice: a ship leaves loot).
  void clearBoard() {
    for (int pass = 0; pass < 2; ++pass) {
      for (const auto& a : engine->tables.allActors->values())
        if (scripts::isLive(a) && a->groupID != ids::PlayerGroup && a->typeID != ids::BoardTile &&
            a->typeID != ids::ReputationTip && a->typeID != ids::ReputationReadout)
          Script::recycleActor(a);
      steps(1);
    }
  }
  // The scanner's box of the last frame (the tool-tips draw boxes too).
  std::vector<DrawRecorder::Call> boxes() const {
    std::vector<DrawRecorder::Call> out;
    for (const auto& c : rec->of("roundRect"))
      if (c.alpha == 0.85) out.push_back(c);
    return out;
  }
  // An actor of the type at the cell (x, y) with actor values. An enemy ship publishes its own life, energy and
  // damage, so those go into its "Pirates Ships" (a ship given no damage does none).
  orlinth::ActorPtr put(int type, double x, double y, const Attrs& values = {}) {
    auto a = scripts::createOnLayer(type, x, y, "middle");
    EXPECT_TRUE(a) << type;
    if (!a) return a;
    const bool ship = a->behaviors && a->behaviors->find("Pirates Ships");
    if (ship) {
      a->setValue("Pirates Ships", "_PirateDamage", 0);
      a->setActorValue("damage", 0);
    }
    for (const auto& [k, v] : values) {
      a->setActorValue(k, v);
      if (!ship) continue;
      if (k == "hull") a->setValue("Pirates Ships", "_Life", v);
      if (k == "energy") a->setValue("Pirates Ships", "_PirateEnergy", v);
      if (k == "damage") a->setValue("Pirates Ships", "_PirateDamage", v);
    }
    return a;
  }
  void frameAt(double x, double y) {
    pointAt(x, y);
    for (int i = 0; i < 2; ++i) {
      rec->calls.clear();
      platform::Lib::advance(10);
    }
  }
  scripts::Design_67_67_SceneStuff& s() { return stuff(); }
};

constexpr int Drone = 12;      // an enemy ship
constexpr int Explosion = 746; // group 8

TEST_F(Scanner, ListsEnemiesDangersAndLootUnderThePointer) {
  put(Drone, 160, 96, {{"hull", 4}, {"energy", 3}, {"damage", 2}});
  put(ids::ScrapWreck, 160, 96, {{"scrap", 12}});
  put(ids::EnergyOrb, 160, 96, {{"energy", 3}});
  frameAt(170, 106);
  EXPECT_EQ(s()._ENEMIESCANTEXT, "ENEMY: [4H/3E]");
  EXPECT_EQ(s()._DANGERSCANTEXT, "DANGER: [2DMG]") << "a ship that does damage is a danger too";
  EXPECT_EQ(s()._LOOTSCANTEXT, "LOOT: [12 SCRAP/3E]");
  EXPECT_EQ(s()._ScanBOXsize, 0.35 * 3);
  EXPECT_EQ(s()._SCANtileLines, 2) << "rewritten for the drawing";
  // Three lines, one pitch apart, in the scanner's fonts; the box ends 16 pixels left of the pointer.
  std::vector<DrawRecorder::Call> lines;
  for (const auto& c : rec->of("text"))
    if (c.text.rfind("ENEMY", 0) == 0 || c.text.rfind("DANGER", 0) == 0 || c.text.rfind("LOOT", 0) == 0)
      lines.push_back(c);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].font, ids::ScanDangerFont);
  EXPECT_LT(lines[0].y, lines[1].y);
  EXPECT_LT(lines[1].y, lines[2].y);
  const auto box = boxes();
  ASSERT_EQ(box.size(), 1u);
  EXPECT_DOUBLE_EQ(box[0].x + box[0].w, 170 - 16);
  EXPECT_DOUBLE_EQ(box[0].alpha, 0.85);
  EXPECT_EQ(box[0].fill, static_cast<uint32_t>(s()._Shipcolor)) << "the colour the HUD left";
}

TEST_F(Scanner, CountsAndCapsOfEachList) {
  struct Case {
    const char* what;
    std::function<void(Scanner&)> fill;
    std::string enemies, dangers, loot;
  } cases[] = {
      {"five ships list four",
       [](Scanner& t) {
         for (int i = 0; i < 5; ++i) t.put(Drone, 96, 64, {{"hull", i}, {"energy", 1}});
       },
       "ENEMIES: [0H/1E], [1H/1E], [2H/1E], [3H/1E]", "", ""},
      {"a ship that does no damage is no danger",
       [](Scanner& t) { t.put(Drone, 96, 64, {{"hull", 1}, {"energy", 0}, {"damage", 0}}); }, "ENEMY: [1H/0E]", "", ""},
      {"five explosions list five",
       [](Scanner& t) {
         for (int i = 0; i < 5; ++i) t.put(Explosion, 96, 64, {{"damage", 1}});
       },
       "", "DANGERS: [1DMG], [1DMG], [1DMG], [1DMG], [1DMG]", ""},
      {"a mine is a danger, not an enemy", [](Scanner& t) { t.put(ids::SpaceMine, 96, 64, {{"hull", 1}}); }, "",
       "DANGER: [MINE]", ""},
      {"a mine beside a ship",
       [](Scanner& t) {
         t.put(Drone, 96, 64, {{"hull", 2}, {"energy", 1}, {"damage", 1}});
         t.put(ids::SpaceMine, 96, 64, {{"hull", 1}, {"damage", 2}});
       },
       "ENEMY: [2H/1E]", "DANGERS: [1DMG], [MINE]", ""},
      {"scrap alone", [](Scanner& t) { t.put(ids::ScrapWreck, 96, 64, {{"scrap", 12}}); }, "", "", "LOOT: [12 SCRAP]"},
      {"energy alone", [](Scanner& t) { t.put(ids::EnergyOrb, 96, 64, {{"energy", 3}}); }, "", "", "LOOT: [3E]"},
      {"a pickup without a value", [](Scanner& t) { t.put(ids::EnergyOrb, 96, 64); }, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearBoard();
    c.fill(*this);
    frameAt(106, 74);
    EXPECT_EQ(s()._ENEMIESCANTEXT, c.enemies);
    EXPECT_EQ(s()._DANGERSCANTEXT, c.dangers);
    EXPECT_EQ(s()._LOOTSCANTEXT, c.loot);
  }
}

TEST_F(Scanner, BoxOnlyWhenItMayShow) {
  put(Drone, 96, 64, {{"hull", 4}, {"energy", 3}});
  struct Case {
    const char* what;
    Attrs attrs;
    double x;
    bool box;
  } cases[] = {
      {"shown", {}, 106, true},
      {"mode off", {{"Scanner Mode", "off"}}, 106, false},
      {"not owned", {{"Scanner", false}}, 106, false},
      {"event open", {{"Event Type", "eject"}}, 106, false},
      {"no tool-tips", {{"NoToolTip", true}}, 106, false},
      {"nothing under the pointer", {}, 300, false},
  };
  for (const auto& c : cases) {
    for (const auto& [k, v] : Attrs{{"Scanner", true}, {"Scanner Mode", "on"}, {"NoToolTip", false}, {"Event Type", "null"}})
      Script::setGameAttribute(k, v);
    for (const auto& [k, v] : c.attrs) Script::setGameAttribute(k, v);
    frameAt(c.x, 74);
    EXPECT_EQ(boxes().size(), c.box ? 1u : 0u) << c.what;
  }
  // Near the left edge the box opens to the right of the pointer.
  put(Drone, 0, 64, {{"hull", 4}, {"energy", 3}});
  frameAt(6, 74);
  EXPECT_EQ(s()._BoxTextX, 6 + 22);
  EXPECT_EQ(s()._TextX, 6 + 26);
  // Paused: no scan at all.
  s()._ENEMIESCANTEXT = "kept";
  orlinth::Engine::paused = true;
  frameAt(106, 74);
  EXPECT_EQ(s()._ENEMIESCANTEXT, "kept");
}

}  // namespace
