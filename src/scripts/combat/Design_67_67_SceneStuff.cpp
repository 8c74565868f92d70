// "Scene Stuff", its set-up half: the class declaration, the random blocks, the landing, the ship, the roster,
// the waves and lanes, the ambiences, the training pieces, the watchers and the enemy phase.
#include "scripts/combat/Design_67_67_SceneStuff.h"

#include <cmath>
#include <functional>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/actor/Group.h"
#include "platform/tween/Easing.h"
#include "runtime/Trace.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/CombatIds.h"
#include "scripts/achievements/Achievements.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_67_67_SceneStuff;

namespace {

rt::ListPtr argsOf(std::initializer_list<rt::Value> values) {
  auto list = rt::newList();
  for (const auto& v : values) list->items.push_back(v);
  return list;
}

ActorPtr create(int type, double x, double y, const char* layer) { return createOnLayer(type, x, y, layer); }

// A timed task's function and a listener's, handed the script.
template <class F>
rt::Value task(Self* self, F body) {
  return whileAlive(self, [self, body] { body(self); });
}
template <class F>
rt::Value listener(Self* self, F body) {
  return whileEnabled(self, [self, body](rt::Args args) { body(self, args); });
}

}  // namespace

// ---- random blocks ----

rt::Value Self::_customBlock_Choose1in4(rt::Value a, rt::Value b, rt::Value c, rt::Value d) {
  put(_1100random, "_1100random", static_cast<double>(Script::randomInt(1, 100)));
  if (_1100random <= 25) return a;
  if (_1100random <= 50) return b;
  if (_1100random <= 75) return c;
  return d;
}

rt::Value Self::_customBlock_Coin_Flip(const rt::Value& a, const rt::Value& b) {
  return Script::randomInt(0, 1) == 1 ? b : a;
}

double Self::_customBlock_AtRandomTilesX() {
  const int tile = Script::getTileWidth();
  const int n = tile > 0 ? static_cast<int>(std::floor(static_cast<double>(Script::getSceneWidth()) / tile)) : 0;
  return static_cast<double>(Script::randomInt(1, n)) * tile;
}

double Self::_customBlock_AtRandomTileY() {
  const int tile = Script::getTileHeight();
  const int n = tile > 0 ? static_cast<int>(std::floor(static_cast<double>(Script::getSceneHeight()) / tile)) : 0;
  return static_cast<double>(Script::randomInt(1, n)) * tile;
}

rt::Value Self::choose1in4(const rt::Value& a, const rt::Value& b, const rt::Value& c, const rt::Value& d) {
  rt::Value v = Script::sayToScene(NAME, "_customBlock_Choose1in4", argsOf({a, b, c, d}));
  return v.isNull() ? rt::Value(0) : v;
}

rt::Value Self::subDificulty(double level, const rt::Value& a, const rt::Value& b) {
  rt::Value v = Script::sayToScene(NAME, "_customBlock_Sub_Dificulty", argsOf({level, a, b}));
  return v.isNull() ? rt::Value(0) : v;
}

// ---- the landing ----

