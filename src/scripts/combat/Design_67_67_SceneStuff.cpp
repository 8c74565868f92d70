// "Scene Stuff", its set-up half: the class declaration, the random blocks, the landing, the ship, the ambiences,
// the training pieces, the watchers and the enemy phase (the roster is in Design_67_67_SceneStuffRoster.cpp).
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
#include "scripts/achievements/Design_536_536_achievements.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_67_67_SceneStuff;

namespace {

// Packs block arguments, in the order given, into the list that sayToScene takes. choose1in4 and
// subDificulty both build their calls with it, so the order here must match the parameters of the
// registered block.
rt::ListPtr argsOf(std::initializer_list<rt::Value> values) {
  auto list = rt::newList();
  for (const auto& v : values) list->items.push_back(v);
  return list;
}

// Several callers test the returned pointer before they use it, so treat the result as possibly
// null in new code too.
ActorPtr create(int type, double x, double y, const char* layer) { return createOnLayer(type, x, y, layer); }

// A listener's function, handed the script.
template <class F>
rt::Value listener(Self* self, F body) {
  // The script pointer is captured here and handed to the body on each call, which lets the
  // lambdas in registerBoardTasks stay free of captures. The wrapper from whileEnabled stands
  // between the engine and the body.
  return whileEnabled(self, [self, body](rt::Args args) { body(self, args); });
}

}  // namespace

// ---- random blocks ----

rt::Value Self::_customBlock_Choose1in4(rt::Value a, rt::Value b, rt::Value c, rt::Value d) {
  // The draw is kept in the attribute and then cut into four bands of 25, so each argument has the
  // same chance. A draw of 60 fails the first two tests and returns c; 76 and above fall through
  // to d.
  put(_1100random, "_1100random", static_cast<double>(Script::randomInt(1, 100)));
  if (_1100random <= 25) return a;
  if (_1100random <= 50) return b;
  if (_1100random <= 75) return c;
  return d;
}

// A draw of 1 gives b and 0 gives a. Both arguments are evaluated before the flip, so a random
// number drawn for the losing side is used up as well.
rt::Value Self::_customBlock_Coin_Flip(const rt::Value& a, const rt::Value& b) {
  return Script::randomInt(0, 1) == 1 ? b : a;
}

// Picks a multiple of the tile width, starting at one tile. With 32-pixel tiles and a scene 100
// wide, n is floor(3.125) = 3 and the result is 32, 64 or 96. A tile width of 0 skips the division
// and makes the product 0 whatever is drawn.
double Self::_customBlock_AtRandomTilesX() {
  const int tile = Script::getTileWidth();
  const int n = tile > 0 ? static_cast<int>(std::floor(static_cast<double>(Script::getSceneWidth()) / tile)) : 0;
  return static_cast<double>(Script::randomInt(1, n)) * tile;
}

// The same draw as for X, but from the tile and scene heights, so the two axes stay right when
// tiles or scene are not square.
double Self::_customBlock_AtRandomTileY() {
  const int tile = Script::getTileHeight();
  const int n = tile > 0 ? static_cast<int>(std::floor(static_cast<double>(Script::getSceneHeight()) / tile)) : 0;
  return static_cast<double>(Script::randomInt(1, n)) * tile;
}

// Asks for the block by message under this script's name instead of calling
// _customBlock_Choose1in4 directly; the registration at the end binds the two. A null answer
// becomes 0 so that callers can go on to do arithmetic with it.
rt::Value Self::choose1in4(const rt::Value& a, const rt::Value& b, const rt::Value& c, const rt::Value& d) {
  rt::Value v = Script::sayToScene(NAME, Choose1in4, argsOf({a, b, c, d}));
  return v.isNull() ? rt::Value(0) : v;
}

// Sends level, a and b in that order to the Sub_Dificulty block, with the same fallback of 0 for a
// null answer. The result is still an untyped value, which is why ambientRows converts it before
// using it as a count.
rt::Value Self::subDificulty(double level, const rt::Value& a, const rt::Value& b) {
  rt::Value v = Script::sayToScene(NAME, Sub_Dificulty, argsOf({level, a, b}));
  return v.isNull() ? rt::Value(0) : v;
}

// ---- the landing ----

