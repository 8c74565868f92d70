#pragma once
// AutoPlayer: plays the combat board as a person would, through the real input path. The random style hovers a
// board tile in reach of the ship's energy and clicks it; the careful style reads the board (enemy shots and where
// they fly next, hazards, enemy ships) and picks the safest of waiting, moving and firing the main weapon, with a
// seeded tie-break, and can aim at a kind of boss part. Both wait while the ship's step, the enemies' phase or a
// scene change runs, answer the death prompt, and close what a click of theirs opened (the options under the action
// bar, the ejection dialog) before they decide again. It owns only its generator, its style and its counters.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "InputDriver.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Scene.h"
#include "scripts/bosses/ActorEvents_708.h"
#include "scripts/bosses/Design_378_378_BossHead.h"
#include "scripts/combat/Design_46_46_gridinterface.h"
#include "scripts/ship/ActorEvents_1040.h"

struct AutoPlayer {
  enum class Outcome { Running, JumpedOut, Died, Won, Other };
  enum class Style { Random, Careful };
  // What the careful style shoots at on a final-boss board: anything, the batteries only, or the head first.
  enum class Aim { Any, Batteries, Head };

  explicit AutoPlayer(InputDriver& input, uint64_t seed, Style style = Style::Random)
      : input_(input), rng_(seed), style_(style) {}

  Aim aim = Aim::Any;
  // Set by the caller to have the player press the eject button (twice: arm, then open) and confirm, in every style.
  bool wantEject = false;
  // Set by the caller on a final-boss board the ship will not survive: it flies next to a part it aims at and
  // ejects there, so that the ship left behind blows up against it.
  bool kamikaze = false;

  // One decision and the frames that follow it.
  void act() {
    using orlinth::Script;
    orlinth::Engine* e = Script::engine();
    if (!e || !e->scene || e->scene->ID != 0 || Script::isTransitioning() || Script::getGameAttribute("ship_is_updating").toBool()) {
      input_.frames(5);
      return;
    }
    if (Script::getGameAttribute("SHIP IS DEAD").toBool()) {
      // The death prompt waits for a press anywhere.
      input_.click(272, 168);
      input_.frames(10);
      return;
    }
    if (closeWhatOpened()) return;
    if (style_ == Style::Careful) return careful();
    if (ejectWhenWanted()) return;
    std::vector<orlinth::ActorPtr> legal;
    const double energy = Script::asNumber(Script::getGameAttribute("ship energy"));
    for (const orlinth::ActorPtr& a : Script::getActorsOfType(Script::getActorType(35))) {
      if (!a || !a->isAlive()) continue;
      auto b = a->behaviors ? a->behaviors->find("gridinterface") : nullptr;
      if (!b || !b->script) continue;
      auto& tile = static_cast<scripts::Design_46_46_gridinterface&>(*b->script);
      if (!tile._ShiponTile && tile._EnergyMoveCost <= energy && tile._EnergyMoveCost >= 1) legal.push_back(a);
    }
    if (legal.empty()) {
      input_.frames(10);
      return;
    }
    const orlinth::ActorPtr pick = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(rng_)];
    const double x = pick->getX() + 16, y = pick->getY() + 16;
    input_.moveTo(x, y);
    input_.frames(3);
    input_.click(x, y);
    input_.frames(5);
    ++presses;
  }

  // The outcome seen from the scene the game is in.
  static Outcome outcome() {
    orlinth::Engine* e = orlinth::Script::engine();
    if (!e || !e->scene) return Outcome::Other;
    switch (e->scene->ID) {
      case 0: return Outcome::Running;
      case 1: return Outcome::JumpedOut;
      case 3: return Outcome::Died;
      case 6: return Outcome::Won;
      default: return Outcome::Other;
    }
  }

  int presses = 0, shots = 0, waits = 0;