void Self::init() {
  const bool training = ga::isTrue("TUTORIAL");
  put(_StepSize, "_StepSize", 10.0);
  put(_ClickedtoDie, "_ClickedtoDie", false);
  put(_DIEDCONTINUE, "_DIEDCONTINUE", false);
  _customEvent_normal_time();
  _customEvent_set_ship_color();
  put(_FontHULL, "_FontHULL", Script::getFont(ids::HullValueFont));
  put(_FontEMP, "_FontEMP", Script::getFont(ids::EnergyValueFont));
  put(_achthinkertime, "_achthinkertime", 0.0);
  put(_achknowthesayingnumber, "_achknowthesayingnumber", 0.0);
  if (!training && ga::isTrue("ach_not_cheating_bool"))
    Script::runLater(100, task(this, [](Self*) { Script::shoutToScene(Achievements::ach_not_cheating); }));
  ga::set("ship_is_updating", false);
  ga::set("Event Type", "null");
  ga::set("JUMPING OUT", false);
  ga::set("NoToolTip", false);
  ga::set("TempBuy", "null");
  ga::set("TurnPassEFFECT", false);
  ga::set("jumped", false);
  ga::set("jumping", false);
  Script::runLater(1000, task(this, [](Self* s) { s->landingBanner(); }));
  if (ga::isTrue("Shaders on_off")) _customEvent_ApplyShaders();
  Script::setOffscreenTolerance(64, 64, 64, 64);
  _customEvent_CreateImageHUD();
  ga::add("Amount of JUMPS", 1);
  if (!training) ga::add("Total JUMPS", 1);
  readRouteEntry();
  advanceMothershipStage();
  _customEvent_create_ship();
  Script::hideTileLayer(1, "interface_0");
  put(_JumpTime, "_JumpTime", false);
  ga::set("Turns Left", ga::textIs("Ambient_Type", "nebula") ? 4 : 3);
  put(_TurnsLeftLocal, "_TurnsLeftLocal", ga::number("Turns Left"));
  _customEvent_SetDificulty();
  const rt::Value stage = ga::get("BossAmbient");
  if (!(stage.isText() && stage.text() == "null")) {
    ga::add("Dificulty Level", 1);
    put(_Leveldificulty, "_Leveldificulty", ga::number("Dificulty Level"));
  }
  _customEvent_RandomColor();
  runAmbienceEvent();
  if (training) {
    put(_Leveldificulty, "_Leveldificulty", 1.0);
    _customEvent_Board_Dificulty();
    _customEvent_CreateTutorialEnemies();
    Script::runLater(4000, task(this, [](Self* s) { s->trainingGreeting(); }));
  } else {
    _customEvent_Board_Dificulty();
    _customEvent_CreateEnemies();
  }
  countEnemies();
  registerBoardTasks();
}

void Self::readRouteEntry() {
  // A route number that is unset or out of range reads as route 0.
  const rt::Value route = ga::get("CurrentJumpList");
  int r = 0;
  if (route.isNumber() && std::trunc(route.toFloat()) >= 0 && std::trunc(route.toFloat()) <= 2)
    r = static_cast<int>(std::trunc(route.toFloat()));
  const rt::ListPtr list = ga::get("Jump Point List " + std::to_string(r)).asList();
  // No routes at all (a board started outside a run) leave the ambience as it was.
  if (!list) return;
  put(_JumpPointListLocal, "_JumpPointListLocal", std::make_shared<rt::List>(list->items));
  const double position = std::trunc(ga::number("Amount of JUMPS"));
  const bool inList = position >= 0 && position < static_cast<double>(_JumpPointListLocal->items.size());
  const rt::Value entry = inList ? _JumpPointListLocal->items[static_cast<size_t>(position)] : rt::Value();
  const char* ambience = entry.isText() ? ids::ambienceOfRouteEntry(entry.text()) : nullptr;
  if (!ambience) {
    rt::trace("Route " + std::to_string(r) + " has no jump point at " + rt::Value(position).toString() + " (" +
              (inList ? entry.toString() : std::string("past its end")) + "): the board is empty space");
    ambience = "normal";
  }
  ga::set("Ambient_Type", ambience);
}

void Self::advanceMothershipStage() {
  if (ga::isNumber("Distance To BOSS") && ga::number("Distance To BOSS") <= 1)
    ga::set("BossAmbient", ga::textIs("BossAmbient", "null") ? "boss" : "final_boss");
  if (ga::textIs("BossAmbient", "boss")) _customEvent_bossOut_ambient();
  else if (ga::textIs("BossAmbient", "final_boss")) _customEvent_finalboss_ambient();
}

void Self::runAmbienceEvent() {
  const rt::Value v = ga::get("Ambient_Type");
  const std::string a = v.isText() ? v.text() : "";
  if (a == "normal") _customEvent_normal_ambient();
  else if (a == "meteors") _customEvent_meteors_ambient();
  else if (a == "storm") _customEvent_storm_ambient();
  else if (a == "nebula") _customEvent_nebula_ambient();
  else if (a == "wind") _customEvent_wind_ambient();
  else if (a == "wreckage") _customEvent_wreckage_ambient();
}