void Self::init() {
  // Read once, because the flag steers several later steps: training skips the achievement shout
  // and the lifetime jump count, and gets its own pieces and greeting instead of the normal
  // enemies.
  const bool training = ga::isTrue(ga::TUTORIAL);
  put(_StepSize, "_StepSize", 10.0);
  put(_ClickedtoDie, "_ClickedtoDie", false);
  put(_DIEDCONTINUE, "_DIEDCONTINUE", false);
  _customEvent_normal_time();
  _customEvent_set_ship_color();
  put(_FontHULL, "_FontHULL", Script::getFont(ids::HullValueFont));
  put(_FontEMP, "_FontEMP", Script::getFont(ids::EnergyValueFont));
  put(_achthinkertime, "_achthinkertime", 0.0);
  put(_achknowthesayingnumber, "_achknowthesayingnumber", 0.0);
  // The shout is put off by 100 ms instead of being sent from within init, and a training board
  // does not send it at all.
  if (!training && ga::isTrue(ga::AchNotCheatingBool))
    Script::runLater(100, task(this, [](Self*) { Script::shoutToScene(Design_536_536_achievements::ach_not_cheating); }));
  // These are game attributes, not fields of this script, so what the previous board left in them
  // would carry over without this reset. Jumped is only provisional here: create_ship sets it
  // again once it knows how the ship arrives.
  ga::set(ga::ShipIsUpdating, false);
  // The marker for "nothing" is the text "null", not a null value. Comparisons must go through
  // textIs or a text check, as the boss stage test further down does.
  ga::set(ga::EventType, "null");
  ga::set(ga::JUMPINGOUT, false);
  ga::set(ga::NoToolTip, false);
  ga::set(ga::TempBuy, "null");
  ga::set(ga::TurnPassEFFECT, false);
  ga::set(ga::Jumped, false);
  ga::set(ga::Jumping, false);
  Script::runLater(1000, task(this, [](Self* s) { s->landingBanner(); }));
  if (ga::isTrue(ga::ShadersOnOff)) _customEvent_ApplyShaders();
  Script::setOffscreenTolerance(64, 64, 64, 64);
  _customEvent_CreateImageHUD();
  // Must come before readRouteEntry, which uses this count as its index into the route list. A
  // count of 0 becomes 1 here, so the entry read is item 1, the second in the list.
  ga::add(ga::AmountOfJUMPS, 1);
  if (!training) ga::add(ga::TotalJUMPS, 1);
  // The ambience and then the boss stage have to be settled before create_ship, since both decide
  // whether the ship is placed at once. The number of turns below depends on the ambience too.
  readRouteEntry();
  advanceMothershipStage();
  _customEvent_create_ship();
  Script::hideTileLayer(1, "interface_0");
  put(_JumpTime, "_JumpTime", false);
  // A nebula gives 4 turns and any other ambience 3. The local copy is taken straight away, and
  // watchTurns then refreshes it on each update.
  ga::set(ga::TurnsLeft, ga::textIs(ga::AmbientType, "nebula") ? 4 : 3);
  put(_TurnsLeftLocal, "_TurnsLeftLocal", ga::number(ga::TurnsLeft));
  _customEvent_SetDificulty();
  const rt::Value stage = ga::get(ga::BossAmbient);
  // Any value other than the text "null" counts as a boss stage, even one that is not text. The
  // shared level then goes up by one and is copied to the local attribute, for example from 5 to
  // 6; as the level is a game attribute, each further boss-stage board raises it again.
  if (!(stage.isText() && stage.text() == "null")) {
    ga::add(ga::DificultyLevel, 1);
    put(_Leveldificulty, "_Leveldificulty", ga::number(ga::DificultyLevel));
  }
  _customEvent_RandomColor();
  runAmbienceEvent();
  if (training) {
    // Overrides the local level before Board_Dificulty runs, so a training board has level 1 even
    // if the boss stage step above has just copied a higher one. The shared level is left as it
    // is.
    put(_Leveldificulty, "_Leveldificulty", 1.0);
    _customEvent_Board_Dificulty();
    _customEvent_CreateTutorialEnemies();
    Script::runLater(4000, task(this, [](Self* s) { s->trainingGreeting(); }));
  } else {
    _customEvent_Board_Dificulty();
    _customEvent_CreateEnemies();
  }
  // Counting comes after the enemies are created and before the watchers are registered. In the
  // other order the reset to 0 and the climb from it would be changes to a property that already
  // had its boardCleared listener.
  countEnemies();
  registerBoardTasks();
}

