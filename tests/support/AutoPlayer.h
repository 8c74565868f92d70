#pragma once
// AutoPlayer: plays the combat board as a person would, through the real input path: it hovers a board tile in
// reach of the ship's energy and clicks it, choosing among the legal tiles with its own seeded generator, and waits
// while the ship's step, the enemies' phase or a scene change runs; after a death it answers the prompt. It owns only its generator and its counters.
#include <cstdint>
#include <random>
#include <vector>

#include "InputDriver.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Scene.h"
#include "scripts/combat/Design_46_46_gridinterface.h"

struct AutoPlayer {
  enum class Outcome { Running, JumpedOut, Died, Won, Other };

  explicit AutoPlayer(InputDriver& input, uint64_t seed) : input_(input), rng_(seed) {}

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

  int presses = 0;

private:
  InputDriver& input_;
  std::mt19937_64 rng_;
};