void Self::countEnemies() {
  put(_EnemiesCreated, "_EnemiesCreated", 0.0);
  put(_EnemiesKilled, "_EnemiesKilled", 0.0);
  forLiveMembers(ids::EnemyShips, [this](const ActorPtr&) { put(_EnemiesCreated, "_EnemiesCreated", _EnemiesCreated + 1); });
}

void Self::registerBoardTasks() {
  Script::runLater(10, task(this, [](Self* s) { s->buildBoardGrid(); }));
  Script::runLater(20, task(this, [](Self* s) { s->enemyPreview(); }));
  Script::runPeriodically(1000, listener(this, [](Self* s, rt::Args) { s->runClockTick(); }));
  auto press = listener(this, [](Self* s, rt::Args) { s->clickOrKey(); });
  addMousePressedListener(press);
  addAnyKeyPressedListener(press);
  addPropertyChangeListener("_ShipisUpdating", rt::Value(""),
                            listener(this, [](Self* s, rt::Args a) { s->starStreaks(a.empty() ? rt::Value() : a[0]); }));
  addWhenUpdatedListener(nullptr, listener(this, [](Self* s, rt::Args) { s->watchTurns(); }));
  const int stormPeriod = Script::randomInt(4, 7) * 1000;
  Script::runPeriodically(stormPeriod, task(this, [](Self* s) {
                            if (s->isEnabled() && ga::textIs("Ambient_Type", "storm")) s->_customEvent_storm_ambient();
                          }));
  Script::runPeriodically(1000, task(this, [](Self* s) {
                            if (s->_ENDFX) s->_customEvent_End_FX();
                          }));
  addWhenDrawingListener(nullptr, listener(this, [](Self* s, rt::Args a) { s->drawHud(a); }));
  addWhenDrawingListener(nullptr, listener(this, [](Self* s, rt::Args a) { s->drawScannerBox(a); }));
  Script::runPeriodically(500, listener(this, [](Self* s, rt::Args) { s->blinkOn(); }));
  Script::runPeriodically(2000, task(this, [](Self* s) { s->put(s->_Blink, "_Blink", false); }));
  addWhenTypeGroupKilledListener(rt::Value(Script::getActorGroup(ids::EnemyShips)),
                                 listener(this, [](Self* s, rt::Args a) {
                                   s->enemyKilled(a.empty() ? nullptr : a[0].as<orlinth::Actor>());
                                 }));
  addPropertyChangeListener("_EnemiesCreated", rt::Value(""),
                            listener(this, [](Self* s, rt::Args a) { s->boardCleared(a.empty() ? rt::Value() : a[0]); }));
}

// ---- player ship and colours ----

void Self::_customEvent_create_ship() {
  _customEvent_low_hull();
  if (!ga::isTrue("FirstLastJump")) ga::set("ship energy", ga::get("Ship Energy Cap"));
  const bool direct = !ga::isTrue("Advanced Jump Landing") || ga::textIs("Ambient_Type", "nebula") ||
                      ga::textIs("BossAmbient", "final_boss");
  const ids::ShipPlacement ship = ids::shipOf(ga::get("ship_type"), ga::get("knight mode"));
  if (direct) {
    put(_CreateShipatX, "_CreateShipatX", 224.0);
    if (ship.type >= 0) put(_Ship, "_Ship", create(ship.type, _CreateShipatX, _CreateShipatY + ship.offset, "front"));
    ga::set("jumped", true);
    return;
  }
  ga::set("jumped", false);
  put(_CreateShipatX, "_CreateShipatX", -64.0);
  put(_CreateShipatY, "_CreateShipatY", -64.0);
  if (ship.type < 0) return;
  put(_Ship, "_Ship", create(ship.type, _CreateShipatX, _CreateShipatY + ship.offset, "front"));
  if (_Ship) _Ship->disableActorDrawing();
}

void Self::_customEvent_set_ship_color() { put(_Shipcolor, "_Shipcolor", ids::shipColorOf(ga::get("ship_type"))); }

void Self::_customEvent_RandomColor() {
  put(_RandomColor, "_RandomColor", static_cast<double>(Script::randomInt(0, 3)));
  put(_BackgroundColor, "_BackgroundColor", ids::backgroundColor(static_cast<int>(_RandomColor)));
}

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

// ---- ambiences ----