void Self::readRouteEntry() {
  const rt::Value route = ga::get(ga::CurrentJumpList);
  // Only the routes 0, 1 and 2 themselves: any other value takes no route.
  const double v = route.isNumber() ? route.toFloat() : -1;
  const int r = v == 0 || v == 1 || v == 2 ? static_cast<int>(v) : -1;
  // The null test below covers two cases at once: no valid route number, and a route attribute
  // that does not yield a list.
  const rt::ListPtr list = r < 0 ? nullptr : ga::get(ga::indexed(ga::JumpPointList, std::to_string(r))).asList();
  // No route to read (a board started outside a run, or a damaged save): the ambience stays as it was.
  if (!list) {
    rt::trace("No route list for \"CurrentJumpList\" " + route.toString() + ": the board keeps the ambience " +
              ga::get(ga::AmbientType).toString());
    return;
  }
  // A new list with copied items, so adding or removing entries in the local attribute does not
  // alter the route kept in the game attributes.
  put(_JumpPointListLocal, "_JumpPointListLocal", std::make_shared<rt::List>(list->items));
  // The fraction is dropped first, so 2.7 reads item 2. The range is checked on the double before
  // the cast to an index; a negative, too large or NaN position fails the check and never reaches
  // the vector.
  const double position = std::trunc(ga::number(ga::AmountOfJUMPS));
  const bool inList = position >= 0 && position < static_cast<double>(_JumpPointListLocal->items.size());
  const rt::Value entry = inList ? _JumpPointListLocal->items[static_cast<size_t>(position)] : rt::Value();
  // Three failures end in the same null here: a position past the end, an entry that is not text,
  // and a text with no known ambience. The trace below tells the first from the other two, and
  // AmbientType is not changed.
  const char* ambience = entry.isText() ? ids::ambienceOfRouteEntry(entry.text()) : nullptr;
  if (!ambience) {
    rt::trace("Jump Point List " + std::to_string(r) + " has no jump point at " + rt::Value(position).toString() +
              " (" + (inList ? entry.toString() : std::string("past its end")) + "): the board keeps the ambience " +
              ga::get(ga::AmbientType).toString());
    return;
  }
  ga::set(ga::AmbientType, ambience);
}

// Within a distance of 1 the stage moves on by one: "null" becomes "boss", and any other stage
// becomes "final_boss". The event for the stage then runs whether or not it has just changed, so a
// board at distance 2 with the stage "boss" still gets its boss event.
void Self::advanceMothershipStage() {
  if (ga::isNumber(ga::DistanceToBOSS) && ga::number(ga::DistanceToBOSS) <= 1)
    ga::set(ga::BossAmbient, ga::textIs(ga::BossAmbient, "null") ? "boss" : "final_boss");
  if (ga::textIs(ga::BossAmbient, "boss")) _customEvent_bossOut_ambient();
  else if (ga::textIs(ga::BossAmbient, "final_boss")) _customEvent_finalboss_ambient();
}

// Turns the ambience text into its event. A value that is not text, or a text not in this chain,
// runs nothing and leaves the board without ambience pieces.
void Self::runAmbienceEvent() {
  const rt::Value v = ga::get(ga::AmbientType);
  const std::string a = v.isText() ? v.text() : "";
  if (a == "normal") _customEvent_normal_ambient();
  else if (a == "meteors") _customEvent_meteors_ambient();
  else if (a == "storm") _customEvent_storm_ambient();
  else if (a == "nebula") _customEvent_nebula_ambient();
  else if (a == "wind") _customEvent_wind_ambient();
  else if (a == "wreckage") _customEvent_wreckage_ambient();
}

// Takes the number from the live members of the enemy group instead of from the creating code, so
// it holds for normal and training boards alike, however many creations succeeded.
void Self::countEnemies() {
  put(_EnemiesCreated, "_EnemiesCreated", 0.0);
  put(_EnemiesKilled, "_EnemiesKilled", 0.0);
  forLiveMembers(ids::EnemyShips, [this](const ActorPtr&) { put(_EnemiesCreated, "_EnemiesCreated", _EnemiesCreated + 1); });
}

