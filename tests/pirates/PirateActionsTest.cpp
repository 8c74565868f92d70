// Pirate ships: the moves from a fixed position, the shot patterns with their points, angles and recoil, the muzzle
// table, the turret turns, the spawns and barriers.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "../support/PirateBoard.h"

using orlinth::ActorPtr;
using orlinth::Script;
namespace ids = scripts::ids;

namespace {

using Shot = std::tuple<int, int, int>;  // x, y, angle in whole degrees

// Turns actors into comparable triples. Positions are rounded to whole pixels and the angle goes
// from radians to degrees (180 / pi). Angles are not brought into 0 to 360, so -45 and 315 are
// different shots here. Sorting makes the order of creation irrelevant.
std::vector<Shot> shotsOf(const std::vector<ActorPtr>& made) {
  std::vector<Shot> out;
  for (const auto& a : made)
    out.emplace_back(static_cast<int>(std::lround(a->getX(false))), static_cast<int>(std::lround(a->getY(false))),
                     static_cast<int>(std::lround(a->getAngle() * 57.29577951308402)));
  std::sort(out.begin(), out.end());
  return out;
}
// Takes its list by value, so the tables can stay const and in reading order while both sides are
// compared in the same order.
std::vector<Shot> sorted(std::vector<Shot> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

TEST_F(PirateBoard, MovesReachTheirTilesFromAFixedPosition) {
  struct Case {
    const char* move;
    const char* start;
    double angle, velocity;
    int dx, dy;  // tiles
  };
  // Offsets are on screen, with y growing downwards. The plain moves follow the start state, not
  // the angle: moveF at angle 180 still goes down. For start "left", forward is (-1, 0) and left
  // is (0, -1), so moveBL gives (1, -1); an unknown start counts as "down". moveD follows the
  // angle: 0 is down, 10 and 45 go down-left, 46 goes left, 180 up and 270 right, while the
  // negative angles and 800 fall back to straight down. moveBackD takes the opposite tile: at 20
  // it gives (1, -1).
  const Case cases[] = {
      {"moveF", "down", 0, 1, 0, 1},     {"moveB", "down", 0, 1, 0, -1},   {"moveL", "down", 0, 1, -1, 0},
      {"moveR", "down", 0, 1, 1, 0},     {"moveFL", "down", 0, 1, -1, 1},  {"moveBR", "down", 0, 1, 1, -1},
      {"moveF", "up", 0, 1, 0, -1},      {"moveL", "up", 0, 1, 1, 0},      {"moveBL", "left", 0, 1, 1, -1},
      {"moveBR", "left", 0, 1, 1, 1},    {"moveF", "right", 0, 1, 1, 0},   {"moveF", "sideways", 0, 1, 0, 1},
      {"moveF", "down", 180, 1, 0, 1},   {"moveD", "down", 180, 1, 0, -1}, {"moveD", "down", 10, 1, -1, 1},
      {"moveD", "down", 45, 1, -1, 1},   {"moveD", "down", 46, 1, -1, 0},  {"moveD", "down", -0.5, 1, 0, 1},
      {"moveD", "down", -30, 1, 0, 1},   {"moveD", "down", 800, 1, 0, 1},  {"moveD", "down", 270, 1, 1, 0},
      {"moveBackD", "down", 0, 1, 0, -1}, {"moveBackD", "down", 20, 1, 1, -1}, {"moveR", "down", 0, 2, 2, 0},
      {"moveD", "down", 90, 2, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.move) + " " + c.start + " " + std::to_string(c.angle));
    ActorPtr a = place(k32, 160, 128);
    Pirate& p = pirate(a);
    a->setAngle(c.angle, false);
    // The default velocity stays 1 while two rows move at 2. That tells the two kinds of move
    // apart afterwards: moveR leaves 2 behind, moveD goes back to 1.
    p._RotationStartState = c.start, p._velocity = c.velocity, p._velocitydefaut = 1;
    ASSERT_TRUE(p.runAction(c.move));
    steps(8);
    EXPECT_EQ(a->getX(), 160 + 32 * c.dx);
    EXPECT_EQ(a->getY(), 128 + 32 * c.dy);
    // A capital D occurs in this table in moveD and moveBackD alone, the two moves that go by the
    // angle.
    const bool angleMove = std::string(c.move).find("D") != std::string::npos;
    EXPECT_EQ(p._velocity, angleMove ? 1 : c.velocity) << "angle moves restore the velocity";
    // The next case starts on the same tile, so this ship has to be gone first.
    Script::recycleActor(a);
  }
}

TEST_F(PirateBoard, RandomMovesDrawFromTheirOwnRows) {
  struct Case {
    const char* move;
    int n;
    std::set<std::pair<int, int>> tiles;
  };
  // Each set holds as many tiles as there are draws: the nine-tile block without its centre for
  // random_move, the row below for random_moveF and the column to the left for random_moveL.
  const Case cases[] = {
      {"random_move", 8, {{0, 1}, {-1, 1}, {1, 1}, {0, -1}, {-1, -1}, {1, -1}, {-1, 0}, {1, 0}}},
      {"random_moveF", 3, {{0, 1}, {1, 1}, {-1, 1}}},
      {"random_moveL", 3, {{-1, -1}, {-1, 1}, {-1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    std::set<std::pair<int, int>> seen;
    std::set<double> draws;
    // A new ship for each draw, so that each offset is measured from the same start tile.
    for (int i = 0; i < 30; ++i) {
      ActorPtr a = place(k32, 160, 128);
      Pirate& p = pirate(a);
      p.runAction(c.move);
      steps(8);
      seen.insert({(static_cast<int>(a->getX()) - 160) / 32, (static_cast<int>(a->getY()) - 128) / 32});
      draws.insert(p._RandomMove);
      Script::recycleActor(a);
    }
    // Equality, not inclusion: a tile that never came up in thirty runs fails just as a tile
    // outside the row does.
    EXPECT_EQ(seen, c.tiles);
    // The drawn numbers are counted apart from the tiles, which shows that each tile has its own
    // draw and no draw leads nowhere.
    EXPECT_EQ(draws.size(), static_cast<size_t>(c.n));
  }
}

TEST_F(PirateBoard, ShotPatternsPlaceAndTurnTheirShots) {
  struct Case {
    const char* pattern;
    int type;      // ship type (size)
    double angle;  // ship angle
    int shotType;
    std::vector<Shot> shots;
    int recoilDy;  // tiles the ship steps back (against angle 0: up)
  };
  const int x = 96, y = 64;
  // Eight shots from one point, 45 degrees apart and starting at 0. The shoot_sm row uses this
  // ring with a ship at angle 90, so the ring does not turn with the ship.
  const std::vector<Shot> ring32 = {{x, y, 0}, {x, y, 45}, {x, y, 90}, {x, y, 135}, {x, y, 180}, {x, y, 225}, {x, y, 270}, {x, y, 315}};
  std::vector<Shot> ring64;
  // On a ship of two tiles by two the ring starts half a tile in on both axes.
  for (auto [sx, sy, a] : ring32) ring64.emplace_back(sx + 16, sy + 16, a);
  // The fans spread 45 degrees to each side of the ship's own angle: at angle 10 the shots leave
  // at -35, 10 and 55. Recoil depends on pattern and size together: shoot_b pushes the k32 and k64
  // ships back one tile and leaves the k96x64 ship in place, and shoot_s moves nothing.
  const Case cases[] = {
      {"shoot_s", k32, 0, ids::PirateShotA, {{x, y, 0}}, 0},
      {"shoot_b", k32, 0, ids::PirateShotB, {{x, y, 0}}, -1},
      {"shoot_b", k64, 0, ids::PirateShotB, {{x + 16, y, 0}}, -1},
      {"shoot_b", k96x64, 0, ids::PirateShotB, {{x + 24, y + 24, 0}}, 0},
      {"shoot_m", k32, 0, ids::PirateShotC, {{x, y, 0}}, 0},
      {"shoot_m", k96x64, 0, ids::PirateShotC, {{x + 24, y + 16, 0}}, 0},
      {"shoot_sd", k32, 10, ids::PirateShotA, {{x, y, -35}, {x, y, 10}, {x, y, 55}}, -1},
      {"shoot_sd", k32x64, 0, ids::PirateShotA, {{x, y, -45}, {x, y, 0}, {x, y, 45}}, 0},
      {"shoot_md", k64, 0, ids::PirateShotC, {{x + 16, y, -45}, {x + 16, y, 0}, {x + 16, y, 45}}, 0},
      {"shoot_bd", k96, 0, ids::PirateShotB, {{x + 64, y + 48, -45}, {x + 64, y + 48, 0}, {x + 64, y + 48, 45}}, 0},
      {"shoot_sm", k32, 90, ids::PirateShotA, ring32, 0},
      {"shoot_bm", k64, 0, ids::PirateShotB, ring64, 0},
      {"shoot_mm", k96, 0, ids::PirateShotC, {{x + 24, y + 24, 0}, {x + 24, y + 24, 45}, {x + 24, y + 24, 90}, {x + 24, y + 24, 135},
                                             {x + 24, y + 24, 180}, {x + 24, y + 24, 225}, {x + 24, y + 24, 270}, {x + 24, y + 24, 315}}, 0},
      {"shoot_b_Dual", k96x64, 0, ids::PirateShotB, {{x, y + 64, 0}, {x + 64, y + 64, 0}}, 0},
      {"shoot_b_Dual", k32, 0, ids::PirateShotB, {{x, y, 0}, {x + 16, y, 0}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on type " + std::to_string(c.type));
    ActorPtr a = place(c.type, x, y);
    a->setAngle(c.angle, false);
    Pirate& p = pirate(a);
    p._velocity = 1, p._velocitydefaut = 1;
    const auto before = snapshot();
    ASSERT_TRUE(p.runAction(c.pattern));
    // Compared before any step runs, so the shots are still at the points where they were made.
    EXPECT_EQ(shotsOf(created(before, c.shotType)), sorted(c.shots));
    // Removed before the steps below, so that no shot flies on while the recoil is measured.
    for (const auto& s : created(before, c.shotType)) Script::recycleActor(s);
    steps(8);
    // The expected recoil is given for angle 0. The fan fired at angle 10 does recoil, but its row
    // is left out here because the step back follows the ship's heading; rows without recoil are
    // checked at whatever angle they have.
    if (c.angle == 0 || c.recoilDy == 0) {
      EXPECT_EQ(a->getY(), y + 32 * c.recoilDy) << "recoil";
    }
    Script::recycleActor(a);
  }
}

TEST_F(PirateBoard, SidePairDrawsEachRowOnItsOwn) {
  // Shots from all rounds go into one set. The ship stands at (96, 64), so x is one tile to either
  // side, with angle 270 on the right and 90 on the left, and y is 64 or half a tile lower. Both
  // rows must turn up on both sides.
  std::set<Shot> seen;
  for (int i = 0; i < 30; ++i) {
    ActorPtr a = place(k32, 96, 64);
    const auto before = snapshot();
    pirate(a).runAction("shoot_ds");
    const auto made = shotsOf(created(before, ids::PirateShotA));
    ASSERT_EQ(made.size(), 2u);
    for (const Shot& s : made) seen.insert(s);
    for (const auto& s : created(before, ids::PirateShotA)) Script::recycleActor(s);
    Script::recycleActor(a);
  }
  EXPECT_EQ(seen, (std::set<Shot>{{128, 64, 270}, {128, 80, 270}, {64, 64, 90}, {64, 80, 90}}));
}

TEST_F(PirateBoard, MuzzleTableByHeadingAndSize) {
  struct Case {
    int type;
    bool boss;
    double rotation;
    double wantX, wantY;  // -1: unchanged
  };
  // The muzzle is an offset from the ship's corner (160, 64): heading 135 gives the corner itself,
  // 90 gives (+16, +16), 300 gives (+32, +32). The rows at 20, 21, 335 and 336 pin the edges of
  // the bands. The bands run between whole degrees, so 45.5 and 359.5 fall between two of them and
  // change nothing, as do negative headings and those above 360. A k32 ship has no muzzle point of
  // its own unless it is a boss.
  const Case cases[] = {
      {k64, false, 90, 176, 80},  {k64, false, 135, 160, 64}, {k64, false, 300, 192, 96}, {k64, false, 20, 176, 64},
      {k64, false, 21, 176, 96},  {k64, false, 335, 192, 96}, {k64, false, 336, 176, 64}, {k64, false, 0, 176, 64},
      {k64, false, 360, 176, 64}, {k64, false, 45.5, -1, -1}, {k64, false, -45, -1, -1},  {k64, false, 400, -1, -1},
      {k64, false, 359.5, -1, -1}, {k32, false, 90, -1, -1},  {k96x64, false, 90, -1, -1}, {k32x64, false, 90, 176, 80},
      {k32, true, 225, 192, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.rotation));
    ActorPtr a = place(c.type, 160, 64);
    Pirate& p = pirate(a);
    // Both fields start at -1, a value that no band gives, so a call that leaves them alone can be
    // told from one that writes them.
    p._IsBOSS = c.boss, p._TurretScanRotation = c.rotation, p._BulletXPosition = -1, p._BulletYPosition = -1;
    p._customEvent_Bullet_Position();
    EXPECT_EQ(p._BulletXPosition, c.wantX);
    EXPECT_EQ(p._BulletYPosition, c.wantY);
    Script::recycleActor(a);
  }
}

TEST_F(PirateBoard, TurretTurnsAimAndStep) {
  // The scan takes its rotation from where the player is: below is 0, left 90, above 180, right
  // 270. "rotate" adds 45 to the present angle. From 315 it reaches 360 and stays there rather
  // than becoming 0, and the next turn from 360 gives 45, not 405.
  struct Case {
    const char* action;
    double shipX, shipY;  // the player's ship, for the scan
    double startAngle;
    double wantRotation, wantAngle;
  };
  // The turret's centre is (176, 80).
  const Case cases[] = {
      {"Turret_Scan", 160, 192, 0, 0, 0},     {"Turret_Scan", 32, 64, 0, 90, 90},   {"Turret_Scan", 160, -64, 0, 180, 180},
      {"Turret_Scan", 320, 64, 0, 270, 270},  {"rotate", 0, 0, 0, 45, 45},          {"rotate", 0, 0, 315, 360, 360},
      {"rotate", 0, 0, 360, 45, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.startAngle));
    // The ship publishes its own corner every step: put the ship there.
    scripts::forLiveMembers(ids::PlayerGroup, [&](const ActorPtr& s) { s->setLocation(c.shipX, c.shipY); });
    Script::setGameAttribute("ship_X", c.shipX);
    Script::setGameAttribute("ship_Y", c.shipY);
    ActorPtr a = place(k32, 160, 64, c.startAngle);
    // Written again after the placing, so that the scan reads the point of this case and not one
    // published in between.
    Script::setGameAttribute("ship_X", c.shipX);
    Script::setGameAttribute("ship_Y", c.shipY);
    Pirate& p = pirate(a);
    p.runAction(c.action);
    // The target rotation is set within the call, so it is checked before any step. The actor's
    // own angle follows over the next steps and is checked after them.
    EXPECT_EQ(p._TurretScanRotation, c.wantRotation);
    steps(8);
    EXPECT_NEAR(degrees(a), c.wantAngle, 1e-6);
    Script::recycleActor(a);
  }
}

TEST_F(PirateBoard, SpawnsBarriersAndThePortalGate) {
  // spawnF leaves its actor where the ship stood and steps the ship down, whatever its facing.
  ActorPtr a = place(k32, 64, 96);
  // With this start state moveF would go up, as the move table shows, so the step down at the end
  // cannot come from the facing.
  pirate(a)._RotationStartState = "up";
  auto before = snapshot();
  pirate(a).runAction("spawnF");
  steps(8);
  auto mines = created(before, ids::SpaceMine);
  ASSERT_EQ(mines.size(), 1u);
  EXPECT_EQ(mines[0]->getX(), 64);
  EXPECT_EQ(mines[0]->getY(), 96);
  EXPECT_EQ(a->getY(), 128);
  // spawnC: corner of a one- or two-tile ship, one tile in on a large one.
  const std::tuple<int, int, int, std::string> centre[] = {{k32x64, 64, 96, "back"}, {k96, 96, 128, "middle"}};
  // The size also decides the layer: the k32x64 ship leaves its mine on "back", the k96 ship on
  // "middle".
  for (const auto& [type, wx, wy, layer] : centre) {
    ActorPtr s = place(type, 64, 96);
    before = snapshot();
    // spawnC makes an actor of the type held in this field, the same one that the last acts use.
    pirate(s)._BeforeDieSpawnActor = Script::getActorType(ids::SpaceMine);
    pirate(s).runAction("spawnC");
    auto made = created(before, ids::SpaceMine);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getX(), wx);
    EXPECT_EQ(made[0]->getY(), wy);
    EXPECT_EQ(made[0]->getLayerID(), layerOf(layer));
    Script::recycleActor(s);
  }
  // LaserBarrierHV: both barrier types at the corner, each told its kind, and they copy the spawner's life.
  ActorPtr b = place(ids::BarrierShipHV, 160, 160);
  before = snapshot();
  pirate(b).runAction("LaserBarrierHV");
  steps(2);
  auto h = created(before, ids::LaserBarrierBeamH), v = created(before, ids::LaserBarrierBeamV);
  ASSERT_EQ(h.size(), 1u);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(h[0]->getValue("LaserBarrier", "_BarrierType").toString(), "LaserBarrierHV");
  EXPECT_EQ(h[0]->getX(), 160);
  // Compared with the spawner's own field and not with a number, so the check holds whatever life
  // the ship type starts with.
  EXPECT_EQ(h[0]->getValue("LaserBarrier", "_Life").toFloat(), pirate(b)._Life);
  // The barrier goes down with its spawner.
  Script::recycleActor(b);
  // The event is sent by hand after the spawner is gone: the beam finds that out in its own
  // update.
  h[0]->shout(rt::Name("_customEvent_UPDATE"), {});
  EXPECT_FALSE(h[0]->isAlive());
  // The portal gate brings two ships of a lane slot, or nothing from an empty slot.
  stuff()._EnemiesB = stuff()._EnemiesB2 = stuff()._EnemiesC = stuff()._EnemiesC2 = stuff()._EnemiesD = stuff()._EnemiesD2 =
      Script::getActorType(k32);
  // All six slots hold the same type, so the gate brings k32 ships whichever slot it picks.
  ActorPtr g = place(k64, 64, 32);
  before = snapshot();
  pirate(g).runAction("PortalGate");
  auto lane = created(before, k32);
  ASSERT_EQ(lane.size(), 2u);
  std::set<std::pair<double, double>> at;
  for (const auto& s : lane) at.insert({s->getX(), s->getY()});
  // The pair stands side by side, the first on the gate's corner and the second one tile to the
  // right. A set is used because the order of creation does not matter.
  EXPECT_EQ(at, (std::set<std::pair<double, double>>{{64, 32}, {96, 32}}));
  stuff()._EnemiesB = stuff()._EnemiesB2 = stuff()._EnemiesC = stuff()._EnemiesC2 = stuff()._EnemiesD = stuff()._EnemiesD2 = nullptr;
  before = snapshot();
  pirate(g).runAction("PortalGate");
  EXPECT_TRUE(created(before, k32).empty());
  // The run before this one did bring ships, so the field must be null again and not keep an actor
  // from that run.
  EXPECT_FALSE(pirate(g)._PortalGateActor);
}