void Self::ambientBackdrop(int typeA, int typeB, int typeC) {
  const int w = Script::getSceneWidth(), h = Script::getSceneHeight();
  const struct {
    int type, lo, hi;
  } groups[] = {{typeA, 1, 2}, {typeB, 6, 9}, {typeC, 9, 16}};
  for (const auto& g : groups) {
    const int count = Script::randomInt(g.lo, g.hi);
    for (int i = 0; i < count; ++i) {
      const int x = Script::randomInt(1, w);
      const int y = Script::randomInt(1, h);
      create(g.type, x, y, "ambient_back");
    }
  }
}

void Self::ambientRows(bool wreckage) {
  struct Row {
    double level, a, b;
    double stepP, stepQ;
  };
  const Row rows[] = {{4, 3, 2, wreckage ? 96.0 : 64.0, wreckage ? 320.0 : 96.0},
                      {3, 2, 1, 96, 320},
                      {4, 1, 2, 96, 320}};
  for (int r = 0; r < 3; ++r) {
    const Row& row = rows[r];
    double y = r == 0 ? 96 : r == 1 ? 192 : _customBlock_Coin_Flip(rt::Value(224), rt::Value(256)).toFloat();
    put(_Yposition, "_Yposition", y);
    const double slots = std::trunc(ga::finite(Script::asNumber(subDificulty(row.level, row.a, row.b))));
    for (int i = 1; i <= slots && i <= 1000; ++i) {
      put(_CreateAmbientatX, "_CreateAmbientatX", static_cast<double>(Script::randomInt(1, 100)));
      if (_CreateAmbientatX > 90) continue;
      if (!wreckage) {
        const int type = _customBlock_Coin_Flip(ids::MeteorHazardA, ids::MeteorHazardB).toInt();
        const double s = _customBlock_Coin_Flip(row.stepP, row.stepQ).toFloat();
        if (ActorPtr m = create(type, i * s, _Yposition, "ambient_back")) m->moveToTop();
        continue;
      }
      const double s = _customBlock_Coin_Flip(row.stepP, row.stepQ).toFloat();
      ActorPtr wreck = create(ids::ScrapWreck, i * s, _Yposition, "middle");
      if (!wreck) continue;
      wreck->moveToTop();
      wreck->setActorValue("scrap", Script::randomInt(32, 84));
      const int look = Script::randomInt(1, 3);
      wreck->setAnimation("Animation" + std::to_string(look) +
                          _customBlock_Coin_Flip(rt::Value("32"), rt::Value("64")).toString());
      const int bits = Script::randomInt(2, 4);
      ActorPtr last = wreck;
      for (int k = 0; k < bits; ++k) {
        ActorPtr bit = create(ids::ScrapParticle, last->getX(), _Yposition, "middle");
        if (!bit) break;
        bit->setActorValue("scrap", Script::randomInt(4, 8));
        last = bit;
      }
    }
  }
}

void Self::_customEvent_meteors_ambient() {
  ambientBackdrop(ids::MeteorBackdropA, ids::MeteorBackdropB, ids::MeteorBackdropC);
  if (ga::textIs("BossAmbient", "final_boss")) return;
  ambientRows(false);
}

void Self::_customEvent_wreckage_ambient() {
  ambientBackdrop(ids::WreckBackdropA, ids::WreckBackdropB, ids::WreckBackdropC);
  if (ga::textIs("BossAmbient", "final_boss")) return;
  ambientRows(true);
}

