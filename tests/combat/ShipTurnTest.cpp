// The ship's turn step: its tick of the live actors on screen, its two ends by energy, toxic damage, the energy
// watcher, the landing guard, the board clamp, the moves, the wait and the nebula overlay.
#include <cmath>
#include <string>
#include <vector>

#include "../support/ShipBoot.h"
#include "orlinth/behavior/ActorScript.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "runtime/Registry.h"
#include "scripts/combat/CombatIds.h"

using orlinth::ActorPtr;
using orlinth::Script;
namespace ids = scripts::ids;

namespace {

// Writes the per-step events its actor receives into one log.
class TickProbe : public orlinth::ActorScriptOf<TickProbe> {
public:
  static constexpr const char* CLASS_NAME = "test.combat.TickProbe";
  using Registered::Registered;
  static inline std::vector<std::string> log;
  std::string tag;
  void init() override {}
  void actionPass() { log.push_back(tag + ":ActionPass"); }
  void updateShip() { log.push_back(tag + ":UPDATE_SHIP"); }
};

RT_REGISTER {
  rt::ClassBuilder<TickProbe>(TickProbe::CLASS_NAME, orlinth::ActorScript::CLASS_NAME)
      .factory([](rt::Args a) { return std::make_shared<TickProbe>(rt::Conv<ActorPtr>::from(rt::detail::argAt(a, 1))); })
      .method("_customEvent_ActionPass", &TickProbe::actionPass)
      .method("_customEvent_UPDATE_SHIP", &TickProbe::updateShip);
}

ActorPtr probed(orlinth::Engine& e, const std::string& tag, double x, double y) {
  ActorPtr a = Script::createRecycledActorOnLayer(Script::getActorType(ids::BannerLabel), x, y, 1, "front");
  auto b = std::make_shared<orlinth::Behavior>(a->self(), &e, 1, "Probe", TickProbe::CLASS_NAME, true, false,
                                               orlinth::AttributeMap{}, "actor", false);
  a->addBehavior(b);
  b->initScript();
  std::static_pointer_cast<TickProbe>(b->script)->tag = tag;
  return a;
}

}  // namespace

TEST_F(ShipBoot, StepTicksLiveActorsOnScreenOnceEachInOrderAndRefusesASecondStep) {
  landShip();
  ActorPtr near = probed(*engine, "near", 100, 100);
  ActorPtr far = probed(*engine, "far", 3000, 100);
  ActorPtr parked = probed(*engine, "parked", 120, 100);
  Script::recycleActor(parked);
  steps(2);  // the on-screen flags are refreshed by the logic step
  TickProbe::log.clear();
  say("_customEvent_ship_is_updating");
  EXPECT_EQ(TickProbe::log, (std::vector<std::string>{"near:ActionPass", "near:UPDATE_SHIP"}));

  // A second step inside the 10 ms before the guard is up, and one while the step runs: neither ticks.
  say("_customEvent_ship_is_updating");
  steps(2);
  EXPECT_TRUE(attr("ship_is_updating").toBool());
  say("_customEvent_ship_is_updating");
  EXPECT_EQ(TickProbe::log.size(), 2u);
  EXPECT_EQ(ship()->getLayerID(), layerOf("front"));

  // The step with energy left ends after T + 0.1 s; then the next one ticks again.
  steps(45);
  EXPECT_FALSE(attr("ship_is_updating").toBool());
  say("_customEvent_ship_is_updating");
  EXPECT_EQ(TickProbe::log.size(), 4u);
}

