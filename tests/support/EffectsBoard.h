#pragma once
// The combat board landed headless with a balista ship (3 hull, 3 energy), the board's own enemies held still and
// "time" 0.1 s, for the effect and pickup actors; touch() hands an actor a contact record as the engine does.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LiveActors.h"
#include "ShipBoot.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/models/collision/Collision.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/combat/CombatIds.h"

struct EffectsBoard : ShipBoot {
  void SetUp() override {
    ShipBoot::SetUp();
    landShip({{"Ambient_Type", "normal"}, {"TUTORIAL", false}});
    steps(5);
    scripts::forLiveMembers(scripts::ids::EnemyShips, [](const orlinth::ActorPtr& a) {
      a->setValue("Pirates Ships", "_StepTurns", 0);
      a->setValue("Pirates Ships", "_PirateEnergyCAP", 0);
      a->setValue("Pirates Ships", "_PirateEnergy", 0);
    });
    set("time", 0.1);
    set("ship_is_updating", false);
  }

  static orlinth::ActorPtr make(int type, double x, double y, const char* layer = "front") {
    return orlinth::Script::createRecycledActorOnLayer(orlinth::Script::getActorType(type), x, y, 1, layer);
  }
  // A bare actor of a group, with actor values, that no behaviour drives.
  static orlinth::ActorPtr bare(int group, std::initializer_list<std::pair<const char*, rt::Value>> values = {}) {
    static int next = 95000;
    auto a = std::make_shared<orlinth::Actor>(++next, -1, group);
    for (const auto& [k, v] : values) a->setActorValue(k, v);
    return a;
  }
  // Runs the actor's collision listeners with a record of a contact with other.
  static void touch(const orlinth::ActorPtr& actor, const orlinth::ActorPtr& other) {
    auto c = std::make_shared<orlinth::Collision>();
    c->thisActor = c->actorA = actor;
    c->otherActor = c->actorB = other;
    const rt::Value arg(std::static_pointer_cast<rt::Object>(c));
    if (!actor->collisionListeners) return;
    const auto listeners = actor->collisionListeners->items;
    for (const rt::Value& f : listeners) f.asFunction()->call(rt::Args(&arg, 1));
  }
  // The script of the named behaviour on the actor.
  template <class S>
  static S& script(const orlinth::ActorPtr& a) {
    auto b = a && a->behaviors ? a->behaviors->find(S::NAME) : nullptr;
    if (!b || !b->script) throw std::runtime_error(std::string("no behaviour ") + S::NAME);
    return *std::static_pointer_cast<S>(b->script);
  }
  // Every live actor made since the snapshot, of a type.
  std::set<int> snapshot() const { return aliveActorIds(*engine); }
  std::vector<orlinth::ActorPtr> created(const std::set<int>& before, int type) const {
    return aliveSince(*engine, before, type);
  }
  int liveActors() const {
    int n = 0;
    for (const auto& a : engine->tables.allActors->values())
      if (a && a->isAlive()) ++n;
    return n;
  }
};