void Self::_customEvent_storm_ambient() {
  Script::setColorBackground(0xFFFFFF, 0xFFFFFF);
  const double d1 = ga::finite(Script::asNumber(choose1in4(0.1, 0.2, 0.3, 0.15))) * 1000;
  Script::runLater(d1, task(this, [](Self* s) {
                     Script::setColorBackground(s->_BackgroundColor, 0x000000);
                     const double d2 = _customBlock_Coin_Flip(0.35, 0.45).toFloat() * 1000;
                     Script::runLater(d2, task(s, [](Self*) {
                                        Script::playSound(Script::getSoundByName(
                                            "Thunder 0" + std::to_string(Script::randomInt(1, 3))));
                                      }));
                   }));
  const int w = Script::getSceneWidth(), h = Script::getSceneHeight();
  const int clouds = Script::randomInt(3, 6);
  for (int i = 0; i < clouds; ++i) {
    put(_StormX, "_StormX", static_cast<double>(Script::randomInt(-32, w + 32)));
    if (_StormX <= -8) {
      put(_StormY, "_StormY", static_cast<double>(Script::randomInt(-32, h + 32)));
    } else {
      const int above = Script::randomInt(-32, -8);
      const int below = Script::randomInt(h + 8, h + 32);
      put(_StormY, "_StormY", _customBlock_Coin_Flip(above, below).toFloat());
    }
    create(_customBlock_Coin_Flip(ids::StormCloudA, ids::StormCloudB).toInt(), _StormX, _StormY, "ambient_back");
  }
}

// ---- training pieces ----

void Self::_customEvent_CreateTutorialEnemies() {
  const auto wreck = [](double x, double y) {
    if (ActorPtr w = create(ids::ScrapWreck, x, y, "middle")) {
      w->setActorValue("scrap", Script::randomInt(24, 32));
      w->setAnimation("Animation" + std::to_string(Script::randomInt(1, 3)) + "32");
    }
  };
  const auto orb = [](double x, double y) {
    if (ActorPtr o = create(ids::EnergyOrb, x, y, "back")) o->setActorValue("energy", 2);
  };
  if (ga::textIs("TutorialPart", "part2") || ga::textIs("TutorialPart", "part3")) {
    create(ids::ResetTrainingButton, 4, 4, "interface_front2");
    create(ids::TrainingEnemy, 160, 128, "back");
    create(ids::TrainingEnemy, 224, 224, "back");
  } else if (ga::textIs("TutorialPart", "part4")) {
    create(ids::ResetTrainingButton, 4, 4, "interface_front2");
    for (auto [x, y] : {std::pair{128, 192}, {160, 128}, {224, 160}, {288, 160}}) create(ids::TrainingEnemy, x, y, "back");
    for (auto [x, y] : {std::pair{128, 160}, {192, 128}, {256, 192}}) wreck(x, y);
    for (auto [x, y] : {std::pair{160, 96}, {224, 128}, {224, 224}, {256, 160}, {288, 128}}) orb(x, y);
  } else if (ga::textIs("TutorialPart", "end")) {
    _customEvent_CreateEnemies();
  }
}

// ---- watchers and the enemy phase ----

void Self::_customEvent_low_hull() {
  if (!ga::isNumber("ship hull") || ga::number("ship hull") < 0) return;
  double limit;
  if (ga::isNumber("ship hull MAX") && ga::number("ship hull MAX") >= 2) limit = 1;
  else if (ga::isNumber("ship hull MAX") && ga::number("ship hull MAX") == 1) limit = 0;
  else return;
  if (!ga::isNumber("ship hull") || ga::number("ship hull") > limit || _HullAlarm) return;
  put(_HullAlarm, "_HullAlarm", true);
  Script::runLater(1000, task(this, [](Self*) {
                     Script::playSoundOnChannel(Script::getSound(ids::HullAlarmSound), 19);
                     ActorPtr label = create(ids::HullNoticeLabel, 305, 320, "interface_front");
                     if (!label) return;
                     const rt::Value text[] = {rt::Value("[HULL LOW]")};
                     label->say("Label", rt::Name("_customBlock_SetLabelText"), rt::Args(text, 1));
                     label->moveTo(305, 280, 0.5, platform::tween::Expo::easeOut);
                   }));
}

void Self::watchTurns() {
  put(_TurnsLeftLocal, "_TurnsLeftLocal", ga::number("Turns Left"));
  put(_ShipisUpdating, "_ShipisUpdating", ga::isTrue("ship_is_updating"));
  if (ga::textIs("BossAmbient", "final_boss") && ga::isNumber("BossBattery1") && ga::number("BossBattery1") == 0 &&
      ga::isNumber("BossBattery2") && ga::number("BossBattery2") == 0) {
    ga::set("Ending Type", ga::textIs("Event Type", "eject") ? "peace_eject" : "peace");
    _customEvent_start_end();
  }
}

