// "Scene Stuff", its roster: the board's difficulty table (which pirates a board of each level and ambience
// fields), the enemy waves and the lanes they take.
#include <cmath>
#include <functional>

#include "orlinth/behavior/Script.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_67_67_SceneStuff;
// ---- the board's roster ----

void Self::_customEvent_Board_Dificulty() {
  using V = rt::Value;
  const auto T = [](int id) { return V(Script::getActorType(id)); };
  const auto F = [](const V& a, const V& b) { return _customBlock_Coin_Flip(a, b); };
  const auto C4 = [this, &T](int a, int b, int c, int d) { return choose1in4(T(a), T(b), T(c), T(d)); };
  const auto S = [this](double n, const V& a, const V& b) { return subDificulty(n, a, b); };
  const auto roll = [this](const V& drawn) {
    put(_RandomWeapomType, "_RandomWeapomType", ga::finite(Script::asNumber(drawn)));
    return static_cast<int>(_RandomWeapomType);
  };
  const auto rand13 = [] { return V(Script::randomInt(1, 3)); };
  const auto type = [this](ActorTypePtr& field, const char* name, const V& v) {
    put(field, name, v.as<orlinth::ActorType>());
  };
  const auto shield = [this](bool& field, const char* name, const V& v) { put(field, name, Script::asBoolean(v)); };
  const auto counts = [this](const V& a, const V& b, const V& c, const V& d) {
    put(_RandomEnemiesA, "_RandomEnemiesA", ga::finite(Script::asNumber(a)));
    put(_RandomEnemiesB, "_RandomEnemiesB", ga::finite(Script::asNumber(b)));
    put(_RandomEnemiesC, "_RandomEnemiesC", ga::finite(Script::asNumber(c)));
    put(_RandomEnemiesD, "_RandomEnemiesD", ga::finite(Script::asNumber(d)));
  };
  // Picks the cell of the roll's column; a roll outside 1 to 3 writes nothing.
  const auto byRoll = [&type](int r, ActorTypePtr& field, const char* name, const std::function<V()>& one,
                              const std::function<V()>& two, const std::function<V()>& three) {
    if (r == 1) type(field, name, one());
    else if (r == 2) type(field, name, two());
    else if (r == 3) type(field, name, three());
  };
  const V no(false), yes(true);
  const int drone = ids::PirateDrone, mine = ids::SpaceMine, dangerB = ids::BoardDangerB, dangerC = ids::BoardDangerC;
  const int barrierH = ids::BarrierShipH, barrierV = ids::BarrierShipV, barrierHV = ids::BarrierShipHV;

  const rt::Value stage = ga::get("BossAmbient");
  const std::string stageText = stage.isText() ? stage.text() : std::string("\x01");
  if (stageText == "null") {
    const double L = _Leveldificulty;
    if (L == 1) {
      type(_EnemiesB, "_EnemiesB", T(drone));
      type(_EnemiesB2, "_EnemiesB2", T(drone));
      shield(_EnemieBShield, "_EnemieBShield", yes);
      type(_EnemiesC, "_EnemiesC", T(drone));
      type(_EnemiesC2, "_EnemiesC2", T(drone));
      shield(_EnemieCShield, "_EnemieCShield", no);
      counts(0, 4, 0, 4);
    } else if (L == 2) {
      type(_EnemiesA, "_EnemiesA", T(65));
      type(_EnemiesA2, "_EnemiesA2", T(65));
      shield(_EnemieAShield, "_EnemieAShield", F(no, yes));
      type(_EnemiesB, "_EnemiesB", F(T(330), T(dangerB)));
      type(_EnemiesB2, "_EnemiesB2", F(T(drone), T(mine)));
      shield(_EnemieBShield, "_EnemieBShield", F(no, yes));
      type(_EnemiesC, "_EnemiesC", F(T(330), T(drone)));
      type(_EnemiesC2, "_EnemiesC2", T(drone));
      shield(_EnemieCShield, "_EnemieCShield", no);
      const V a = S(2, 2, 3), b = S(2, 3, 4), c = S(1, 3, 4);
      counts(a, b, c, 0);
    } else if (L == 3) {
      type(_EnemiesA, "_EnemiesA", F(T(334), T(14)));
      type(_EnemiesA2, "_EnemiesA2", F(T(mine), T(dangerB)));
      shield(_EnemieAShield, "_EnemieAShield", no);
      type(_EnemiesB, "_EnemiesB", F(T(344), T(65)));
      type(_EnemiesB2, "_EnemiesB2", F(T(mine), T(344)));
      shield(_EnemieBShield, "_EnemieBShield", yes);
      type(_EnemiesC, "_EnemiesC", F(T(332), T(330)));
      type(_EnemiesC2, "_EnemiesC2", F(T(mine), T(330)));
      shield(_EnemieCShield, "_EnemieCShield", F(no, yes));
      type(_EnemiesD, "_EnemiesD", T(drone));
      type(_EnemiesD2, "_EnemiesD2", T(drone));
      shield(_EnemieDShield, "_EnemieDShield", F(no, yes));
      const V a = S(2, 1, S(3, 2, 3)), b = S(1, 3, 4), c = S(2, 2, 3), d = S(2, 3, 4);
      counts(a, b, c, d);
    } else if (L == 4) {
      type(_EnemiesA, "_EnemiesA", F(T(14), T(334)));
      type(_EnemiesA2, "_EnemiesA2", F(T(67), T(348)));
      shield(_EnemieAShield, "_EnemieAShield", no);
      type(_EnemiesB, "_EnemiesB", F(T(63), T(356)));
      type(_EnemiesB2, "_EnemiesB2", F(T(346), T(225)));
      shield(_EnemieBShield, "_EnemieBShield", yes);
      type(_EnemiesC, "_EnemiesC", F(T(65), T(344)));
      type(_EnemiesC2, "_EnemiesC2", F(T(mine), T(dangerB)));
      shield(_EnemieCShield, "_EnemieCShield", F(no, yes));
      type(_EnemiesD, "_EnemiesD", F(T(drone), T(dangerB)));
      type(_EnemiesD2, "_EnemiesD2", F(T(330), T(332)));
      shield(_EnemieDShield, "_EnemieDShield", yes);
      counts(3, S(1, 2, 3), 0, 4);
    } else if (L == 5) {
      type(_EnemiesA, "_EnemiesA", F(T(340), T(67)));
      type(_EnemiesA2, "_EnemiesA2", F(T(304), T(348)));
      shield(_EnemieAShield, "_EnemieAShield", F(no, yes));
      type(_EnemiesB, "_EnemiesB", F(T(356), T(358)));
      type(_EnemiesB2, "_EnemiesB2", F(T(318), T(225)));
      shield(_EnemieBShield, "_EnemieBShield", yes);
      type(_EnemiesC, "_EnemiesC", F(T(346), T(mine)));
      type(_EnemiesC2, "_EnemiesC2", F(T(344), T(dangerB)));
      shield(_EnemieCShield, "_EnemieCShield", yes);
      type(_EnemiesD, "_EnemiesD", F(T(dangerB), T(330)));
      type(_EnemiesD2, "_EnemiesD2", F(T(332), T(mine)));
      shield(_EnemieDShield, "_EnemieDShield", F(no, yes));
      const V a = S(3, 2, 3), b = S(2, 3, 4), c = F(2, 3);
      counts(a, b, c, 4);
    } else if (L == 6) {
      int r = roll(S(2, F(1, 2), rand13()));
      byRoll(r, _EnemiesA, "_EnemiesA", [&] { return S(2, T(20), F(T(20), T(308))); },
             [&] { return S(2, T(352), F(T(352), T(368))); }, [&] { return S(2, T(354), F(T(354), T(368))); });
      byRoll(r, _EnemiesA2, "_EnemiesA2", [&] { return F(T(304), T(223)); }, [&] { return F(T(342), T(316)); },
             [&] { return F(T(340), T(314)); });
      shield(_EnemieAShield, "_EnemieAShield", F(no, yes));
      r = roll(rand13());
      byRoll(r, _EnemiesB, "_EnemiesB", [&] { return S(7, F(T(306), T(225)), F(T(306), T(298))); },
             [&] { return S(5, F(T(338), T(318)), F(T(338), T(322))); }, [&] { return S(4, T(322), F(T(298), T(322))); });
      r = roll(rand13());
      byRoll(r, _EnemiesB2, "_EnemiesB2", [&] { return S(3, T(225), F(T(225), T(290))); },
             [&] { return S(2, T(318), F(T(318), T(360))); }, [&] { return S(4, T(320), F(T(320), T(362))); });
      shield(_EnemieBShield, "_EnemieBShield", yes);
      r = roll(rand13());
      byRoll(r, _EnemiesC, "_EnemiesC", [&] { return T(barrierH); }, [&] { return T(380); }, [&] { return T(barrierHV); });
      r = roll(rand13());
      byRoll(r, _EnemiesC2, "_EnemiesC2", [&] { return T(382); }, [&] { return T(barrierV); }, [&] { return T(384); });
      shield(_EnemieCShield, "_EnemieCShield", no);
      r = roll(rand13());
      byRoll(r, _EnemiesD, "_EnemiesD", [&] { return T(mine); }, [&] { return T(dangerB); }, [&] { return T(dangerC); });
      r = roll(rand13());
      byRoll(r, _EnemiesD2, "_EnemiesD2", [&] { return T(65); }, [&] { return T(344); }, [&] { return T(346); });
      shield(_EnemieDShield, "_EnemieDShield", yes);
      const V a = S(2, 1, 2), b = S(4, 2, F(3, 4)), c = S(2, 1, 2), d = S(2, 3, 4);
      counts(a, b, c, d);
    } else if (L == 7) {
      int r = roll(S(3, F(1, 2), rand13()));
      byRoll(r, _EnemiesA, "_EnemiesA", [&] { return S(2, T(292), F(T(292), T(308))); },
             [&] { return S(2, T(364), F(T(364), T(368))); }, [&] { return S(3, T(366), F(T(366), T(354))); });
      byRoll(r, _EnemiesA2, "_EnemiesA2", [&] { return F(T(302), T(20)); }, [&] { return F(T(328), T(354)); },
             [&] { return F(T(326), T(352)); });
      shield(_EnemieAShield, "_EnemieAShield", F(no, yes));
      r = roll(rand13());
      byRoll(r, _EnemiesB, "_EnemiesB", [&] { return F(T(306), T(298)); }, [&] { return F(T(338), T(322)); },
             [&] { return F(T(358), T(324)); });
      byRoll(r, _EnemiesB2, "_EnemiesB2", [&] { return F(T(225), T(290)); }, [&] { return F(T(320), T(362)); },
             [&] { return F(T(318), T(360)); });
      shield(_EnemieBShield, "_EnemieBShield", yes);
      r = roll(rand13());
      byRoll(r, _EnemiesC, "_EnemiesC", [&] { return F(T(barrierH), T(223)); }, [&] { return F(T(380), T(314)); },
             [&] { return T(barrierHV); });
      r = roll(rand13());
      byRoll(r, _EnemiesC2, "_EnemiesC2", [&] { return T(382); }, [&] { return F(T(barrierV), T(316)); },
             [&] { return F(T(384), T(314)); });
      shield(_EnemieCShield, "_EnemieCShield", F(no, yes));
      r = roll(rand13());
      byRoll(r, _EnemiesD, "_EnemiesD", [&] { return F(T(63), T(mine)); }, [&] { return F(T(356), T(dangerB)); },
             [&] { return F(T(358), T(dangerC)); });
      byRoll(r, _EnemiesD2, "_EnemiesD2", [&] { return S(2, T(65), F(T(65), T(304))); },
             [&] { return S(2, T(346), F(T(346), T(342))); }, [&] { return S(2, T(344), F(T(344), T(340))); });
      shield(_EnemieDShield, "_EnemieDShield", yes);
      const V a = S(2, 2, 3), b = S(2, 2, 3), c = S(3, 1, 2), d = S(2, 3, 4);
      counts(a, b, c, d);
    } else if (L >= 8) {
      int r = roll(S(2, 1, rand13()));
      byRoll(r, _EnemiesA, "_EnemiesA", [&] { return C4(292, 308, 302, 67); }, [&] { return C4(364, 368, 326, 348); },
             [&] { return C4(366, 308, 328, 350); });
      byRoll(r, _EnemiesA2, "_EnemiesA2", [&] { return C4(20, 223, 14, 302); }, [&] { return C4(354, 316, 336, 227); },
             [&] { return C4(352, 314, 334, 326); });
      shield(_EnemieAShield, "_EnemieAShield", yes);
      r = roll(rand13());
      byRoll(r, _EnemiesB, "_EnemiesB", [&] { return C4(290, 306, 298, 225); }, [&] { return C4(360, 338, 322, 318); },
             [&] { return C4(362, 306, 324, 320); });
      byRoll(r, _EnemiesB2, "_EnemiesB2", [&] { return C4(225, 304, 322, 338); }, [&] { return C4(320, 342, 324, 306); },
             [&] { return C4(318, 340, 322, 338); });
      shield(_EnemieBShield, "_EnemieBShield", yes);
      r = roll(rand13());
      byRoll(r, _EnemiesC, "_EnemiesC", [&] { return F(T(barrierH), T(mine)); }, [&] { return F(T(380), T(dangerB)); },
             [&] { return T(barrierHV); });
      byRoll(r, _EnemiesC2, "_EnemiesC2", [&] { return T(382); }, [&] { return F(T(barrierV), T(dangerC)); },
             [&] { return F(T(384), T(dangerC)); });
      shield(_EnemieCShield, "_EnemieCShield", yes);
      type(_EnemiesD, "_EnemiesD", C4(336, 358, 346, dangerC));
      type(_EnemiesD2, "_EnemiesD2", C4(334, 356, 344, dangerB));
      shield(_EnemieDShield, "_EnemieDShield", yes);
      const V a = F(3, 4), b = F(3, 4);
      counts(a, b, 3, 4);
    }
  } else if (stageText == "boss") {
    int r = roll(rand13());
    byRoll(r, _EnemiesB, "_EnemiesB", [&] { return C4(292, 308, 302, 67); }, [&] { return C4(364, 368, 326, 348); },
           [&] { return C4(366, 308, 328, 350); });
    byRoll(r, _EnemiesB2, "_EnemiesB2", [&] { return C4(20, 223, 14, barrierH); },
           [&] { return C4(354, 316, 336, barrierH); }, [&] { return C4(352, 314, 334, barrierH); });
    shield(_EnemieBShield, "_EnemieBShield", yes);
    r = roll(rand13());
    byRoll(r, _EnemiesC, "_EnemiesC", [&] { return F(T(barrierH), T(mine)); }, [&] { return F(T(380), T(dangerB)); },
           [&] { return T(barrierHV); });
    byRoll(r, _EnemiesC2, "_EnemiesC2", [&] { return T(382); }, [&] { return F(T(barrierV), T(dangerC)); },
           [&] { return F(T(384), T(dangerC)); });
    shield(_EnemieCShield, "_EnemieCShield", yes);
    type(_EnemiesD, "_EnemiesD", C4(290, 306, 298, 225));
    type(_EnemiesD2, "_EnemiesD2", C4(360, 338, 322, 318));
    shield(_EnemieDShield, "_EnemieDShield", yes);
    const V b = F(3, 4);
    counts(0, b, 3, 4);
  } else if (stageText == "final_boss") {
    if (!(ga::textIs("Boss Type", "a") || ga::textIs("Boss Type", "b") || ga::textIs("Boss Type", "c"))) return;
    type(_EnemiesA, "_EnemiesA", T(ids::FinalBossEscortA));
    type(_EnemiesA2, "_EnemiesA2", T(ids::FinalBossEscortA));
    shield(_EnemieAShield, "_EnemieAShield", yes);
    type(_EnemiesB, "_EnemiesB", T(ids::FinalBossEscortB));
    type(_EnemiesB2, "_EnemiesB2", T(ids::FinalBossEscortB));
    shield(_EnemieBShield, "_EnemieBShield", yes);
    type(_EnemiesC, "_EnemiesC", F(T(322), T(360)));
    type(_EnemiesC2, "_EnemiesC2", F(T(322), T(360)));
    shield(_EnemieCShield, "_EnemieCShield", yes);
    counts(2, 2, 2, 1);
  }
}

