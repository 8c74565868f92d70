// Actor ids, recycling and reuse, listener ownership across lives, and operations on dead actors.
#include <gtest/gtest.h>

#include "../support/ActorWorld.h"
#include "orlinth/behavior/ActorScript.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/TimedTask.h"
#include "runtime/Function.h"

using namespace orlinth;
using actortest::ActorWorld;

namespace {

// Counts its starts and puts one listener on its own actor, one on the engine and one on a watched actor.
class ProbeScript : public ActorScriptOf<ProbeScript> {
public:
  static constexpr const char* CLASS_NAME = "test.actors.ProbeScript";
  using Registered::Registered;
  static inline int inits = 0;
  static inline ActorPtr watched;
  void init() override {
    ++inits;
    addWhenUpdatedListener(actor, rt::Value(rt::fn([](rt::Args) {})));
    // A scene-wide list, registered the way the script API does it.
    const rt::Value f(rt::fn([](rt::Args) {}));
    Engine::engine->tables.whenMousePressedListeners->push(f);
    actor->registerListener(Engine::engine->tables.whenMousePressedListeners, f);
    if (watched) addWhenKilledListener(watched, rt::Value(rt::fn([](rt::Args) {})));
  }
};

RT_REGISTER {
  rt::ClassBuilder<ProbeScript>(ProbeScript::CLASS_NAME, ActorScript::CLASS_NAME).factory([](rt::Args a) {
    return std::make_shared<ProbeScript>(rt::Conv<ActorPtr>::from(rt::detail::argAt(a, 1)));
  });
}

void attachProbe(Engine& e, const ActorPtr& a) {
  a->addBehavior(std::make_shared<Behavior>(a->self(), &e, 1, "Probe", ProbeScript::CLASS_NAME, true, false,
                                            AttributeMap{}, "actor", false));
}

}  // namespace

TEST(ActorIds, FirstCreatedActorFollowsTheHighestPlacedId) {
  struct Case {
    std::vector<int> placed;
    int expected;
  };
  for (const Case& c : {Case{{}, 1}, Case{{57, 12, 3}, 58}, Case{{3, 57, 12}, 58}, Case{{100000000}, 2}}) {
    ActorWorld w;
    auto type = w.addType(10, "Ship", 5, 1);
    for (int id : c.placed) w.place(type, id, 0, 0);
    ActorPtr made = w.engine->createActorOfType(type, 5, 5, 0);
    EXPECT_EQ(made->ID, c.expected);
    EXPECT_EQ(w.engine->getActor(made->ID), made);
  }
}

TEST(ActorRecycling, ReusedActorComesBackResetWithFreshScriptsAndNoOldListeners) {
  ActorWorld w;
  auto type = w.addType(10, "Ship", 5, 0);
  ActorPtr watched = w.engine->createActorOfType(type, 300, 300, 0);
  ProbeScript::watched = watched;
  ProbeScript::inits = 0;

  auto instance = std::make_shared<ActorInstance>(100000000, 40, 40, 1.0, 1.0, 0, 0, 5, 10, nullptr, false);
  instance->actorType = type;
  ActorPtr a = w.engine->createActor(instance);
  attachProbe(*w.engine, a);
  a->initScripts();
  ASSERT_EQ(ProbeScript::inits, 1);
  a->setActorValue("damage", 3);
  a->fadeTo(0.2, 0);
  a->growTo(2, 2, 0);
  a->setAngle(45, false);
  const rt::Value oldHandle = a->self();
  const size_t engineListeners = w.engine->tables.whenMousePressedListeners->size();
  ASSERT_EQ(a->whenUpdatedListeners->size(), 1u);
  ASSERT_EQ(watched->whenKilledListeners->size(), 1u);
  auto task = std::make_shared<TimedTask>(rt::Value(rt::fn([](rt::Args) {})), 100, true, a);
  w.engine->addTask(task);

  w.engine->recycleActor(a);
  EXPECT_TRUE(a->recycled);
  EXPECT_EQ(w.engine->getActor(a->ID), nullptr);
  EXPECT_EQ(a->whenUpdatedListeners->size(), 0u);
  EXPECT_EQ(w.engine->tables.whenMousePressedListeners->size(), engineListeners - 1);
  EXPECT_EQ(watched->whenKilledListeners->size(), 0u);
  EXPECT_TRUE(task->done);
  EXPECT_TRUE(w.engine->tables.tasksByOwner.empty());
  EXPECT_TRUE(oldHandle.isStale());
  EXPECT_FALSE(a->body->IsEnabled());
  // Parked, not unlinked: the body is still in the world's list.
  bool inList = false;
  for (b2Body* b = w.engine->world->GetBodyList(); b; b = b->GetNext()) inList |= b == a->body;
  EXPECT_TRUE(inList);

  ActorPtr again = w.engine->getRecycledActorOfTypeOnLayer(type, 100, 60, 0);
  ASSERT_EQ(again, a);
  EXPECT_TRUE(a->isAlive());
  EXPECT_TRUE(a->body->IsEnabled());
  EXPECT_EQ(ProbeScript::inits, 2);
  EXPECT_TRUE(a->getActorValue("damage").isNull());
  EXPECT_DOUBLE_EQ(a->alpha(), 1);
  EXPECT_DOUBLE_EQ(a->realScaleX, 1);
  EXPECT_NEAR(a->getAngleInDegrees(), 0, 1e-6);
  EXPECT_EQ(a->getX(), 100);
  EXPECT_EQ(a->getY(), 60);
  // Only the new life's listeners: one on itself, one more on the engine, one on the watched actor.
  EXPECT_EQ(a->whenUpdatedListeners->size(), 1u);
  EXPECT_EQ(w.engine->tables.whenMousePressedListeners->size(), engineListeners);
  EXPECT_EQ(watched->whenKilledListeners->size(), 1u);
  EXPECT_EQ(w.engine->getActor(a->ID), a);
  ProbeScript::watched = nullptr;
}