void Self::_customEvent_UPDATE_ALL() {
  if (Script::engine() && Script::engine()->isPaused()) return;
  if (ga::isTrue("SHIP IS DEAD")) return;
  Script::runLater(ga::stepMs(2), task(this, [](Self* s) { s->enemyPhase(); }));
}

void Self::enemyPhase() {
  // _IsUpdating is set one step later; phaseRunning_ also turns away a second phase due in the same step.
  if (_IsUpdating || phaseRunning_) return;
  phaseRunning_ = true;
  Script::runLater(10, task(this, [](Self* s) {
                     s->put(s->_IsUpdating, "_IsUpdating", true);
                     if (ga::isNumber("ship hull") && ga::number("ship hull") <= s->_MinimumHULL) s->_customEvent_slow_time();
                     Script::playSoundOnChannel(Script::getSound(ids::MoveSound), 8);
                   }));
  if (orlinth::Engine* e = Script::engine(); e && e->allActors) {
    // A snapshot: the handlers may create, recycle or loop over actors themselves.
    for (const ActorPtr& a : e->allActors->values()) {
      if (!a || a->isDead() || a->recycled || !a->isOnScreenCache) continue;
      a->shout(Design_43_43_PiratesShips::ActionPass, {});
      if (!a->isDead() && !a->recycled) a->shout(Design_43_43_PiratesShips::UPDATE, {});
    }
  }
  Script::runLater((2 * ga::stepTime() + 0.01) * 1000, task(this, [](Self* s) {
                     s->_customEvent_normal_time();
                     s->_customEvent_TurnPass();
                     s->put(s->_IsUpdating, "_IsUpdating", false);
                     s->phaseRunning_ = false;
                   }));
}

void Self::_customEvent_normal_ambient() {}
void Self::_customEvent_nebula_ambient() {}
void Self::_customEvent_wind_0() { windPush(-32, 0); }
void Self::_customEvent_wind_1() { windPush(0, -32); }
void Self::_customEvent_wind_2() { windPush(32, 0); }
void Self::_customEvent_wind_3() { windPush(0, 32); }
void Self::_customEvent_slow_time() {}
void Self::_customEvent_normal_time() {}

// ---- registration ----