// ---- enemy waves ----

void Self::_customEvent_CreateEnemies() {
  if (ga::textIs("BossAmbient", "final_boss")) {
    fillLane(_RandomEnemiesA, 64, 128, &Self::_customEvent_SetLoopX_A, _EnemiesA, _EnemiesA2, _EnemieAShield, true);
    fillLane(_RandomEnemiesB, 64, 320, &Self::_customEvent_SetLoopX_B, _EnemiesB, _EnemiesB2, _EnemieBShield, true);
    fillLane(_RandomEnemiesC, 96, 96, &Self::_customEvent_SetLoopX_C, _EnemiesC, _EnemiesC2, _EnemieCShield, true);
    return;
  }
  fillLane(_RandomEnemiesA, 32, 0, &Self::_customEvent_SetLoopX_A, _EnemiesA, _EnemiesA2, _EnemieAShield, false);
  fillLane(_RandomEnemiesB, 128, 0, &Self::_customEvent_SetLoopX_B, _EnemiesB, _EnemiesB2, _EnemieBShield, false);
  fillLane(_RandomEnemiesC, 160, 0, &Self::_customEvent_SetLoopX_C, _EnemiesC, _EnemiesC2, _EnemieCShield, false);
  fillLane(_RandomEnemiesD, 192, 0, &Self::_customEvent_SetLoopX_D, _EnemiesD, _EnemiesD2, _EnemieDShield, false);
}