TEST_F(ShipBoot, StepEndsByTheEnergyLeft) {
  struct Case {
    rt::Value energy, turns, hull;
    bool spent, lastAction;
  };
  const Case cases[] = {
      {0, 9, 3, true, false},          {-2, 9, 3, true, false},       {0.5, 9, 3, false, true},
      {1, 9, 3, false, true},          {1.5, 9, 3, false, false},     {rt::Value(), 9, 3, false, false},
      {1, 0, 3, false, false},         {1, 9, -1, false, false},      {"0", 9, 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("energy " + c.energy.toString() + " turns " + c.turns.toString() + " hull " + c.hull.toString());
    landShip({{"Ship Energy Cap", 4}});
    set("ship energy", c.energy);
    set("Turns Left", c.turns);
    set("ship hull", c.hull);
    const size_t notices = actorsOf(ids::NoticeLabel).size();
    const int phase = stuff()._IsUpdating;
    say("_customEvent_ship_is_updating");
    if (!c.spent) set("ship energy", c.energy);  // the watcher must not start a step of its own
    steps(2);
    EXPECT_TRUE(attr("ship_is_updating").toBool());
    EXPECT_FALSE(attr("DANGER").toBool());
    steps(43);  // 450 ms: past T + 0.1 s
    EXPECT_EQ(actorsOf(ids::NoticeLabel).size() - notices, c.lastAction ? 1u : 0u);
    EXPECT_EQ(attr("ship_is_updating").toBool(), c.spent) << "a step with energy left hands control back";
    steps(30);  // 750 ms: past 2T + 0.1 s
    EXPECT_FALSE(attr("ship_is_updating").toBool());
    if (c.spent) {
      EXPECT_EQ(num("ship energy"), 4) << "refilled to the cap";
      EXPECT_TRUE(stuff()._IsUpdating || phase) << "the enemy phase began";
    }
  }
}

TEST_F(ShipBoot, ToxicDamageCountsDownKillsAtTheThresholdAndStopsWhenDead) {
  landShip({{"ship hull", 2}});
  auto& p = props();
  p._DamageState->set("hazard", rt::Value(3));
  const auto step = [&] {
    say("_customEvent_ship_is_updating");
    steps(45);
  };
  step();
  EXPECT_EQ(num("ship hull"), 1);
  EXPECT_EQ(p._DamageState->get("hazard").toFloat(), 2);
  EXPECT_EQ(actorsOf(ids::HullNoticeLabel).size(), 1u) << "the toxic notice";
  step();
  EXPECT_EQ(num("ship hull"), 0);
  EXPECT_TRUE(ship()->drawsImage()) << "0 is above the threshold -1";
  step();
  EXPECT_EQ(num("ship hull"), -1);
  EXPECT_FALSE(ship()->drawsImage());
  EXPECT_EQ(ship()->getX(), -32);
  EXPECT_EQ(actorsOf(ids::BigExplosion).size(), 1u);

  // Dead: no more toxic damage, no second explosion, and the board clamp leaves the parked ship alone.
  p._DamageState->set("hazard", rt::Value(2));
  step();
  EXPECT_EQ(num("ship hull"), -1);
  EXPECT_FALSE(p._DamageState->has("hazard"));
  say("_customEvent_Explode");
  EXPECT_EQ(actorsOf(ids::BigExplosion).size(), 1u);
  EXPECT_EQ(ship()->getX(), -32);
  EXPECT_EQ(ship()->getY(), -32);

  // A fractional or non-number mark goes without damage.
  for (const rt::Value& v : {rt::Value(0.5), rt::Value("3")}) {
    landShip();
    props()._DamageState->set("hazard", v);
    step();
    EXPECT_EQ(num("ship hull"), 3);
    EXPECT_FALSE(props()._DamageState->has("hazard"));
  }
}

TEST_F(ShipBoot, StepClearsTheEmpMarkEndsTheDashAndReopensTheHitCounter) {
  landShip({{"Ship_Engines", 2}});
  auto& p = props();
  EXPECT_EQ(p._onlyhitonce, 3) << "the landing guard";
  p._DamageState->set("emp", rt::Value(1));
  set("Dash UP", true);
  set("Ship_Engines", 4);
  say("_customEvent_ship_is_updating");
  EXPECT_FALSE(p._DamageState->has("emp"));
  EXPECT_FALSE(attr("Dash UP").toBool());
  EXPECT_EQ(num("Ship_Engines"), 2);
  EXPECT_EQ(p._onlyhitonce, 3);
  steps(45);
  EXPECT_EQ(p._onlyhitonce, 0);
}

TEST_F(ShipBoot, LandingGuardAndLastHitAtTheStart) {
  struct Case {
    bool advanced;
    const char* ambience;
    rt::Value hull;
    double counter;
    bool lastHit;
    double hullAfter;
  };
  const Case cases[] = {{false, "normal", 3, 3, false, 3},  {true, "normal", 3, 0, false, 3},
                        {true, "nebula", 3, 3, false, 3},   {false, "normal", -2, 3, true, 0},
                        {false, "normal", 0, 3, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ambience) + (c.advanced ? " advanced" : "") + " hull " + c.hull.toString());
    landShip({{"Jump Point List 0", list({"normal", c.ambience, "normal"})}, {"Advanced Jump Landing", c.advanced},
              {"ship hull", c.hull}});
    EXPECT_EQ(props()._onlyhitonce, c.counter);
    EXPECT_EQ(props()._LastHit, c.lastHit);
    EXPECT_EQ(num("ship hull"), c.hullAfter);
    EXPECT_EQ(attr("KillerActorName").toString(), "null");
  }
}