RT_REGISTER {
  using orlinth::ScriptClass;
  ScriptClass<Self> c;
  c.behavior(ids::SceneStuffBehavior, Self::NAME)
      .attr("Is Updating", &Self::_IsUpdating, "boolean", false)
      .attr("Enemies Created", &Self::_EnemiesCreated, "number", 0.0)
      .attr("Enemies Killed", &Self::_EnemiesKilled, "number", 0.0)
      .attr("round", &Self::_round, "number", 0.0)
      .attr("round zero", &Self::_roundzero, "number", 0.0)
      .attr("round default", &Self::_rounddefault, "number", 0.0)
      .attr("Enemie Random rotation State", &Self::_EnemieRandomrotationState, "number", 0.0)
      .attr("Random Count Turn Steps", &Self::_RandomCountTurnSteps, "number", 0.0)
      .attr("create grid Y", &Self::_creategridY, "number", 32.0)
      .attr("grid", &Self::_grid, "actor")
      .attr("Max Enemies on Screen", &Self::_MaxEnemiesonScreen, "number", 3.0)
      .attr("Level dificulty", &Self::_Leveldificulty, "number", 1.0)
      .attr("Turns Left Local", &Self::_TurnsLeftLocal, "number", 4.0)
      .attr("JumpTime!", &Self::_JumpTime, "boolean", false)
      .attr("Ship", &Self::_Ship, "actor")
      .attr("Random Enemies A", &Self::_RandomEnemiesA, "number", 0.0)
      .attr("Random Enemies B", &Self::_RandomEnemiesB, "number", 0.0)
      .attr("Enemie Bullets Created", &Self::_EnemieBulletsCreated, "number", 0.0)
      .attr("Random Tile X", &Self::_RandomTileX, "number", 0.0)
      .attr("Random Tile Y", &Self::_RandomTileY, "number", 0.0)
      .attr("Y position", &Self::_Yposition, "number", 0.0)
      .attr("Random Positon X", &Self::_RandomPositonX, "number", 0.0)
      .attr("Random Positon Y", &Self::_RandomPositonY, "number", 0.0)
      .attr("Create Enemie at Y", &Self::_CreateEnemieatY, "number", 0.0)
      .attr("Create Enemie at X", &Self::_CreateEnemieatX, "number", 0.0)
      .attr("Random Enemies C", &Self::_RandomEnemiesC, "number", 0.0)
      .attrAs("Enemies A1", "_EnemiesA", &Self::_EnemiesA, "actortype", 14)
      .attrAs("Enemies B1", "_EnemiesB", &Self::_EnemiesB, "actortype", 65)
      .attrAs("Enemies C1", "_EnemiesC", &Self::_EnemiesC, "actortype", 12)
      .attrAs("Enemies D1", "_EnemiesD", &Self::_EnemiesD, "actortype", 12)
      .attr("Random Enemies D", &Self::_RandomEnemiesD, "number", 0.0)
      .attr("Create Ship at X", &Self::_CreateShipatX, "number", 224.0)
      .attr("Create Ship at Y", &Self::_CreateShipatY, "number", 256.0)
      .attr("Random Number Please", &Self::_RandomNumberPlease, "number", 0.0)
      .attr("Ambient Random A", &Self::_AmbientRandomA, "number", 0.0)
      .attr("Ambient Random B", &Self::_AmbientRandomB, "number", 0.0)
      .attr("Create Ambient at X", &Self::_CreateAmbientatX, "number", 0.0)
      .attr("Create Ambient at Y", &Self::_CreateAmbientatY, "number", 0.0)
      .attr("Enemie A Shield?", &Self::_EnemieAShield, "boolean", false)
      .attr("Enemie B Shield?", &Self::_EnemieBShield, "boolean", false)
      .attr("Enemie C Shield?", &Self::_EnemieCShield, "boolean", false)
      .attr("Enemie D Shield?", &Self::_EnemieDShield, "boolean", false)
      .attr("Enemies A2", &Self::_EnemiesA2, "actortype", 223)
      .attr("Enemies B2", &Self::_EnemiesB2, "actortype", 65)
      .attr("Enemies C2", &Self::_EnemiesC2, "actortype", 12)
      .attr("Enemies D2", &Self::_EnemiesD2, "actortype", 12)
      .attr("Random Weapom Type", &Self::_RandomWeapomType, "number", 0.0)
      .attr("Directional Blur", &Self::_DirectionalBlur, "shader")
      .attr("Ship is Updating", &Self::_ShipisUpdating, "boolean", false)
      .attr("Is Stars Moving?", &Self::_IsStarsMoving, "boolean", false)
      .attrAs("Sub_Dificulty", "_SubDificulty", &Self::_SubDificulty, "number", 0.0)
      .attr("1-100 random", &Self::_1100random, "number", 0.0)
      .attr("X position", &Self::_Xposition, "number", 0.0)
      .attrAs("Current Loop", "_CurrentLoopA", &Self::_CurrentLoopA, "number", 0.0)
      .attr("Reputation Multiplier", &Self::_ReputationMultiplier, "number", 3.0)
      .attr("Bloom", &Self::_Bloom, "shader")
      .attr("Storm X", &Self::_StormX, "number", 0.0)
      .attr("Storm Y", &Self::_StormY, "number", 0.0)
      .attr("Screen Blackness", &Self::_ScreenBlackness, "image")
      .attr("Screen Blackness Instance", &Self::_ScreenBlacknessInstance, "imageinstance")
      .attr("Nebula Radar", &Self::_NebulaRadar, "image")
      .attr("Nebula Radar Instance", &Self::_NebulaRadarInstance, "imageinstance")
      .attr("Nebula Ready", &Self::_NebulaReady, "boolean", false)
      .attr("downDock Y", &Self::_downDockY, "number", 318.0)
      .attr("downDock X", &Self::_downDockX, "number", 468.0)
      .attr("downDock Image", &Self::_downDockImage, "image")
      .attr("downDock Instance", &Self::_downDockInstance, "imageinstance")
      .attr("Dock Image", &Self::_DockImage, "image")
      .attr("Dock Instance", &Self::_DockInstance, "imageinstance")
      .attr("Jump Point List Local", &Self::_JumpPointListLocal, "list")
      .attr("Random Color", &Self::_RandomColor, "number", 0.0)
      .attr("Background Color", &Self::_BackgroundColor, "int", 0)
      .attr("Blink HULL", &Self::_BlinkHULL, "boolean", false)
      .attr("Blink EMP", &Self::_BlinkEMP, "boolean", false)
      .attr("Font HULL", &Self::_FontHULL, "font")
      .attr("Font EMP", &Self::_FontEMP, "font")
      .attr("Turns Left Text", &Self::_TurnsLeftText, "text", "")
      .attr("START END", &Self::_STARTEND, "boolean", false)
      .attr("Hull Alarm", &Self::_HullAlarm, "boolean", false)
      .attr("END FX", &Self::_ENDFX, "boolean", false)
      .attr("Minimum HULL", &Self::_MinimumHULL, "number", 0.0)
      .attr("Step Size", &Self::_StepSize, "number", 10.0)
      .attr("DIED CONTINUE", &Self::_DIEDCONTINUE, "boolean", false)
      .attr("Blink", &Self::_Blink, "boolean", false)
      .attr("Clicked to Die", &Self::_ClickedtoDie, "boolean", false)
      .attr("Enemies on TILE", &Self::_EnemiesonTILE, "number", 0.0)
      .attr("Box Text X", &Self::_BoxTextX, "number", 0.0)
      .attr("Box Text Y", &Self::_BoxTextY, "number", 0.0)
      .attr("Text X", &Self::_TextX, "number", 0.0)
      .attr("Text Y", &Self::_TextY, "number", 0.0)
      .attrAs("ENEMIE SCAN TEXT", "_ENEMIESCANTEXT", &Self::_ENEMIESCANTEXT, "text", "null")
      .attr("Dangers on TILE", &Self::_DangersonTILE, "number", 0.0)
      .attr("DANGER SCAN TEXT", &Self::_DANGERSCANTEXT, "text", "null")
      .attr("Scrap in TILE", &Self::_ScrapinTILE, "number", 0.0)
      .attr("SCRAP TILE TEXT", &Self::_SCRAPTILETEXT, "text", "null")
      .attr("Energy on TILE", &Self::_EnergyonTILE, "number", 0.0)
      .attr("ENERGY SCAN TEXT", &Self::_ENERGYSCANTEXT, "text", "null")
      .attr("LOOT SCAN TEXT", &Self::_LOOTSCANTEXT, "text", "null")
      .attr("SCAN tile Lines", &Self::_SCANtileLines, "number", 0.0)
      .attr("LONGEST SCAN Text", &Self::_LONGESTSCANText, "number", 0.0)
      .attr("SEPARATOR", &Self::_SEPARATOR, "text", ",")
      .attr("Scan BOX size", &Self::_ScanBOXsize, "number", 0.4)
      .attrAs("ach_thinker_time", "_achthinkertime", &Self::_achthinkertime, "number", 0.0)
      .attrAs("ach_know_the_saying_number", "_achknowthesayingnumber", &Self::_achknowthesayingnumber, "number", 0.0)
      .attr("Ship color", &Self::_Shipcolor, "int", 0);
  c.block("Choose1in4", &Self::_customBlock_Choose1in4)
      .block("Sub_Dificulty", &Self::_customBlock_Sub_Dificulty);
  // The class's statics by name.
  auto statics = rt::newMap();
  statics->set(rt::Value("_customBlock_Coin_Flip"), rt::Value(rt::fn([](rt::Args a) {
                 return Self::_customBlock_Coin_Flip(rt::detail::argAt(a, 0), rt::detail::argAt(a, 1));
               })));
  statics->set(rt::Value("_customBlock_AtRandomTilesX"),
               rt::Value(rt::fn([](rt::Args) { return Self::_customBlock_AtRandomTilesX(); })));
  statics->set(rt::Value("_customBlock_AtRandomTileY"),
               rt::Value(rt::fn([](rt::Args) { return Self::_customBlock_AtRandomTileY(); })));
  c.info().meta()["statics"] = rt::Value(statics);
}

}  // namespace scripts