void Self::fillLane(double count, double y, double presetX, void (Self::*position)(), const ActorTypePtr& first,
                    const ActorTypePtr& second, bool shieldFlag, bool finalBoss) {
  if (!(count >= 1)) return;
  put(_Yposition, "_Yposition", y);
  const int n = static_cast<int>(std::min(std::trunc(count), 1e6));
  // The lane values are read once: a coin flip per ship picks between the two candidates.
  const ActorTypePtr a = first, b = second;
  for (int i = 0; i < n; ++i) {
    put(_CurrentLoopA, "_CurrentLoopA", static_cast<double>(i));
    if (finalBoss) put(_Xposition, "_Xposition", presetX);
    (this->*position)();
    const rt::Value picked = _customBlock_Coin_Flip(rt::Value(a), rt::Value(b));
    auto type = picked.as<orlinth::ActorType>();
    ActorPtr ship = type ? Script::createRecycledActorOnLayer(type, _Xposition, _Yposition, 1, "back") : nullptr;
    if (!ship) continue;
    if (shieldFlag)
      ship->setValue("Pirates Ships", "_HaveShield",
                     finalBoss ? rt::Value(true) : _customBlock_Coin_Flip(rt::Value(false), rt::Value(true)));
    const rt::Value steps = ship->getValue("Pirates Ships", "_StepTurns");
    const double stepTurns = steps.isNull() ? 0.0 : std::floor(ga::finite(Script::asNumber(steps)));
    put(_RandomCountTurnSteps, "_RandomCountTurnSteps", static_cast<double>(Script::randomInt(1, stepTurns)));
    ship->setValue("Pirates Ships", "_CountTurnSteps", rt::Value(_RandomCountTurnSteps));
  }
}