private:
  using Cell = std::pair<int, int>;
  struct Tile {
    orlinth::ActorPtr actor;
    Cell cell;
    double cost;
    bool ship;
  };
  static constexpr int EnemyShips = 5, EnemyShots = 7, AmbientHazards = 9, EnergyPickups = 10, ScrapPickups = 12, BossBattery = 726, EjectAnswer = 658;
  static constexpr int BossEngine = 708, CloseOptions = 840;
  // The action bar's buttons: a tile under one of them takes no click.
  static constexpr int BarButtons[] = {189, 532, 534, 77, 536, 79, 538, 81, 75};
  static constexpr int EventsBox = 652;

  static Cell cellAt(double x, double y) { return {static_cast<int>(std::floor(x / 32)), static_cast<int>(std::floor(y / 32))}; }
  static bool live(const orlinth::ActorPtr& a) { return a && a->isAlive() && !a->recycled; }

  // The board's danger: cells hit now by what stays (hazards, ships, explosions) and, per step ahead, by the
  // enemy shots flying on; and the cells next to enemy ships or in their lines, a lesser risk.
  struct Danger {
    std::map<Cell, double> still, near, gain;  // gain: scrap and energy to pick up
    std::map<Cell, double> shot[4];  // shot[s]: where the shots are after s steps
    double at(const Cell& c, int steps) const {
      double d = get(still, c) * 10 + get(near, c);
      for (int s = 0; s <= std::min(steps, 3); ++s) d += get(shot[s], c) * (s == 0 ? 4 : 10);
      for (int s = steps + 1; s <= 3; ++s) d += get(shot[s], c) * (s == steps + 1 ? 2 : 0.5);
      return d;
    }
    static double get(const std::map<Cell, double>& m, const Cell& c) {
      auto it = m.find(c);
      return it == m.end() ? 0 : it->second;
    }
  };

  static void markBox(std::map<Cell, double>& m, const orlinth::Actor& a, double dx, double dy, double w) {
    const double x0 = a.getX() + dx + 4, y0 = a.getY() + dy + 4;
    const double x1 = a.getX() + dx + std::max(8.0, a.getWidth() - 4), y1 = a.getY() + dy + std::max(8.0, a.getHeight() - 4);
    const Cell lo = cellAt(x0, y0), hi = cellAt(x1, y1);
    for (int cx = lo.first; cx <= hi.first; ++cx)
      for (int cy = lo.second; cy <= hi.second; ++cy) m[{cx, cy}] += w;
  }

  static bool engineWrecked(const orlinth::ActorPtr& a) { return engineWrecked(*a); }
  static bool engineWrecked(const orlinth::Actor& a) {
    auto b = a.behaviors ? a.behaviors->find(scripts::ActorEvents_708::NAME) : nullptr;
    return b && b->script && std::static_pointer_cast<scripts::ActorEvents_708>(b->script)->_DieonlyONCE;
  }
  static bool bossBoard() { return orlinth::Script::getGameAttribute("BossAmbient").toString() != "null"; }
  // Whether the aim lets the main weapon shoot at the enemy.
  bool wanted(orlinth::Actor& a) const {
    if (a.typeID == BossEngine && engineWrecked(a)) return false;
    const Aim want = goingFor();
    if (orlinth::Script::getGameAttribute("BossAmbient").toString() != "final_boss" || want == Aim::Any) return true;
    const bool battery = a.typeID == BossBattery, head = isBossHead(a);
    if (want == Aim::Batteries) return battery || (!head && !batteriesLeft());
    return !battery;
  }

  Danger readDanger() const {
    using orlinth::Script;
    Danger d;
    orlinth::Engine* e = Script::engine();
    if (!e || !e->tables.allActors) return d;
    for (const orlinth::ActorPtr& a : e->tables.allActors->values()) {
      if (!live(a) || !a->type) continue;
      const int g = a->getGroupID();
      if (g == ScrapPickups || g == EnergyPickups) {
        markBox(d.gain, *a, 0, 0, 1);
        continue;
      }
      if (a->typeID == BossEngine && engineWrecked(a)) {
        // A wrecked engine of the mothership is the way inside: fly into it.
        markBox(d.gain, *a, 0, 0, 25);
        continue;
      }
      if (g == EnemyShips && kamikaze && wanted(*a)) {
        for (int ox = -1; ox <= 1; ++ox)
          for (int oy = -1; oy <= 1; ++oy) markBox(d.gain, *a, ox * 32, oy * 32, 6);
      }
      if (g == EnemyShips && wanted(*a)) {
        // Under a target, in the main weapon's reach: worth flying to.
        const double weight = bossBoard() ? 2.0 : 0.4;
        for (int k = 1; k <= 3; ++k) markBox(d.gain, *a, 0, a->getHeight() - 32 + 32 * k, weight);
      }
      const bool danger = scripts::ActorEvents_1040::isDanger(*a) || g == AmbientHazards;
      if (!danger) continue;
      auto bullet = a->behaviors ? a->behaviors->find("pirate bullet") : nullptr;
      if (bullet && bullet->script) {
        const double ang = a->getAngle();
        const double dx = std::round(-std::sin(ang)), dy = std::round(std::cos(ang));
        for (int s = 0; s < 4; ++s) markBox(d.shot[s], *a, dx * 32 * s, dy * 32 * s, 1);
        continue;
      }
      if (g == EnemyShots) {
        // A shot that is no pirate bullet (a beam, a barrier): as if it stayed.
        markBox(d.still, *a, 0, 0, 1);
        continue;
      }
      markBox(d.still, *a, 0, 0, 1);
      // A head about to walk to its next station sweeps everything between.
      if (const scripts::Design_378_378_BossHead* h = g == EnemyShips ? headOf(*a) : nullptr) {
        double x, y;
        if (h->standsAfter(1, x, y) && (x != a->getX() || y != a->getY()))
          for (int k = 1; k <= 4; ++k) markBox(d.still, *a, (x - a->getX()) * k / 4, (y - a->getY()) * k / 4, 1);
      }
      // The mothership's engines neither move nor fire: only touching one hurts.
      if (g == EnemyShips && a->typeID != BossEngine) {
        // A ship may move next to where it is, or fire along where it faces (a shot starts on the ship and flies a
        // tile a step; some fire a spread at 45 degrees either side).
        for (int ox = -1; ox <= 1; ++ox)
          for (int oy = -1; oy <= 1; ++oy) markBox(d.near, *a, ox * 32, oy * 32, 1.0);
        const double ang = a->getAngle();
        for (int side = -1; side <= 1; ++side) {
          const double s2 = ang + side * 0.7853981633974483;
          const double fx = std::round(-std::sin(s2)), fy = std::round(std::cos(s2));
          const double w = side == 0 ? 1.0 : 0.4;
          for (int k = 1; k <= 4; ++k) markBox(d.near, *a, fx * 32 * k, fy * 32 * k, w * (k == 1 ? 6 : k == 2 ? 4 : k == 3 ? 1.5 : 0.5));
        }
      }
    }
    return d;
  }

  static bool underBar(double x, double y) {
    for (int type : BarButtons) {
      auto t = orlinth::Script::getActorType(type);
      if (!t) continue;
      for (const orlinth::ActorPtr& b : orlinth::Script::getActorsOfType(t))
        if (live(b) && x >= b->getX() && x < b->getX() + b->getWidth() && y >= b->getY() && y < b->getY() + b->getHeight())
          return true;
    }
    return false;
  }

  std::vector<Tile> readTiles() const {
    using orlinth::Script;
    std::vector<Tile> tiles;
    for (const orlinth::ActorPtr& a : Script::getActorsOfType(Script::getActorType(35))) {
      if (!live(a)) continue;
      auto b = a->behaviors ? a->behaviors->find("gridinterface") : nullptr;
      if (!b || !b->script) continue;
      auto& t = static_cast<scripts::Design_46_46_gridinterface&>(*b->script);
      if (!t._ShiponTile && underBar(a->getX() + 16, a->getY() + 16)) continue;
      tiles.push_back({a, cellAt(a->getX() + 16, a->getY() + 16), t._EnergyMoveCost, t._ShiponTile});
    }
    return tiles;
  }

  // The enemy the main weapon would reach from the cell: a live enemy ship above, in the same column, within four
  // tiles (with the aim's preference on a final-boss board), or null.
  orlinth::ActorPtr targetAbove(const Cell& ship) const {
    using orlinth::Script;
    orlinth::Engine* e = Script::engine();
    if (!e || !e->tables.allActors) return nullptr;
    orlinth::ActorPtr best;
    double bestDist = 1e9;
    for (const orlinth::ActorPtr& a : e->tables.allActors->values()) {
      if (!live(a) || a->getGroupID() != EnemyShips) continue;
      const double x0 = a->getX(), x1 = a->getX() + a->getWidth(), bottom = a->getY() + a->getHeight();
      const double sx = ship.first * 32 + 16, sy = ship.second * 32;
      // The shot is as wide as the ship: its middle well inside the target, not on its edge.
      if (sx < x0 + 12 || sx > x1 - 12 || bottom > sy + 8) continue;
      const double dist = sy - bottom;
      if (dist > reach() * 32) continue;
      if (!wanted(*a)) continue;
      if (dist < bestDist) bestDist = dist, best = a;
    }
    return best;
  }
  // How many tiles above the ship the main weapon reaches, by ship type: the arrow about three,
  // the punch and the ball about two, the knife, the bash and the slash touch the next tile.
  static int reach() {
    const std::string t = orlinth::Script::getGameAttribute("ship_type").toString();
    if (t == "balista") return 3;
    if (t == "hammer" || t == "staff") return 2;
    return 1;
  }
  // Where the main weapon's recoil pushes the ship, in tiles down: the arrow and the ball a tile down, the punch a
  // tile up, the rest not at all.
  static int recoil() {
    const std::string t = orlinth::Script::getGameAttribute("ship_type").toString();
    return t == "balista" || t == "staff" ? 1 : t == "hammer" ? -1 : 0;
  }
  static bool finalBoard() { return orlinth::Script::getGameAttribute("BossAmbient").toString() == "final_boss"; }
  static bool outBoard() { return orlinth::Script::getGameAttribute("BossAmbient").toString() == "boss"; }

  // The cells from which the main weapon reaches the part: the columns well inside it, `reach()` rows below it.
  static void cellsBelow(const orlinth::Actor& goal, std::vector<Cell>& cells) {
    cellsBelow(goal.getX(), goal.getY(), goal.getWidth(), goal.getHeight(), cells);
  }
  static void cellsBelow(double x, double y, double w, double h, std::vector<Cell>& cells) {
    const int bottomRow = static_cast<int>(std::ceil((y + h) / 32 - 0.25));
    for (int cx = static_cast<int>(std::floor(x / 32)); cx * 32 + 16 <= x + w - 12; ++cx) {
      if (cx * 32 + 16 < x + 12) continue;
      for (int k = 0; k < reach(); ++k) cells.push_back({cx, bottomRow + k});
    }
  }

  // On the boss-out board: the cells of a wrecked engine (flying into it is the way inside), else those from which
  // the main weapon reaches the weakest engine left, the nearer of two alike. `wreck` tells which.
  std::vector<Cell> engineCells(const Cell& ship, bool& wreck) const {
    using orlinth::Script;
    std::vector<Cell> cells;
    wreck = false;
    if (!outBoard()) return cells;
    orlinth::ActorPtr goal;
    double best = 1e18;
    for (const orlinth::ActorPtr& a : Script::getActorsOfType(Script::getActorType(BossEngine))) {
      if (!live(a)) continue;
      const bool wrecked = engineWrecked(a);
      auto b = a->behaviors ? a->behaviors->find(scripts::ActorEvents_708::NAME) : nullptr;
      const double life = b && b->script ? std::static_pointer_cast<scripts::ActorEvents_708>(b->script)->_Life : 0;
      const double dx = a->getX() + a->getWidth() / 2 - (ship.first * 32 + 16), dy = a->getY() - ship.second * 32;
      const double rank = (wrecked ? 0 : 1e6 + life * 1000) + std::abs(dx) + std::abs(dy);
      if (rank < best) best = rank, goal = a, wreck = wrecked;
    }
    if (!goal) return cells;
    if (!wreck) {
      cellsBelow(*goal, cells);
      return cells;
    }
    const Cell lo = cellAt(goal->getX() + 4, goal->getY() + 4), hi = cellAt(goal->getX() + goal->getWidth() - 4, goal->getY() + goal->getHeight() - 4);
    for (int cx = lo.first; cx <= hi.first; ++cx)
      for (int cy = lo.second; cy <= hi.second; ++cy) cells.push_back({cx, cy});
    return cells;
  }

  // On the final-boss board: the part the aim goes for (the weaker battery for the peacemaker, the head for the
  // others), or null.
  orlinth::ActorPtr firingGoal(const Cell& ship) const {
    using orlinth::Script;
    orlinth::Engine* e = Script::engine();
    const Aim want = goingFor();
    if (!e || !e->tables.allActors || !finalBoard() || want == Aim::Any) return nullptr;
    orlinth::ActorPtr goal;
    double best = 1e18;
    for (const orlinth::ActorPtr& a : e->tables.allActors->values()) {
      if (!live(a) || a->getGroupID() != EnemyShips) continue;
      double rank;
      if (want == Aim::Batteries && batteriesLeft()) {
        if (a->typeID != BossBattery) continue;
        const rt::Value n = a->getActorValue("BatteryNumber");
        const double life = Script::asNumber(Script::getGameAttribute(n.isNumber() && n.toFloat() == 2 ? "BossBattery2" : "BossBattery1"));
        if (!(life > 0)) continue;
        const double dx = a->getX() + a->getWidth() / 2 - (ship.first * 32 + 16);
        rank = life * 1000 + std::abs(dx);  // the weaker first, then the nearer
      } else {
        if (!isBossHead(*a)) continue;
        rank = 0;
      }
      if (rank < best) best = rank, goal = a;
    }
    return goal;
  }
  // The cells from which the main weapon reaches the goal: where it is, or for a head that walks its round, where
  // it stands once the ship has spent `spent` more energy.
  static std::vector<Cell> firingCells(const orlinth::ActorPtr& goal, int spent = 0) {
    std::vector<Cell> cells;
    if (!goal) return cells;
    double x = goal->getX(), y = goal->getY();
    if (const scripts::Design_378_378_BossHead* h = spent > 0 ? headOf(*goal) : nullptr) h->standsAfter(spent, x, y);
    cellsBelow(x, y, goal->getWidth(), goal->getHeight(), cells);
    return cells;
  }
  static double tilesTo(const std::vector<Cell>& cells, const Cell& c) {
    double d = 1e9;
    for (const Cell& g : cells) d = std::min<double>(d, std::max(std::abs(g.first - c.first), std::abs(g.second - c.second)));
    return cells.empty() ? 0 : d;
  }

  // What the player goes for: its aim, but the batteries once the head is seen to jump about the board (a head that
  // moves on every enemy phase is out of reach by the time the ship gets under it), unless its round can be read
  // from its counter, as the first mothership's can.
  Aim goingFor() const {
    return aim == Aim::Head && headMoves_ && !scripts::Design_378_378_BossHead::walksRound() ? Aim::Batteries : aim;
  }
  void watchHead() {
    using orlinth::Script;
    orlinth::Engine* e = Script::engine();
    if (!finalBoard() || !e || !e->tables.allActors) {
      headSeen_ = false;
      headMoves_ = false;
      return;
    }
    for (const orlinth::ActorPtr& a : e->tables.allActors->values()) {
      if (!live(a) || a->getGroupID() != EnemyShips || !isBossHead(*a)) continue;
      const std::pair<double, double> at{a->getX(), a->getY()};
      if (headSeen_ && at != headAt_) headMoves_ = true;
      headSeen_ = true;
      headAt_ = at;
      return;
    }
  }

  static const scripts::Design_378_378_BossHead* headOf(const orlinth::Actor& a) {
    auto b = a.behaviors ? a.behaviors->find(scripts::Design_378_378_BossHead::NAME) : nullptr;
    return b && b->script ? static_cast<const scripts::Design_378_378_BossHead*>(b->script.get()) : nullptr;
  }
  static bool isBossHead(orlinth::Actor& a) {
    if (headOf(a)) return true;
    auto b = a.behaviors ? a.behaviors->find("Pirates Ships") : nullptr;
    if (!b || !b->script) return false;
    return a.getValue("Pirates Ships", "_IsBOSS").toBool() && !a.getValue("Pirates Ships", "_IsaTurret").toBool();
  }
  static bool batteriesLeft() {
    using orlinth::Script;
    return Script::asNumber(Script::getGameAttribute("BossBattery1")) > 0 ||
           Script::asNumber(Script::getGameAttribute("BossBattery2")) > 0;
  }

  void press(const orlinth::ActorPtr& tile) {
    using orlinth::Script;
    const double before = Script::asNumber(Script::getGameAttribute("ship energy"));
    const double x = tile->getX() + 16, y = tile->getY() + 16;
    input_.moveTo(x, y);
    input_.frames(3);
    input_.click(x, y);
    input_.frames(5);
    ++presses;
    // A press the board did not take yet (the landing still running): a moment before the next look.
    if (Script::asNumber(Script::getGameAttribute("ship energy")) == before &&
        !Script::getGameAttribute("ship_is_updating").toBool())
      input_.frames(20);
  }

  // What a click on the board opened, seen to before any other decision: the options (the ship-properties button
  // lies under the action bar) closed again, the ejection dialog (the eject button's second press) answered as the
  // player means (confirmed when it wants out, else closed). Whether one was open.
  bool closeWhatOpened() {
    using orlinth::Script;
    if (Script::getGameAttribute("MenuType").toString() == "options") {
      if (const orlinth::ActorPtr close = MenuLive(CloseOptions)) {
        const double x = close->getX() + close->getWidth() / 2, y = close->getY() + close->getHeight() / 2;
        input_.moveTo(x, y);
        input_.frames(3);
        input_.click(x, y);
      }
      input_.frames(40);
      return true;
    }
    const std::string event = Script::getGameAttribute("Event Type").toString();
    if (event.empty() || event == "null") return false;
    ejecting();
    return true;
  }

  // The eject button pressed (twice over two decisions: arm, then open) once the ship has landed, when the caller
  // or the kamikaze run wants out. Whether it was.
  bool ejectWhenWanted() {
    if (!(wantEject || ejectNow_) || !orlinth::Script::getGameAttribute("jumped").toBool()) return false;
    input_.tapControl("EJECT");
    input_.frames(20);
    ++presses;
    return true;
  }

  void careful() {
    using orlinth::Script;
    // The enemies' phase moves everything: decide once it is over and the board has settled.
    if (Script::getValueForScene("Scene Stuff", "_IsUpdating").toBool()) return input_.frames(5);
    if (kamikaze && !ejectNow_) ejectNow_ = nextToTarget();
    if (ejectWhenWanted()) return;
    const std::vector<Tile> tiles = readTiles();
    const double energy = Script::asNumber(Script::getGameAttribute("ship energy"));
    const Tile* here = nullptr;
    for (const Tile& t : tiles)
      if (t.ship) here = &t;
    if (tiles.empty() || !Script::getGameAttribute("jumped").toBool() || !here) {
      // Before the landing (or with no ship on a tile): a random tile, as the landing takes any.
      std::vector<const Tile*> any;
      for (const Tile& t : tiles)
        if (!t.ship && t.cost >= 1 && t.cost <= energy) any.push_back(&t);
      if (!Script::getGameAttribute("jumped").toBool() && !tiles.empty()) {
        const Danger d = readDanger();
        const Tile* best = nullptr;
        double bestScore = 1e18;
        for (const Tile& t : tiles) {
          const double s = d.at(t.cell, 2) + noise();
          if (s < bestScore) bestScore = s, best = &t;
        }
        if (best) press(best->actor);
        input_.frames(10);
        return;
      }
      if (any.empty()) return input_.frames(10);
      press(any[std::uniform_int_distribution<size_t>(0, any.size() - 1)(rng_)]->actor);
      return;
    }
    watchHead();
    const Danger d = readDanger();
    // On the final-boss board the ship closes in on where it can hit its goal: each tile away costs, being there pays.
    // On the boss-out board it closes in on an engine the same way, and then flies into its wreck.
    bool intoWreck = false;
    const orlinth::ActorPtr goal = firingGoal(here->cell);
    std::vector<Cell> goals = firingCells(goal);
    if (goals.empty()) goals = engineCells(here->cell, intoWreck);
    // A head that walks its round is met where it will stand once the action is over: it acts once for each
    // energy point the ship spends.
    const bool walking = goal && goingFor() == Aim::Head && scripts::Design_378_378_BossHead::walksRound();
    std::vector<std::vector<Cell>> goalsAfter{goals};
    for (int k = 1; walking && k <= static_cast<int>(energy); ++k) goalsAfter.push_back(firingCells(goal, k));
    // The more of the reach lies the way the shot's recoil pushes the ship, the better: it stays in reach longer.
    const int kick = recoil();
    const auto pull = [&goalsAfter, kick](const Cell& c, double spent) {
      const std::vector<Cell>& at = goalsAfter[std::min<size_t>(goalsAfter.size() - 1, static_cast<size_t>(std::max(0.0, spent)))];
      if (at.empty()) return 0.0;
      const double t = tilesTo(at, c);
      if (t > 0) return 3.0 * t;
      int ahead = 0;
      for (const Cell& g : at) ahead += g.first == c.first && (g.second - c.second) * kick > 0;
      return -8.0 - 1.5 * ahead;
    };
    // There the danger is everywhere and the fight has no end: a risk is worth taking to get at the goal.
    // On the boss-out board only the engines end the fight: worth more risk still.
    const double risk = goals.empty() ? 1.0 : outBoard() ? 0.15 : 0.4;
    // Waiting: two enemy steps where the ship is.
    double bestScore = risk * d.at(here->cell, 2) + 0.3 + pull(here->cell, energy) + noise();
    enum { Wait, Move, Fire } choice = Wait;
    const Tile* bestTile = nullptr;
    for (const Tile& t : tiles) {
      if (t.ship || t.cost < 1 || t.cost > energy) continue;
      const int steps = t.cost >= energy ? 2 : 1;
      double s = risk * (d.at(t.cell, steps) + pathRisk(d, here->cell, t.cell)) + 0.15 * t.cost -
                 std::min(2.0, Danger::get(d.gain, t.cell)) * 0.8 + pull(t.cell, t.cost) + noise();
      // A move onto the goal that spends the last energy leaves no shot for this turn.
      if (!goals.empty() && !intoWreck && !walking && t.cost >= energy && tilesTo(goals, t.cell) == 0) s += 4;
      if (intoWreck && tilesTo(goals, t.cell) == 0) s -= 20;
      if (s < bestScore) bestScore = s, choice = Move, bestTile = &t;
    }
    if (targetAbove(here->cell) && energy >= 1) {
      // The shot's recoil may push the ship a tile on: count the worse of the two.
      const Cell below{here->cell.first, here->cell.second + recoil()};
      const double s = risk * std::max(d.at(here->cell, 2), d.at(below, 2)) - (goals.empty() ? 2.0 : 6.0) +
                       pull(here->cell, 0) + noise();
      if (s < bestScore) bestScore = s, choice = Fire;
    }
    if (choice == Move && bestTile) return press(bestTile->actor);
    const double before = energy;
    if (choice == Fire) {
      input_.tapControl("weapon 3");
      input_.frames(8);
      if (Script::asNumber(Script::getGameAttribute("ship energy")) < before ||
          Script::getGameAttribute("ship_is_updating").toBool()) {
        ++shots;
        ++presses;
        return;
      }
    }
    input_.tapControl("WAIT");
    input_.frames(8);
    ++waits;
    ++presses;
  }

  // The tiles the ship crosses or brushes on its way (not the start nor the end): those on the line and, for a
  // slanted move, the two beside its first and last corners, where a shot passing by still touches the ship.
  static double pathRisk(const Danger& d, const Cell& from, const Cell& to) {
    const int dx = to.first - from.first, dy = to.second - from.second;
    const int n = std::max(std::abs(dx), std::abs(dy));
    std::vector<Cell> cells;
    for (int i = 1; i < n; ++i) cells.push_back({from.first + dx * i / n, from.second + dy * i / n});
    if (dx != 0 && dy != 0) {
      const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
      cells.push_back({from.first + sx, from.second});
      cells.push_back({from.first, from.second + sy});
      cells.push_back({to.first - sx, to.second});
      cells.push_back({to.first, to.second - sy});
    }
    double r = 0;
    for (const Cell& c : cells)
      r += Danger::get(d.still, c) * 5 + Danger::get(d.shot[0], c) * 4 + Danger::get(d.shot[1], c) * 5;
    return r;
  }

  // The ejection dialog of the board: confirmed when the player means to eject, else closed.
  void ejecting() {
    using orlinth::Script;
    if (!MenuLive(EventsBox)) return input_.frames(10);
    if (const orlinth::ActorPtr a = MenuLive(wantEject || ejectNow_ ? EjectAnswer : 656)) {
      const double x = a->getX() + a->getWidth() / 2, y = a->getY() + a->getHeight() / 2;
      input_.moveTo(x, y);
      input_.frames(3);
      input_.click(x, y);
      input_.frames(30);
      return;
    }
    input_.frames(10);
  }
  static orlinth::ActorPtr MenuLive(int type) {
    auto t = orlinth::Script::getActorType(type);
    if (!t) return nullptr;
    for (const orlinth::ActorPtr& a : orlinth::Script::getActorsOfType(t))
      if (live(a)) return a;
    return nullptr;
  }

  // Whether the ship's tile touches a part it aims at.
  bool nextToTarget() const {
    using orlinth::Script;
    orlinth::Engine* e = Script::engine();
    if (!e || !e->tables.allActors) return false;
    orlinth::ActorPtr ship;
    for (const Tile& t : readTiles())
      if (t.ship) ship = t.actor;
    if (!ship) return false;
    for (const orlinth::ActorPtr& a : e->tables.allActors->values()) {
      if (!live(a) || a->getGroupID() != EnemyShips || !wanted(*a)) continue;
      const double reach = 34;
      if (ship->getX() + 32 + reach > a->getX() && a->getX() + a->getWidth() + reach > ship->getX() &&
          ship->getY() + 32 + reach > a->getY() && a->getY() + a->getHeight() + reach > ship->getY())
        return true;
    }
    return false;
  }

  double noise() { return std::uniform_real_distribution<double>(0, 0.1)(rng_); }

  InputDriver& input_;
  std::mt19937_64 rng_;
  Style style_;
  bool ejectNow_ = false, headSeen_ = false, headMoves_ = false;
  std::pair<double, double> headAt_;
};