TEST(ActorRecycling, PoolHandsOutTheEarliestParkedActorAndRecyclingTwiceDoesNothing) {
  ActorWorld w;
  auto type = w.addType(10, "Shot", 4, 1);
  ActorPtr first = w.engine->createActorOfType(type, 0, 0, 0);
  ActorPtr second = w.engine->createActorOfType(type, 0, 0, 0);
  int killed = 0;
  first->whenKilledListeners->push(rt::Value(rt::fn([&](rt::Args) { ++killed; })));
  w.engine->recycleActor(second);
  w.engine->recycleActor(first);
  EXPECT_EQ(killed, 1);
  w.engine->recycleActor(first);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(w.engine->getRecycledActorOfTypeOnLayer(type, 0, 0, 0), first);
  EXPECT_EQ(w.engine->getRecycledActorOfTypeOnLayer(type, 0, 0, 0), second);
  EXPECT_EQ(w.engine->getActorsOfType(type).size(), 2u);
}

TEST(ActorRecycling, PoolOrderHoldsAcrossLivesAndSkipsDestroyedAndDroppedActors) {
  ActorWorld w;
  auto type = w.addType(10, "Shot", 4, 1);
  auto other = w.addType(11, "Rock", 4, 1);
  std::vector<ActorPtr> a;
  for (int i = 0; i < 4; ++i) a.push_back(w.engine->createActorOfType(type, 0, 0, 0));
  ActorPtr rock = w.engine->createActorOfType(other, 0, 0, 0);
  auto reuse = [&](const std::shared_ptr<orlinth::ActorType>& t) { return w.engine->getRecycledActorOfTypeOnLayer(t, 0, 0, 0); };
  // Parked in the order 3, 1, 2: handed out in pool order, 1 then 2; 3 waits.
  for (int i : {3, 1, 2}) w.engine->recycleActor(a[size_t(i)]);
  w.engine->recycleActor(rock);
  EXPECT_EQ(reuse(type), a[1]);
  EXPECT_EQ(reuse(type), a[2]);
  // A second life parks again at its own place: before 3.
  w.engine->recycleActor(a[1]);
  EXPECT_EQ(reuse(type), a[1]);
  EXPECT_EQ(reuse(other), rock) << "each type its own pool";
  // A parked actor destroyed since is passed over; with none left a new actor is made.
  w.engine->recycleActor(a[0]);
  a[0]->destroy();
  EXPECT_EQ(reuse(type), a[3]);
  ActorPtr made = reuse(type);
  EXPECT_TRUE(made && made != a[0] && made != a[1] && made != a[2] && made != a[3]);
  // Dropped from the pool: never handed out again.
  w.engine->recycleActor(a[2]);
  w.engine->optimizePool();
  ActorPtr after = reuse(type);
  EXPECT_TRUE(after && after != a[2]);
}