// ---- lane positions ----

namespace {

// One column of a lane: the fixed x p, or a coin flip between p and q when q is not 0.
struct LaneCell {
  double p, q;
};

// A lane's columns by ship count (row n - 1 holds the n columns of a count of n) and on the final-boss board.
struct LaneColumns {
  bool hasBossRow;
  LaneCell boss[2];
  LaneCell rows[4][4];
  bool threeOrMore;  // a count of 3 or more takes the third row (the fourth from 4 on)
};

constexpr LaneColumns kLaneA{true,
                             {{128, 0}, {320, 0}},
                             {{{192, 224}}, {{160, 0}, {256, 0}}, {{96, 0}, {192, 224}, {320, 0}},
                              {{64, 0}, {160, 0}, {256, 0}, {352, 0}}},
                             false};
constexpr LaneColumns kLaneB{true,
                             {{64, 0}, {384, 0}},
                             {{{192, 256}}, {{160, 0}, {288, 0}}, {{96, 0}, {224, 0}, {352, 0}},
                              {{64, 0}, {160, 0}, {288, 0}, {384, 0}}},
                             false};
// The fourth ship of lane C takes the free column at 416 rather than the third ship's tile.
constexpr LaneColumns kLaneC{true,
                             {{96, 0}, {352, 0}},
                             {{{224, 0}}, {{128, 0}, {320, 0}}, {{128, 0}, {224, 0}, {320, 0}},
                              {{128, 0}, {224, 0}, {320, 0}, {416, 0}}},
                             true};
constexpr LaneColumns kLaneD{false,
                             {},
                             {{{192, 256}}, {{192, 0}, {256, 0}}, {{160, 0}, {224, 0}, {288, 0}},
                              {{64, 0}, {192, 0}, {256, 0}, {384, 0}}},
                             false};

// Writes the x of the ship at _CurrentLoopA of a lane of `count` ships; a count or index without a column writes
// nothing.
void placeInLane(Self& s, const LaneColumns& lane, double count) {
  const LaneCell* row = nullptr;
  int size = 0;
  if (lane.hasBossRow && ga::textIs("BossAmbient", "final_boss")) {
    row = lane.boss, size = 2;
  } else if (lane.threeOrMore && count >= 3) {
    size = count >= 4 ? 4 : 3;
    row = lane.rows[size - 1];
  } else {
    for (int c = 1; c <= 4; ++c)
      if (count == c) row = lane.rows[c - 1], size = c;
  }
  for (int i = 0; row && i < size; ++i)
    if (s._CurrentLoopA == i) {
      const LaneCell c = row[i];
      const double x = c.q == 0 ? c.p : Self::_customBlock_Coin_Flip(rt::Value(c.p), rt::Value(c.q)).toFloat();
      s.put(s._Xposition, "_Xposition", x);
      return;
    }
}

}  // namespace

void Self::_customEvent_SetLoopX_A() { placeInLane(*this, kLaneA, _RandomEnemiesA); }
void Self::_customEvent_SetLoopX_B() { placeInLane(*this, kLaneB, _RandomEnemiesB); }
void Self::_customEvent_SetLoopX_C() { placeInLane(*this, kLaneC, _RandomEnemiesC); }
void Self::_customEvent_SetLoopX_D() { placeInLane(*this, kLaneD, _RandomEnemiesD); }

}  // namespace scripts
