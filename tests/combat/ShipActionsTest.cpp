// The ship's accessories and status look, the danger sensor, the basic attack, the secondary weapons, the Kinetic
// EMP, the energy ball, and a few turns of play on the combat board.
#include <cmath>
#include <string>

#include "../support/ShipBoot.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/ship/ActorEvents_1040.h"
#include "scripts/ship/ActorEvents_219.h"

using orlinth::ActorPtr;
using orlinth::Script;
namespace ids = scripts::ids;

namespace {

// Actor type ids, counted through actorsOf to see what an action made.
constexpr int ShotFlash = 8, EmergencyCallStrike = 92, ShieldBubble = 191, OffensiveShieldBubble = 514;
constexpr int BalistaShot = 199, HammerShot = 201, StaffShot = 207, DaggerShot = 209, EnergyBall = 219;
constexpr int KnightSword = 1028, KnightShield = 1030, DangerSensor = 1040, BulletShot = 480, PlayerMine = 448;
constexpr int ShockWaveEmp = 468;

}  // namespace

// One ship goes through the whole test with no reset until near the end, so each accessory's flag
// and effects stay up for the cases after it. The checks after the loop read the sum of those
// effects.
TEST_F(ShipBoot, AccessoriesActivateOnceAndAreRefusedWhileUp) {
  landShip({{"jumped", true}, {"Scanner Mode", "off"}, {"Ship_Engines", 2}});
  // The event carries no name of its own: the accessory is chosen by the "Accessorie Type"
  // attribute, so it has to be set before the event is said.
  const auto activate = [&](const char* name) {
    set("Accessorie Type", name);
    say("_customEvent_Activate_Accessorie");
  };
  struct Case {
    const char* name;
    const char* state;
    int actorType;  // made on activation, -1 none
  };
  const Case cases[] = {{"Shield", "Shield UP", ShieldBubble},
                        {"Dash", "Dash UP", -1},
                        {"Piercing Dash", "Piercing Dash UP", -1},
                        {"Stealth System", "Stealth System UP", -1},
                        {"Teleport", "Teleport UP", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted before the first activation, so the check compares growth by one and not a total.
    const size_t made = c.actorType < 0 ? 0 : actorsOf(c.actorType).size();
    activate(c.name);
    EXPECT_TRUE(attr(c.state).toBool());
    activate(c.name);  // refused: nothing more is made or changed
    if (c.actorType >= 0) {
      EXPECT_EQ(actorsOf(c.actorType).size(), made + 1);
    }
  }
  // Starting from 2, one doubling gives 4; a repeat that was not refused would give 8.
  EXPECT_EQ(num("Ship_Engines"), 4) << "doubled once";
  EXPECT_EQ(ship()->getActorValue("damage").toFloat(), 5);
  EXPECT_EQ(ship()->getActorValue("BulletType").toString(), "pierce");
  EXPECT_EQ(ship()->getAnimation(), "jumping");
  // The second Stealth System was refused, but it ended the first 510 ms later.
  steps(52);
  // A step is 10 ms, so 52 of them make 520 ms, just past the 510.
  EXPECT_FALSE(attr("Stealth System UP").toBool());

  // Both shields share one flag.
  activate("Offensive Shield");
  // "Shield UP" is still raised from the table's first row, so this shield is refused and no
  // bubble appears.
  EXPECT_EQ(actorsOf(OffensiveShieldBubble).size(), 0u);

  // The scanner is a switch rather than a one-time flag: "off" turns to "on" and back, and a mode
  // that is neither is left as it stands.
  activate("Scanner");
  EXPECT_EQ(attr("Scanner Mode").toString(), "on");
  activate("Scanner");
  EXPECT_EQ(attr("Scanner Mode").toString(), "off");
  set("Scanner Mode", "broken");
  activate("Scanner");
  EXPECT_EQ(attr("Scanner Mode").toString(), "broken");

  activate("Emergency Call");
  activate("Emergency Call");
  ASSERT_EQ(actorsOf(EmergencyCallStrike).size(), 1u) << "once per combat";
  const ActorPtr strike = actorsOf(EmergencyCallStrike)[0];
  // A tile is 32 pixels, so these bounds keep the strike out of column 0 and row 0.
  EXPECT_GE(strike->getX(), 32);
  EXPECT_GE(strike->getY(), 32);

  // Not landed, or paused: nothing at all.
  say("_customEvent_Reset_Accessorie_Atributes");
  set("jumped", false);
  // The table left "Dash UP" raised, so without the reset above the check below could not tell a
  // refusal from an old flag.
  activate("Dash");
  EXPECT_FALSE(attr("Dash UP").toBool());
  set("jumped", true);
  // "jumped" is true again here, so only the pause can refuse this one. The paused flag is a
  // static of the engine, so it is lowered again straight after.
  engine->pause();
  activate("Dash");
  engine->unpause();
  EXPECT_FALSE(attr("Dash UP").toBool());
}

// The stance ends each animation name, so "sword" has to survive the whole chain: idle, jumping on
// activation, stealth after the delay, and idle again once the teleport is done.
TEST_F(ShipBoot, KnightLooksFollowTheStance) {
  landShip({{"ship_type", "knight"}, {"knight mode", "sword"}, {"jumped", true}});
  EXPECT_EQ(ship()->getAnimation(), "idleknight_sword");
  set("Accessorie Type", "Stealth System");
  say("_customEvent_Activate_Accessorie");
  EXPECT_EQ(ship()->getAnimation(), "jumpingknight_sword");
  // The stealth look does not come at once: the jumping one plays first, and 620 ms is enough for
  // it to give way.
  steps(62);
  EXPECT_EQ(ship()->getAnimation(), "stealthknight_sword");
  say("_customEvent_TeleportDONE");
  EXPECT_EQ(ship()->getAnimation(), "idleknight_sword");
}

// The sensor's sheet is fetched from the actor so its frame and its collision event can be called
// directly, one at a time, without waiting for the engine to run them.
TEST_F(ShipBoot, DangerSensorFollowsTheHoveredTileAndRaisesDanger) {
  landShip({{"ship_type", "dagger"}, {"Event Type", "null"}});
  ASSERT_EQ(actorsOf(DangerSensor).size(), 1u) << "made 10 ms after the ship";
  ActorPtr sensor = actorsOf(DangerSensor)[0];
  auto sheet = std::static_pointer_cast<scripts::ActorEvents_1040>(sensor->behaviors->find("ActorEvents_1040")->script);
  set("ActualTileX", 96);
  set("ActualTileY", 96);
  sheet->frame();
  EXPECT_EQ(sensor->getX(), 96);
  EXPECT_EQ(sensor->getY(), 80) << "a raised ship's ghost stands 16 above the tile";
  EXPECT_EQ(sensor->getAnimation(), "dagger");
  EXPECT_EQ(sensor->getLayerID(), layerOf("stars front"));

  set("Event Type", "eject");
  set("ActualTileX", 160);
  sheet->frame();
  EXPECT_EQ(sensor->getX(), 96) << "an open event holds the sensor";
  set("Event Type", "null");

  struct Case {
    int group, type;
    rt::Value damage;
    bool danger;
  };
  // Groups 7 and 8 are dangers whatever their damage. Group 5 needs a number: 1 counts, while 0,
  // null and the text "2" do not. In group 2 the three listed types count even with damage 0, and
  // group 10 does not count even with 5.
  const Case cases[] = {{7, -1, rt::Value(), true}, {8, -1, 0, true},     {5, -1, 1, true},   {5, -1, 0, false},
                        {5, -1, rt::Value(), false}, {5, -1, "2", false}, {2, 249, 0, true}, {2, 18, 0, true},
                        {2, 263, 0, true},          {10, -1, 5, false}};
  for (const Case& c : cases) {
    // Built directly instead of through the engine's create call, since isDanger needs only the
    // type, the group and the damage value.
    auto other = std::make_shared<orlinth::Actor>(92000, c.type, c.group);
    other->setActorValue("damage", c.damage);
    EXPECT_EQ(scripts::ActorEvents_1040::isDanger(*other), c.danger) << "group " << c.group << " type " << c.type;
  }
  set("DANGER", false);
  set("JUMPING OUT", true);
  // While the ship is jumping out a collision must not raise the flag; the same call raises it
  // once that is over.
  sheet->_customEvent_danger_collided();
  EXPECT_FALSE(attr("DANGER").toBool());
  set("JUMPING OUT", false);
  sheet->_customEvent_danger_collided();
  EXPECT_TRUE(attr("DANGER").toBool());
  say("_customEvent_ship_is_updating");
  steps(2);
  EXPECT_FALSE(attr("DANGER").toBool()) << "the turn step lowers it";
}

// Each row lands a new ship and compares counts before and after one attack. The shot type in a
// row with 0 shots names what must not appear.
TEST_F(ShipBoot, BasicAttackByShipTypeAndLevel) {
  struct Case {
    const char* type;
    const char* mode;
    rt::Value level;
    int flashes, shotType, shots;
    double shipDy;
  };
  // A level that gives no shot can still flash: balista at 0.5 flashes once but neither fires nor
  // recoils. Limits differ by ship, as hammer fires at 2 and not at 3, and staff fires at 0.5 but
  // not at the text "1".
  const Case cases[] = {
      {"balista", "shield", 0, 1, BalistaShot, 1, 32},  {"balista", "shield", 0.5, 1, BalistaShot, 0, 0},
      {"dagger", "shield", 2, 0, DaggerShot, 1, 0},     {"hammer", "shield", 3, 1, HammerShot, 0, 0},
      {"hammer", "shield", 2, 1, HammerShot, 1, -32},   {"staff", "shield", 0.5, 1, StaffShot, 1, 32},
      {"staff", "shield", "1", 1, StaffShot, 0, 0},     {"knight", "sword", -1, 0, KnightSword, 0, 0},
      {"sword", "shield", 1, 0, KnightSword, 1, 0},     {"knight", "shield", 1.5, 1, KnightShield, 0, 0},
      {"shield", "shield", 2, 1, KnightShield, 1, 0},   {"knight", "spear", 1, 0, KnightSword, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.mode + " level " + c.level.toString());
    landShip({{"ship_type", c.type}, {"jumped", true}, {"ach_hold_finger_bool", true}});
    set("knight mode", c.mode);
    set("ship_basic_attack", c.level);
    const size_t flashes = actorsOf(ShotFlash).size(), shots = actorsOf(c.shotType).size();
    ship()->setY(160);  // clear of the board's edges
    const double y = ship()->getY();
    say("_customEvent_basic_attack");
    // Checked on every row, so the flag must fall even when the level yields no shot.
    EXPECT_FALSE(attr("ach_hold_finger_bool").toBool());
    EXPECT_EQ(actorsOf(ShotFlash).size() - flashes, static_cast<size_t>(c.flashes));
    EXPECT_EQ(actorsOf(c.shotType).size() - shots, static_cast<size_t>(c.shots));
    steps(50);
    // The recoil needs time, hence the 500 ms before this. Y grows downwards: 32 is one tile down,
    // -32 one tile up.
    EXPECT_EQ(ship()->getY() - y, c.shipDy);
  }
  // The shield bash keeps the ship unharmed for 400 ms, whatever its level.
  landShip({{"ship_type", "shield"}, {"jumped", true}, {"ship_basic_attack", 7}});
  // Cleared first, so that the 3 below can only come from this attack.
  props()._onlyhitonce = 0;
  say("_customEvent_basic_attack");
  EXPECT_EQ(props()._onlyhitonce, 3);
  steps(42);
  EXPECT_EQ(props()._onlyhitonce, 0);

  // Not landed: nothing.
  landShip({{"jumped", false}, {"ach_hold_finger_bool", true}});
  set("jumped", false);
  say("_customEvent_basic_attack");
  // The attack lowers this flag when it runs, so finding it still up shows that the event stopped
  // before doing anything.
  EXPECT_TRUE(attr("ach_hold_finger_bool").toBool());
}

TEST_F(ShipBoot, SecondaryWeaponsAndTheKineticEmp) {
  struct Case {
    const char* type;
    const char* weapon;
    int shot;
    int flashes;
    double angle, originDy, shipDy;
  };
  // The recoil runs against the shot: a bullet at angle 0 pushes the ship 32 down, the rear one at
  // 180 pushes it 32 up. The dagger fires from 16 above its own position. The mine neither flashes
  // nor pushes, and "null" flashes but makes no shot.
  const Case cases[] = {
      {"balista", "Bullet HULL", BulletShot, 1, 0, 0, 32},
      {"balista", "Rear bullet HULL", BulletShot, 1, 180, 0, -32},
      {"dagger", "Bullet HULL", BulletShot, 1, 0, -16, 32},
      {"balista", "Alliance Mine HULL", PlayerMine, 0, 0, 0, 0},
      {"balista", "null", -1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.weapon);
    landShip({{"ship_type", c.type}, {"jumped", true}, {"Weapom Type", c.weapon}});
    ship()->setY(160);
    const double x = ship()->getX(), y = ship()->getY();
    const size_t flashes = actorsOf(ShotFlash).size();
    say("_customEvent_shoot");
    EXPECT_EQ(actorsOf(ShotFlash).size() - flashes, static_cast<size_t>(c.flashes));
    EXPECT_EQ(props()._CreateATKatY, y + c.originDy);
    if (c.shot >= 0) {
      ASSERT_EQ(actorsOf(c.shot).size(), 1u);
      const ActorPtr shot = actorsOf(c.shot)[0];
      EXPECT_EQ(shot->getX(), x);
      EXPECT_EQ(shot->getY(), y + c.originDy);
      EXPECT_NEAR(shot->getAngleInDegrees(), c.angle, 1e-9);
      EXPECT_EQ(shot->getActorValue("BulletType").toString(), "hull");
    }
    steps(50);
    EXPECT_EQ(ship()->getY() - y, c.shipDy);
  }

  // The Kinetic EMP: a shock wave from the attack origin, only with the upgrade.
  landShip({{"ship_type", "knight"}, {"knight mode", "shield"}});
  // No upgrade yet, so no wave may appear.
  say("_customEvent_KineticEMP");
  EXPECT_EQ(actorsOf(ShockWaveEmp).size(), 0u);
  set("Kinetic EMP", true);
  props()._CreateATKatX = 7;
  props()._CreateATKatY = 9;
  set("knight mode", "spear");
  say("_customEvent_KineticEMP");
  // "spear" matches no stance that would set an origin, so the wave must start from the 7 and 9
  // written by hand above.
  ASSERT_EQ(actorsOf(ShockWaveEmp).size(), 1u);
  EXPECT_EQ(actorsOf(ShockWaveEmp)[0]->getX(), 7) << "an unknown stance keeps the last origin";
}

TEST_F(ShipBoot, EnergyBallFliesFasterAtEachPlayerStep) {
  struct Flight {
    double degrees, dx, dy;
    bool moves;
  };
  // Only multiples of 45 fly, and a fraction counts as the next whole degree: 359.6 acts as 360
  // and 44.6 as 45, but 0.3 does not act as 0. A diagonal moves the full 64 on both axes.
  const Flight flights[] = {{0, 0, -64, true},   {359.6, 0, -64, true}, {0.3, 0, 0, false}, {44.6, 64, -64, true},
                            {90, 64, 0, true},   {225, -64, 64, true},  {315, -64, -64, true}, {100, 0, 0, false}};
  for (const Flight& f : flights) {
    double dx = 0, dy = 0;
    EXPECT_EQ(scripts::ActorEvents_219::flight(f.degrees, 64, dx, dy), f.moves) << f.degrees;
    if (f.moves) {
      EXPECT_EQ(dx, f.dx) << f.degrees;
      EXPECT_EQ(dy, f.dy) << f.degrees;
    }
  }

  struct Case {
    rt::Value level;
    double firstRise, velocityAfterStep;
  };
  // Level 1 gains more speed per step than level 0. Level 2 skips the first rise and is the only
  // one whose ball has no damage value.
  const Case cases[] = {{0, 64, 3}, {1, 64, 4}, {2, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + c.level.toString());
    landShip({{"ship_basic_attack", c.level}});
    // The board's own enemies step out of the ball's rows, wherever the seed put them.
    scripts::forLiveMembers(ids::EnemyShips, [](const ActorPtr& e) {
      // The ball flies at y 300 or, after its rise, 236. An enemy at 288, for instance, goes to
      // 128, out of its way.
      if (e->getY() > 160) e->setY(e->getY() - 160, false, true);
    });
    ActorPtr ball = Script::createRecycledActorOnLayer(Script::getActorType(EnergyBall), 32, 300, 1, "middle");
    ASSERT_TRUE(ball);
    ball->setAngle(90, false);  // turned after its first flight, which goes up
    steps(40);
    EXPECT_EQ(ball->getY(), 300 - c.firstRise);
    EXPECT_EQ(ball->getActorValue("damage").isNull(), c.level.toFloat() == 2);
    const double x = ball->getX();
    // Stands in for the player's step, sent to this ball alone. At 90 degrees it flies right, so
    // only x changes.
    ball->shout(rt::Name("_customEvent_UPDATE_SHIP"), {});
    steps(40);
    auto sheet = std::static_pointer_cast<scripts::ActorEvents_219>(ball->behaviors->find("ActorEvents_219")->script);
    EXPECT_EQ(sheet->_bulletvelocity, c.velocityAfterStep);
    // The distance is 32 pixels per unit of velocity: 3 gives 96, 4 gives 128.
    EXPECT_EQ(ball->getX(), x + 32 * c.velocityAfterStep);
  }
}

// Several turns on the board: a move by tile press, a basic attack, a secondary weapon and a wait, each ending
// the action through the ship's turn step, and the turn passing when the energy is spent.
TEST_F(ShipBoot, SeveralTurnsOfPlay) {
  // With a cap of 2, a turn ends after two actions of cost 1 or one of cost 2.
  landShip({{"Ship Energy Cap", 2}, {"ship energy", 2}, {"ship_basic_attack", 0}, {"Weapom Type", "Bullet HULL"},
            {"jumped", true}});
  steps(160);  // the tiles take presses after 1.5 s
  const int turns = attr("Turns Left").toInt();
  // The cost is taken by hand before the attack, so the turn step at the end already finds the
  // energy spent.
  const auto act = [&](const char* attack, double cost) {
    set("ship energy", num("ship energy") - cost);
    if (attack) say(attack);
    say("_customEvent_ship_is_updating");
  };
  // Matches exact pixel positions and gives null when no tile is there, which the caller asserts
  // against.
  const auto tileAt = [this](double x, double y) -> ActorPtr {
    for (const auto& t : actorsOf(ids::BoardTile))
      if (t->getX() == x && t->getY() == y) return t;
    return nullptr;
  };

  // Turn 1: a move of one tile, then a basic attack spends the energy.
  const double x = ship()->getX(), y = ship()->getY();
  ActorPtr tile = tileAt(x + 32, y);
  ASSERT_TRUE(tile);
  // The press goes straight to the tile's behaviour, with no pointer involved. The energy falls
  // from 2 to 1 at once, before the ship has moved.
  tile->say("gridinterface", rt::Name("_customEvent_PressTile"), {});
  EXPECT_EQ(num("ship energy"), 1);
  steps(45);
  EXPECT_EQ(ship()->getX(), x + 32);
  EXPECT_FALSE(attr("ship_is_updating").toBool()) << "energy left: the player acts again";
  act("_customEvent_basic_attack", 1);
  EXPECT_EQ(actorsOf(BalistaShot).size(), 1u);
  steps(150);
  EXPECT_EQ(attr("Turns Left").toInt(), turns - 1);
  // Back at the cap: the passing turn refilled what the move and the attack had spent.
  EXPECT_EQ(num("ship energy"), 2);

  // Turn 2: a secondary weapon, then the energy runs out through the watcher.
  act("_customEvent_shoot", 2);
  EXPECT_EQ(actorsOf(BulletShot).size(), 1u);
  steps(150);
  EXPECT_EQ(attr("Turns Left").toInt(), turns - 2);

  // Turn 3: the wait button's order: the step, the scene's enemy phase, then the wait's refill.
  say("_customEvent_ship_is_updating");
  // This order matters: the ship's step comes first, then the scene's phase, and the wait last, so
  // its refill is not spent by them.
  Script::shoutToScene("_customEvent_UPDATE_ALL");
  say("_customEvent_wait");
  EXPECT_EQ(num("ship energy"), 2);
  steps(150);
  EXPECT_EQ(attr("Turns Left").toInt(), turns - 3);
  EXPECT_FALSE(attr("ship_is_updating").toBool());
}