// The engine's own path guards against a second recycle; a direct one is a fault the test build stops at.
TEST(ActorRecyclingDeathTest, RecyclingAParkedActorDirectlyStopsATestBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "assert() is off in this build (configure with -DFD_ASSERTS=ON)";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ActorWorld w;
        auto type = w.addType(10, "Shot", 4, 1);
        ActorPtr a = w.engine->createActorOfType(type, 0, 0, 0);
        w.engine->recycleActor(a);
        a->recycle();
      },
      "recycled twice");
#endif
}

TEST(ActorLifecycle, OperationsOnDeadAndRecycledActorsAreHarmless) {
  ActorWorld w;
  auto type = w.addType(10, "Ship", 5, 0);
  ActorPtr a = w.engine->createActorOfType(type, 50, 50, 0);
  ActorPtr b = w.engine->createActorOfType(type, 90, 50, 0);
  w.engine->recycleActor(b);
  a->die();
  w.engine->removeActor(a);
  EXPECT_TRUE(a->destroyed);
  EXPECT_EQ(a->body, nullptr);
  a->destroy();
  a->die();
  a->setX(10);
  a->setLocation(1, 2);
  a->moveTo(5, 5, 0.1);
  a->fadeTo(0);
  a->setAnimation("idle");
  a->setFilter(rt::newList({rt::Value::list({"TintFilter", 1, 0, 0, 1})}));
  a->clearFilters();
  a->push(1, 0, 5);
  a->setActorValue("x", 1);
  EXPECT_TRUE(a->hasActorValue("x").isNull());
  a->innerUpdate(10, false);
  w.engine->recycleActor(a);
  b->setXVelocity(3);
  b->innerUpdate(10, false);
  w.step(3);
  EXPECT_FALSE(a->isAlive());
}

TEST(ActorLifecycle, DyingActorIsRemovedAfterTheFrameAndCallsKilledListenersOnce) {
  ActorWorld w;
  auto type = w.addType(10, "Ship", 5, 1);
  ActorPtr a = w.engine->createActorOfType(type, 50, 50, 0);
  int killed = 0;
  a->whenKilledListeners->push(rt::Value(rt::fn([&](rt::Args) { ++killed; })));
  a->die();
  a->die();
  EXPECT_EQ(killed, 1);
  EXPECT_TRUE(a->isDying());
  EXPECT_NE(a->view->parent(), nullptr);  // still on its layer until the frame's steps have run
  w.engine->postUpdate(platform::Lib::getTimer());
  EXPECT_TRUE(a->destroyed);
  EXPECT_EQ(w.engine->getActor(a->ID), nullptr);
}

// Recycling ends the owner's own tasks only, however many other tasks there are; an ended task never runs again,
// even when its owner comes back from the pool, and the list sheds every ended task at its next walk.
TEST(ActorRecycling, EndsOnlyTheOwnersTasksAndTheirRunsStop) {
  ActorWorld w;
  auto type = w.addType(10, "Shot", 4, 1);
  std::vector<ActorPtr> actors;
  std::vector<int> runs(6, 0);
  for (int i = 0; i < 6; ++i) {
    actors.push_back(w.engine->createActorOfType(type, 10.0 * i, 0, 0));
    for (int k = 0; k < 2; ++k)
      w.engine->addTask(std::make_shared<TimedTask>(rt::Value(rt::fn([&runs, i](rt::Args) { ++runs[size_t(i)]; })),
                                                    10, true, actors.back()));
  }
  w.engine->addTask(std::make_shared<TimedTask>(rt::Value(rt::fn([](rt::Args) {})), 10, true));  // no owner
  w.step(1);
  ASSERT_EQ(runs, std::vector<int>(6, 2));
  for (int i : {1, 4}) w.engine->recycleActor(actors[size_t(i)]);
  ActorPtr back = w.engine->getRecycledActorOfTypeOnLayer(type, 0, 0, 0);
  ASSERT_EQ(back, actors[1]);
  w.step(2);
  EXPECT_EQ(runs, (std::vector<int>{6, 2, 6, 6, 2, 6}));
  EXPECT_EQ(w.engine->tables.tasks.size(), 9u);
}