void Self::registerBoardTasks() {
  // The two delays keep an order: the grid is built at 10 ms and the enemy preview follows at 20
  // ms.
  Script::runLater(10, task(this, [](Self* s) { s->buildBoardGrid(); }));
  Script::runLater(20, task(this, [](Self* s) { s->enemyPreview(); }));
  Script::runPeriodically(1000, listener(this, [](Self* s, rt::Args) { s->runClockTick(); }));
  // One function object serves both the mouse and the keyboard, so a press of either kind goes
  // through the same clickOrKey.
  auto press = listener(this, [](Self* s, rt::Args) { s->clickOrKey(); });
  addMousePressedListener(press);
  addAnyKeyPressedListener(press);
  // This listens to the script's own _ShipisUpdating, not to the game attribute. The link between
  // them is watchTurns, which copies the attribute over on each update; without that copy
  // starStreaks would not hear of a change.
  addPropertyChangeListener("_ShipisUpdating", rt::Value(""),
                            listener(this, [](Self* s, rt::Args a) { s->starStreaks(a.empty() ? rt::Value() : a[0]); }));
  addWhenUpdatedListener(nullptr, listener(this, [](Self* s, rt::Args) { s->watchTurns(); }));
  // Drawn once per board, giving a whole number of seconds from 4 to 7 that stays the same for
  // every later storm tick.
  const int stormPeriod = Script::randomInt(4, 7) * 1000;
  // The timer is registered on every board and tests the ambience at each tick, so a change of
  // AmbientType during play starts or stops the storms. It does not go through the listener
  // wrapper and therefore tests isEnabled itself.
  Script::runPeriodically(stormPeriod, task(this, [](Self* s) {
                            if (s->isEnabled() && ga::textIs(ga::AmbientType, "storm")) s->_customEvent_storm_ambient();
                          }));
  // Polls the flag once a second, so End_FX runs again each second for as long as _ENDFX stays
  // set, and may start up to a second after it is raised.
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
  // Checked on arrival as well, so a ship that lands with a nearly spent hull gets the notice
  // without having to be hit first.
  _customEvent_low_hull();
  if (!ga::isTrue(ga::FirstLastJump)) ga::copy(ga::ShipEnergy, ga::ShipEnergyCap);
  // The ship is placed at once when advanced landing is off, in a nebula, or at the final boss.
  // Otherwise it is created out of sight and Jumped stays false.
  const bool direct = !ga::isTrue(ga::AdvancedJumpLanding) || ga::textIs(ga::AmbientType, "nebula") ||
                      ga::textIs(ga::BossAmbient, "final_boss");
  const ids::ShipPlacement ship = ids::shipOf(ga::get(ga::ShipType), ga::get(ga::KnightMode));
  if (direct) {
    // Only X is set for a direct landing. Y keeps the attribute's value, 256 by default, and the
    // ship type's offset is added at creation: an offset of 8 would place the ship at 264.
    put(_CreateShipatX, "_CreateShipatX", 224.0);
    if (ship.type >= 0) put(_Ship, "_Ship", create(ship.type, _CreateShipatX, _CreateShipatY + ship.offset, "front"));
    ga::set(ga::Jumped, true);
    return;
  }
  ga::set(ga::Jumped, false);
  put(_CreateShipatX, "_CreateShipatX", -64.0);
  put(_CreateShipatY, "_CreateShipatY", -64.0);
  // A negative type means there is no ship to create. The position attributes and Jumped have been
  // set by then, but _Ship keeps its earlier value.
  if (ship.type < 0) return;
  put(_Ship, "_Ship", create(ship.type, _CreateShipatX, _CreateShipatY + ship.offset, "front"));
  // The actor already exists for code that needs _Ship; only its drawing is turned off while it
  // waits outside the board at -64, -64.
  if (_Ship) _Ship->disableActorDrawing();
}

void Self::_customEvent_set_ship_color() { put(_Shipcolor, "_Shipcolor", ids::shipColorOf(ga::get(ga::ShipType))); }

