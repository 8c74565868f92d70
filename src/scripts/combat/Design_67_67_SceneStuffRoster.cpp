// "Scene Stuff", its roster: the walk of the board's difficulty table (which pirates a board of each level and
// ambience fields; the table is data, see BoardRoster), the enemy waves and the lanes they take.
#include <cmath>

#include "orlinth/behavior/Script.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/BoardRoster.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_67_67_SceneStuff;
// ---- the board's roster ----

namespace {

// A lane's attributes, by field and by name.
struct LaneFields {
  Self::ActorTypePtr Self::*first;
  Self::ActorTypePtr Self::*second;
  bool Self::*shield;
  double Self::*count;
  const char *firstName, *secondName, *shieldName, *countName;
};

const LaneFields kLanes[4] = {
    {&Self::_EnemiesA, &Self::_EnemiesA2, &Self::_EnemieAShield, &Self::_RandomEnemiesA, "_EnemiesA", "_EnemiesA2",
     "_EnemieAShield", "_RandomEnemiesA"},
    {&Self::_EnemiesB, &Self::_EnemiesB2, &Self::_EnemieBShield, &Self::_RandomEnemiesB, "_EnemiesB", "_EnemiesB2",
     "_EnemieBShield", "_RandomEnemiesB"},
    {&Self::_EnemiesC, &Self::_EnemiesC2, &Self::_EnemieCShield, &Self::_RandomEnemiesC, "_EnemiesC", "_EnemiesC2",
     "_EnemieCShield", "_RandomEnemiesC"},
    {&Self::_EnemiesD, &Self::_EnemiesD2, &Self::_EnemieDShield, &Self::_RandomEnemiesD, "_EnemiesD", "_EnemiesD2",
     "_EnemieDShield", "_RandomEnemiesD"},
};

}  // namespace

rt::Value Self::rosterCell(const RosterCell& cell) {
  using K = RosterCell::Kind;
  using V = rt::Value;
  const auto whole = [](double v) { return v == std::trunc(v) && std::abs(v) < 1e9 ? V(static_cast<int>(v)) : V(v); };
  // Operands are drawn last to first: the order of draws that seeded runs replay.
  const auto& o = cell.operands;
  switch (cell.kind) {
    case K::Number: return whole(cell.value);
    case K::Boolean: return V(cell.value != 0);
    case K::Type: return V(Script::getActorType(static_cast<int>(cell.value)));
    case K::Random13: return V(Script::randomInt(1, 3));
    case K::Coin: {
      const V y = rosterCell(o[1]), x = rosterCell(o[0]);
      return _customBlock_Coin_Flip(x, y);
    }
    case K::OneOf: {
      const V z = rosterCell(o[3]), y = rosterCell(o[2]), x = rosterCell(o[1]), w = rosterCell(o[0]);
      return choose1in4(w, x, y, z);
    }
    case K::Sub: {
      const V q = rosterCell(o[1]), p = rosterCell(o[0]);
      return subDificulty(cell.value, p, q);
    }
  }
  return {};
}

void Self::rosterWrite(const RosterStep& step, const rt::Value& v) {
  const LaneFields& lane = kLanes[step.lane];
  switch (step.slot) {
    case RosterStep::Slot::First: put(this->*lane.first, lane.firstName, v.as<orlinth::ActorType>()); break;
    case RosterStep::Slot::Second: put(this->*lane.second, lane.secondName, v.as<orlinth::ActorType>()); break;
    case RosterStep::Slot::Shield: put(this->*lane.shield, lane.shieldName, Script::asBoolean(v)); break;
  }
}

void Self::_customEvent_Board_Dificulty() {
  const rt::Value stage = ga::get(ga::BossAmbient);
  const std::string stageText = stage.isText() ? stage.text() : std::string("\x01");
  BoardRoster::Board board;
  if (stageText == "null") {
    const double L = _Leveldificulty;
    if (L >= 8) board = BoardRoster::Level8Up;
    else if (L >= 1 && L == std::trunc(L)) board = static_cast<BoardRoster::Board>(BoardRoster::Level1 + int(L) - 1);
    else return;
  } else if (stageText == "boss") {
    board = BoardRoster::Boss;
  } else if (stageText == "final_boss") {
    if (!(ga::textIs(ga::BossType, "a") || ga::textIs(ga::BossType, "b") || ga::textIs(ga::BossType, "c"))) return;
    board = BoardRoster::FinalBoss;
  } else {
    return;
  }

  int roll = 0;
  for (const RosterStep& step : BoardRoster::current().steps(board)) {
    switch (step.kind) {
      case RosterStep::Kind::Roll:
        put(_RandomWeapomType, "_RandomWeapomType", ga::finite(Script::asNumber(rosterCell(step.cells[0]))));
        roll = static_cast<int>(_RandomWeapomType);
        break;
      case RosterStep::Kind::Write: rosterWrite(step, rosterCell(step.cells[0])); break;
      case RosterStep::Kind::ByRoll:
        if (roll >= 1 && roll <= 3) rosterWrite(step, rosterCell(step.cells[roll - 1]));
        break;
      case RosterStep::Kind::Counts: {
        rt::Value counts[4];
        for (int l = 0; l < 4; ++l) counts[l] = rosterCell(step.cells[l]);
        for (int l = 0; l < 4; ++l)
          put(this->*kLanes[l].count, kLanes[l].countName, ga::finite(Script::asNumber(counts[l])));
        break;
      }
    }
  }
}

// ---- enemy waves ----

void Self::_customEvent_CreateEnemies() {
  if (ga::textIs(ga::BossAmbient, "final_boss")) {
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
      ship->setValue(orlinth::field<&Design_43_43_PiratesShips::_HaveShield>,
                     finalBoss ? rt::Value(true) : _customBlock_Coin_Flip(rt::Value(false), rt::Value(true)));
    const rt::Value steps = ship->getValue(orlinth::field<&Design_43_43_PiratesShips::_StepTurns>);
    const double stepTurns = steps.isNull() ? 0.0 : std::floor(ga::finite(Script::asNumber(steps)));
    put(_RandomCountTurnSteps, "_RandomCountTurnSteps", static_cast<double>(Script::randomInt(1, stepTurns)));
    ship->setValue(orlinth::field<&Design_43_43_PiratesShips::_CountTurnSteps>, rt::Value(_RandomCountTurnSteps));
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
  if (lane.hasBossRow && ga::textIs(ga::BossAmbient, "final_boss")) {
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
