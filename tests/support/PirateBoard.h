#pragma once
// The combat board landed headless with its own enemies held still, and test ships of chosen sizes placed on free
// tiles; "time" is short so that a turn step's tweens end within a few logic steps.
#include <set>
#include <string>
#include <vector>

#include "CombatBoot.h"
#include "LiveActors.h"
#include "platform/tween/Easing.h"
#include "runtime/Registry.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/effects/Design_51_51_ExplosionsScene.h"
#include "scripts/pirates/Design_43_43_PiratesShips.h"
#include "scripts/pirates/PirateIds.h"

struct PirateBoard : CombatBoot {
  using Pirate = scripts::Design_43_43_PiratesShips;
  // A roster type of each size the actions tell apart.
  static constexpr int k32 = 12, k32x64 = 20, k64 = 63, k96x64 = 65, k96 = 67;

  void SetUp() override {
    CombatBoot::SetUp();
    land({{"Ambient_Type", "normal"}, {"BossAmbient", "null"}, {"TUTORIAL", false}});
    steps(5);
    // The board's own enemies stay (so the board is not cleared) but take no more actions.
    scripts::forLiveMembers(scripts::ids::EnemyShips, [](const orlinth::ActorPtr& a) {
      a->setValue("Pirates Ships", "_StepTurns", 0);
      a->setValue("Pirates Ships", "_PirateEnergyCAP", 0);
      a->setValue("Pirates Ships", "_PirateEnergy", 0);
    });
    Script::setGameAttribute("time", 0.05);
    Script::setGameAttribute("ship_is_updating", false);
    // Enemy shots and mines the tests end go without their blasts.
    if (auto b = engine->tables.behaviors->find(scripts::Design_51_51_ExplosionsScene::NAME)) b->enabled = false;
  }

  // A ship of the type at (x, y), past its start-up task.
  orlinth::ActorPtr place(int type, double x, double y, double angle = 0) {
    orlinth::ActorPtr a = Script::createRecycledActorOnLayer(Script::getActorType(type), x, y, 1, "front");
    EXPECT_TRUE(a);
    if (angle != 0) a->setAngle(angle, false);
    steps(2);
    return a;
  }
  // A second "Pirates Ships" on the actor, set up from its declared defaults, the actor's own one switched off: the
  // test sets the data's values before running init.
  std::shared_ptr<Pirate> fresh(const orlinth::ActorPtr& a) {
    a->disableBehavior(Pirate::NAME);
    const rt::Value args[] = {rt::Value(0), rt::Value(std::static_pointer_cast<rt::Object>(a)), rt::Value()};
    auto s = std::dynamic_pointer_cast<Pirate>(rt::Registry::instance().create(Pirate::CLASS_NAME, rt::Args(args, 3)));
    EXPECT_TRUE(s);
    kept_.push_back(s);
    return s;
  }
  std::vector<std::shared_ptr<Pirate>> kept_;
  static Pirate& pirate(const orlinth::ActorPtr& a) {
    auto b = a->behaviors->find(Pirate::NAME);
    EXPECT_TRUE(b && b->script);
    return *std::static_pointer_cast<Pirate>(b->script);
  }
  // The ids of every live actor now; `created` gives those made since.
  std::set<int> snapshot() const { return aliveActorIds(*engine); }
  std::vector<orlinth::ActorPtr> created(const std::set<int>& before, int type = -1) const {
    std::vector<orlinth::ActorPtr> out = aliveSince(*engine, before, type);
    std::sort(out.begin(), out.end(), [](const auto& l, const auto& r) { return l->createTime < r->createTime || (l->createTime == r->createTime && l->ID < r->ID); });
    return out;
  }
  static rt::MapPtr actions(std::initializer_list<const char*> names) {
    auto m = rt::newMap();
    int i = 1;
    for (const char* n : names) m->set(rt::Value("action_" + std::to_string(i++)), rt::Value(n));
    return m;
  }
  static double degrees(const orlinth::ActorPtr& a) { return a->getAngle() * 57.29577951308402; }
};