TEST_F(ShipBoot, BoardClampByPlacement) {
  struct Case {
    const char* type;
    const char* mode;
    double x, y, wantX, wantY, actualY;
  };
  // Scene 0 is 544 x 320.
  const Case cases[] = {
      {"balista", "shield", -40, -40, 0, 0, 0},      {"balista", "shield", 600, 400, 512, 288, 288},
      {"dagger", "shield", -40, -40, -16, -16, 0},    {"dagger", "shield", 600, 400, 512, 272, 288},
      {"knight", "sword", 600, 400, 512, 272, 288},   {"knight", "shield", 600, 400, 512, 288, 288},
      {"knight", "spear", 600, 400, 600, 400, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.mode);
    landShip({{"ship_type", c.type}, {"knight mode", "shield"}});
    set("knight mode", c.mode);
    props()._ActualY = 0;
    ship()->setX(c.x);
    ship()->setY(c.y);
    steps(2);  // the mirror of a step is taken before its clamp
    EXPECT_EQ(ship()->getX(), c.wantX);
    EXPECT_EQ(ship()->getY(), c.wantY);
    EXPECT_EQ(props()._ActualY, c.actualY);
    EXPECT_EQ(num("ship_X"), c.wantX);
  }
}

TEST_F(ShipBoot, EnergyWatcherHandsTheTurnOver) {
  landShip();
  steps(50);
  set("ship energy", 0.5);
  steps(30);
  EXPECT_FALSE(attr("ship_is_updating").toBool()) << "0.5 is not spent";
  set("ship energy", 3);
  steps(15);  // the checks pending from the 0.5 find energy and go
  const int turns = attr("Turns Left").toInt();
  set("ship energy", 0);
  steps(10);
  EXPECT_FALSE(attr("ship_is_updating").toBool());
  steps(4);  // 110 ms after the energy ran out, then the step's 10 ms
  EXPECT_TRUE(attr("ship_is_updating").toBool());
  steps(150);  // the enemy phase and the turn pass follow
  EXPECT_EQ(attr("Turns Left").toInt(), turns - 1);
  EXPECT_EQ(num("ship energy"), 3);
}

TEST_F(ShipBoot, MovesWaitAndTheNebulaOverlay) {
  landShip({{"Jump Point List 0", list({"normal", "nebula", "normal"})}});
  auto& p = props();
  ASSERT_TRUE(p._ScreenBlacknessInstance) << "a nebula board darkens around the ship";
  EXPECT_NE(p._ScreenBlacknessInstance->parent(), nullptr) << "attached to the ship";
  const double x = ship()->getX(), y = ship()->getY();
  p._shipvelocity = 2;
  say("_customEvent_upRight");
  steps(40);
  EXPECT_EQ(ship()->getX(), x + 64);
  EXPECT_EQ(ship()->getY(), y - 64);

  // The wait settles the ship on whole pixels and refills the energy, unless a step runs.
  ship()->setX(100.4);
  set("ship energy", 1);
  say("_customEvent_wait");
  EXPECT_EQ(ship()->getX(false), 100);
  EXPECT_EQ(num("ship energy"), 3);
  set("ship energy", 1);
  set("ship_is_updating", true);
  say("_customEvent_wait");
  EXPECT_EQ(num("ship energy"), 1);

  set("Ambient_Type", "storm");
  auto before = p._ScreenBlacknessInstance;
  say("_customEvent_nebula_radar");
  EXPECT_EQ(p._ScreenBlacknessInstance, before);
}