// The chosen colour is kept in _BackgroundColor because the storm needs it later: after the white
// flash it puts this colour back.
void Self::_customEvent_RandomColor() {
  put(_RandomColor, "_RandomColor", static_cast<double>(Script::randomInt(0, 3)));
  put(_BackgroundColor, "_BackgroundColor", ids::backgroundColor(static_cast<int>(_RandomColor)));
}

// ---- ambiences ----

void Self::ambientBackdrop(int typeA, int typeB, int typeC) {
  const int w = Script::getSceneWidth(), h = Script::getSceneHeight();
  // Each group has its own range for the number of pieces, so a backdrop has from 1 + 6 + 9 = 16
  // to 2 + 9 + 16 = 27 of them. Positions are drawn independently and pieces may overlap.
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

// Fills three rows with meteors or wrecks. The first two rows lie at fixed heights and the third
// at 224 or 256; the difficulty block decides how many slots each row has.
void Self::ambientRows(bool wreckage) {
  struct Row {
    double level, a, b;
    double stepP, stepQ;
  };
  // Level, a and b go to subDificulty; the two steps are the possible spacings. Wreckage changes
  // the spacing of the first row only, from 64 or 96 to 96 or 320.
  const Row rows[] = {{4, 3, 2, wreckage ? 96.0 : 64.0, wreckage ? 320.0 : 96.0},
                      {3, 2, 1, 96, 320},
                      {4, 1, 2, 96, 320}};
  for (int r = 0; r < 3; ++r) {
    const Row& row = rows[r];
    double y = r == 0 ? 96 : r == 1 ? 192 : _customBlock_Coin_Flip(rt::Value(224), rt::Value(256)).toFloat();
    put(_Yposition, "_Yposition", y);
    // The block's answer is untyped, so it is made a finite number and cut to whole slots: 2.9
    // gives 2, and zero or less leaves the row empty. The loop's own limit of 1000 stops a huge
    // answer from flooding the board.
    const double slots = std::trunc(ga::finite(Script::asNumber(subDificulty(row.level, row.a, row.b))));
    for (int i = 1; i <= slots && i <= 1000; ++i) {
      put(_CreateAmbientatX, "_CreateAmbientatX", static_cast<double>(Script::randomInt(1, 100)));
      // Draws of 91 to 100 leave the slot empty, about one in ten. The slot still counts, so the
      // later pieces do not move up to close the gap.
      if (_CreateAmbientatX > 90) continue;
      if (!wreckage) {
        const int type = _customBlock_Coin_Flip(ids::MeteorHazardA, ids::MeteorHazardB).toInt();
        // The step is drawn anew for every slot, so the pieces are not evenly spaced. With steps
        // of 64 and 96, slot 2 at 96 and slot 3 at 64 both land on x = 192.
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
      // The name is joined from the look and a size: look 2 with "64" asks for "Animation264". A
      // new look needs an animation for both sizes.
      wreck->setAnimation("Animation" + std::to_string(look) +
                          _customBlock_Coin_Flip(rt::Value("32"), rt::Value("64")).toString());
      const int bits = Script::randomInt(2, 4);
      ActorPtr last = wreck;
      for (int k = 0; k < bits; ++k) {
        // Each particle takes its x from the piece before it, the first from the wreck, while y
        // stays that of the row. If one cannot be created the chain ends there, as there is no
        // piece left to follow.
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
  // The final boss board gets the backdrop alone; the rows are left out, so no meteor hazards are
  // placed on it. The wreckage ambience does the same with its wrecks.
  if (ga::textIs(ga::BossAmbient, "final_boss")) return;
  ambientRows(false);
}

void Self::_customEvent_wreckage_ambient() {
  ambientBackdrop(ids::WreckBackdropA, ids::WreckBackdropB, ids::WreckBackdropC);
  if (ga::textIs(ga::BossAmbient, "final_boss")) return;
  ambientRows(true);
}

// One lightning strike with its clouds. It runs at landing and again from the storm timer, and
// each run adds 3 to 6 more cloud actors.
void Self::_customEvent_storm_ambient() {
  Script::setColorBackground(0xFFFFFF, 0xFFFFFF);
  // The flash lasts 100, 150, 200 or 300 ms before the board's own colour returns. The thunder is
  // scheduled from inside that task, so its 350 or 450 ms count from the end of the flash: a 200
  // ms flash is heard after 550 or 650 ms.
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
    // Clouds start outside the scene. One drawn at least 8 pixels to the left may have any height;
    // all the others must lie 8 to 32 pixels above or below the scene, since their x may fall
    // within its width.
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
  // Training wrecks hold 24 to 32 scrap and always use a size 32 animation, a narrower choice than
  // the wrecks of ambientRows.
  const auto wreck = [](double x, double y) {
    if (ActorPtr w = create(ids::ScrapWreck, x, y, "middle")) {
      w->setActorValue("scrap", Script::randomInt(24, 32));
      w->setAnimation("Animation" + std::to_string(Script::randomInt(1, 3)) + "32");
    }
  };
  const auto orb = [](double x, double y) {
    if (ActorPtr o = create(ids::EnergyOrb, x, y, "back")) o->setActorValue("energy", 2);
  };
  // Parts 2 and 3 share one layout, part 4 adds wrecks and energy orbs, and "end" uses the normal
  // enemy creation. For any other part nothing is created here.
  if (ga::textIs(ga::TutorialPart, "part2") || ga::textIs(ga::TutorialPart, "part3")) {
    create(ids::ResetTrainingButton, 4, 4, "interface_front2");
    create(ids::TrainingEnemy, 160, 128, "back");
    create(ids::TrainingEnemy, 224, 224, "back");
  } else if (ga::textIs(ga::TutorialPart, "part4")) {
    create(ids::ResetTrainingButton, 4, 4, "interface_front2");
    // The first entry spells out std::pair so that the element type of the list can be deduced;
    // the plain braces after it rely on that.
    for (auto [x, y] : {std::pair{128, 192}, {160, 128}, {224, 160}, {288, 160}}) create(ids::TrainingEnemy, x, y, "back");
    for (auto [x, y] : {std::pair{128, 160}, {192, 128}, {256, 192}}) wreck(x, y);
    for (auto [x, y] : {std::pair{160, 96}, {224, 128}, {224, 224}, {256, 160}, {288, 128}}) orb(x, y);
  } else if (ga::textIs(ga::TutorialPart, "end")) {
    _customEvent_CreateEnemies();
  }
}

// ---- watchers and the enemy phase ----

void Self::_customEvent_low_hull() {
  // A hull that is not a number or is below 0 raises no notice. The threshold depends on the
  // maximum: with a maximum of 3 the notice comes at hull 1 or 0, with a maximum of 1 only at 0.
  // _HullAlarm is set before the delayed part, so repeated calls do not stack up sounds and
  // labels.
  if (!ga::isNumber(ga::ShipHull) || ga::number(ga::ShipHull) < 0) return;
  double limit;
  if (ga::isNumber(ga::ShipHullMAX) && ga::number(ga::ShipHullMAX) >= 2) limit = 1;
  else if (ga::isNumber(ga::ShipHullMAX) && ga::number(ga::ShipHullMAX) == 1) limit = 0;
  else return;
  if (!ga::isNumber(ga::ShipHull) || ga::number(ga::ShipHull) > limit || _HullAlarm) return;
  put(_HullAlarm, "_HullAlarm", true);
  Script::runLater(1000, task(this, [](Self*) {
                     Script::playSoundOnChannel(Script::getSound(ids::HullAlarmSound), 19);
                     ActorPtr label = create(ids::HullNoticeLabel, 305, 320, "interface_front");
                     if (!label) return;
                     const rt::Value text[] = {rt::Value("[HULL LOW]")};
                     label->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(text, 1));
                     // The label is created at y = 320 and slides up to 280 in half a second.
                     label->moveTo(305, 280, 0.5, platform::tween::Expo::easeOut);
                   }));
}

// Runs on each update. It mirrors two game attributes into fields, which the property listener
// depends on, and then looks for the end of the final battle. Both batteries must be numbers equal
// to 0, so one that has no number yet does not count as destroyed.
void Self::watchTurns() {
  put(_TurnsLeftLocal, "_TurnsLeftLocal", ga::number(ga::TurnsLeft));
  put(_ShipisUpdating, "_ShipisUpdating", ga::isTrue(ga::ShipIsUpdating));
  // Not once an ending is under way: a pilot whose death the turn pass has found keeps it, even when the last
  // battery falls meanwhile (its report would otherwise read as a peace).
  if (!_STARTEND && ga::textIs(ga::BossAmbient, "final_boss") && ga::isNumber(ga::BossBattery1) &&
      ga::number(ga::BossBattery1) == 0 && ga::isNumber(ga::BossBattery2) && ga::number(ga::BossBattery2) == 0) {
    // EndingType is set before the ending starts. Leaving by ejection gives an ending of its own.
    ga::set(ga::EndingType, ga::textIs(ga::EventType, "eject") ? "peace_eject" : "peace");
    _customEvent_start_end();
  }
}

// Asks for an enemy phase. Pause and death are tested now and not again when the delayed phase
// begins; a request made while paused is dropped, not kept for later. Without an engine the pause
// test is passed over.
void Self::_customEvent_UPDATE_ALL() {
  if (Script::engine() && Script::engine()->isPaused()) return;
  if (ga::isTrue(ga::SHIPISDEAD)) return;
  Script::runLater(ga::stepMs(2), task(this, [](Self* s) { s->enemyPhase(); }));
}

// The actors act at once, while the turn itself closes in a later task. Until that task has run,
// any further phase is turned away by the two flags.
void Self::enemyPhase() {
  // _IsUpdating is set one step later; phaseRunning_ also turns away a second phase due in the same step.
  if (_IsUpdating || phaseRunning_) return;
  phaseRunning_ = true;
  Script::runLater(10, task(this, [](Self* s) {
                     s->put(s->_IsUpdating, "_IsUpdating", true);
                     if (ga::isNumber(ga::ShipHull) && ga::number(ga::ShipHull) <= s->_MinimumHULL) s->_customEvent_slow_time();
                     Script::playSoundOnChannel(Script::getSound(ids::MoveSound), 8);
                   }));
  // Over a snapshot: the handlers may create, recycle or loop over actors themselves.
  Script::forEachActorOnScreen([](const ActorPtr& a) {
    // ActionPass goes first and its handlers may kill or recycle the actor. The test before UPDATE
    // keeps the second message from reaching an actor that is gone, which the snapshot would still
    // list.
    a->shout(Design_43_43_PiratesShips::ActionPass, {});
    if (!a->isDead() && !a->recycled) a->shout(Design_43_43_PiratesShips::UPDATE, {});
  });
  // Two steps plus 10 ms: with a step time of 0.2 s this is 410 ms. The flags are lowered only
  // after TurnPass, so a phase cannot begin while the turn is still being counted.
  Script::runLater((2 * ga::stepTime() + 0.01) * 1000, task(this, [](Self* s) {
                     s->_customEvent_normal_time();
                     s->_customEvent_TurnPass();
                     s->put(s->_IsUpdating, "_IsUpdating", false);
                     s->phaseRunning_ = false;
                   }));
}

void Self::_customEvent_normal_ambient() {}
// A nebula places nothing of its own here; what sets it apart in this code is the fourth turn and
// the direct landing.
void Self::_customEvent_nebula_ambient() {}
// The four winds push by 32 pixels, the size of one board tile, along a single axis: 0 to the
// left, 1 up, 2 to the right and 3 down.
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
  c.behavior(Self::BEHAVIOR_ID, Self::NAME)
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
  c.block(Self::Choose1in4, &Self::_customBlock_Choose1in4)
      .block(Self::Sub_Dificulty, &Self::_customBlock_Sub_Dificulty);
  // The class's statics by name.
  auto statics = rt::newMap();
  statics->set(rt::Value("_customBlock_Coin_Flip"), rt::Value(rt::fn([](rt::Args a) {
                 // The blocks in this map are static, so the lambdas capture nothing and can be
                 // called by name without a script instance. The keys must keep the exact method
                 // names, as callers look them up by that text.
                 return Self::_customBlock_Coin_Flip(rt::detail::argAt(a, 0), rt::detail::argAt(a, 1));
               })));
  statics->set(rt::Value("_customBlock_AtRandomTilesX"),
               rt::Value(rt::fn([](rt::Args) { return Self::_customBlock_AtRandomTilesX(); })));
  statics->set(rt::Value("_customBlock_AtRandomTileY"),
               rt::Value(rt::fn([](rt::Args) { return Self::_customBlock_AtRandomTileY(); })));
  c.info().meta()["statics"] = rt::Value(statics);
}

}  // namespace scripts
