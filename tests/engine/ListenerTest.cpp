/*
 * Checks the engine's listener walks and its collision routing by letting listeners write into a
 * log and comparing that log with the expected order. The first tests hand a list straight to
 * invokeListeners; the later ones set up a Routing, register listeners under key pairs and pass
 * collision records to handleCollision. The routing reads two tables of the harness:
 * collisionListeners leads from a first and a second key to a list, and collisionPairs remembers
 * which pairs were routed. A test that wants the same pair routed again has to clear
 * collisionPairs first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/EngineHarness.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/collision/Collision.h"
#include "runtime/Function.h"
#include "runtime/Trace.h"

using orlinth::Actor;
using orlinth::Collision;
using orlinth::Engine;

TEST(ListenerWalks, EachArityPassesItsValuesThenTheList) {
  std::vector<size_t> sizes;
  std::vector<bool> lastIsList;
  auto list = rt::newList();
  // The list comes after the values, so a call with n values shows n + 1 arguments: the six calls
  // below give the sizes 1 to 6.
  list->push(rt::Value(rt::fn([&](rt::Args a) {
    sizes.push_back(a.size());
    lastIsList.push_back(a.back().asList() == list);
  })));
  Engine::invokeListeners(list);
  Engine::invokeListeners(list, 1);
  Engine::invokeListeners(list, 1, 2);
  Engine::invokeListeners(list, 1, 2, 3);
  Engine::invokeListeners(list, 1, 2, 3, 4);
  Engine::invokeListeners(list, 1, 2, 3, 4, 5);
  EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(lastIsList, std::vector<bool>(6, true));
}

TEST(ListenerWalks, SelfRemovalAndTextErrorsDoNotDisturbTheWalk) {
  rt::TraceCapture traces;
  std::vector<std::string> ran;
  auto list = rt::newList();
  rt::Value self;
  // self is declared before the function exists and captured by reference, so that when the
  // listener runs it finds its own, by then assigned, value to remove.
  self = rt::Value(rt::fn([&](rt::Args a) {
    ran.push_back("once");
    a.back().asList()->remove(self);
  }));
  list->push(self);
  list->push(rt::Value(rt::fn([&](rt::Args) -> rt::Value {
    ran.push_back("thrower");
    throw rt::ScriptError("listener said no");
  })));
  list->push(rt::Value());  // a null entry counts as a text error
  list->push(rt::Value(rt::fn([&](rt::Args) { ran.push_back("last"); })));

  // In the first walk "once" leaves the list while it is being walked, and "thrower" moves up into
  // its place; it must still run and not be skipped. The second walk finds only the thrower, the
  // null entry and "last".
  Engine::invokeListeners(list, rt::Value());
  Engine::invokeListeners(list, rt::Value());
  EXPECT_EQ(ran, (std::vector<std::string>{"once", "thrower", "last", "thrower", "last"}));
  EXPECT_TRUE(traces.contains("listener said no"));
  EXPECT_TRUE(traces.contains("Null Function Pointer"));
  // The trace carries the position of the engine's walk.
  ASSERT_FALSE(traces.records().empty());
  EXPECT_EQ(traces.records().front().file, "ListenerTest.cpp");
}

namespace {

// Two actors and a record from A's side, with the scene's collision table of the harness.
struct Routing {
  EngineHarness h;
  // The arguments are the ID, the type and the group. The type keys 10 and 20 and the groups 4 and
  // 5 used by the tests come from here, and the IDs 1 and 2 end up in the log.
  std::shared_ptr<Actor> a = std::make_shared<Actor>(1, 10, 4);
  std::shared_ptr<Actor> b = std::make_shared<Actor>(2, 20, 5);
  std::shared_ptr<Collision> record = std::make_shared<Collision>();
  std::vector<std::string> log;

  Routing() {
    // The flag is static and outlives this object, so the destructor sets it back to false for the
    // tests that follow.
    Engine::NO_PHYSICS = true;
    record->thisActor = a;
    record->otherActor = b;
    record->actorA = a;
    record->actorB = b;
    record->groupA = 4;
    record->groupB = 5;
  }
  ~Routing() { Engine::NO_PHYSICS = false; }

  // Listeners record which key pair ran and from whose side the record speaks.
  void listen(int first, int second, const std::string& name) {
    auto& table = *h->tables.collisionListeners;
    // Indexing creates the outer entry, so both keys have one even when a list is registered for
    // one direction only.
    table[first];
    table[second];
    auto& list = table[first][second];
    if (!list) list = rt::newList();
    // The closure keeps this, so a Routing must stay where it is once a listener is registered.
    // With A as thisActor the list "type fwd" logs "type fwd:1".
    list->push(rt::Value(rt::fn([this, name](rt::Args args) {
      auto c = args[0].as<Collision>();
      log.push_back(name + ":" + std::to_string(c->thisActor->ID));
    })));
  }
  // Types and groups share one table; the offset keeps group 4 apart from type 4.
  static int group(int id) { return Actor::GROUP_OFFSET + id; }
};

}  // namespace

TEST(CollisionRouting, TypesThenGroupsEachWayOncePerPairAndStep) {
  Routing r;
  r.listen(10, 20, "type fwd");
  r.listen(20, 10, "type rev");
  r.listen(Routing::group(4), Routing::group(5), "group fwd");
  r.listen(Routing::group(5), Routing::group(4), "group rev");

  // The reverse lists get a record with the sides swapped, which is why their entries end in 2
  // although A reported the contact.
  r.h->handleCollision(*r.a, *r.record);
  // B reports the same contact: the pair was routed in this step already.
  auto fromB = std::make_shared<Collision>();
  fromB->thisActor = r.b;
  fromB->otherActor = r.a;
  fromB->groupA = 5;
  fromB->groupB = 4;
  r.h->handleCollision(*r.b, *fromB);
  EXPECT_EQ(r.log, (std::vector<std::string>{"type fwd:1", "type rev:2", "group fwd:1", "group rev:2"}));

  // The next step empties the pair table: the pair is routed again.
  r.log.clear();
  r.h->tables.collisionPairs->clear();
  r.h->handleCollision(*r.b, *fromB);
  // B is the reporting side now, so forward means key 20 and then 10, and the list named "type
  // rev" comes first.
  EXPECT_EQ(r.log, (std::vector<std::string>{"type rev:2", "type fwd:1", "group rev:2", "group fwd:1"}));
}

TEST(CollisionRouting, SameTypeOrGroupRunsOnlyForwardAndTerrainSkipsTheForwardTypeList) {
  {
    Routing r;
    // With equal keys both directions lead to the same list. A reverse run would add "type:2" and
    // "group:2" to the log.
    r.b->typeID = 10;
    r.record->groupB = 4;
    r.listen(10, 10, "type");
    r.listen(Routing::group(4), Routing::group(4), "group");
    r.h->handleCollision(*r.a, *r.record);
    EXPECT_EQ(r.log, (std::vector<std::string>{"type:1", "group:1"}));
  }
  {
    Routing r;
    r.record->otherCollidedWithTerrain = true;
    r.listen(10, 20, "type fwd");
    r.listen(20, 10, "type rev");
    r.listen(Routing::group(4), Routing::group(5), "group fwd");
    r.h->handleCollision(*r.a, *r.record);
    EXPECT_EQ(r.log, (std::vector<std::string>{"type rev:2", "group fwd:1"}));
  }
}

TEST(CollisionRouting, AListLeftEmptyIsDroppedAndTheReverseRecordGoesBackToThePool) {
  Routing r;
  auto& table = *r.h->tables.collisionListeners;
  auto list = rt::newList();
  rt::Value once;
  once = rt::Value(rt::fn([&](rt::Args a) { a.back().asList()->remove(once); }));
  list->push(once);
  table[10][20] = list;
  std::vector<const void*> swapped;
  table[20][10] = rt::newList();
  // Only the address is noted. Storing the argument itself would keep the record in use, and the
  // pool could not hand it out again for the second call.
  table[20][10]->push(rt::Value(rt::fn([&](rt::Args a) { swapped.push_back(a[0].identity()); })));

  r.h->handleCollision(*r.a, *r.record);
  EXPECT_EQ(table[10].count(20), 0u);  // emptied by its own listener: removed
  EXPECT_EQ(table.count(10), 1u);      // the outer entry stays
  EXPECT_EQ(table[20].count(10), 1u);
  // The swapped record was not kept by its listener: it went back to the pool and serves the next step.
  EXPECT_TRUE(r.record->linkedCollision.expired());
  r.h->tables.collisionPairs->clear();
  r.h->handleCollision(*r.a, *r.record);
  ASSERT_EQ(swapped.size(), 2u);
  EXPECT_EQ(swapped[0], swapped[1]);
}

TEST(CollisionRouting, WithoutAPairTableEveryReportIsRouted) {
  Routing r;
  // Without the table nothing remembers the first report, so the same record gives two log
  // entries.
  r.h->tables.collisionPairs = nullptr;
  r.listen(10, 20, "type fwd");
  r.h->handleCollision(*r.a, *r.record);
  r.h->handleCollision(*r.a, *r.record);
  EXPECT_EQ(r.log.size(), 2u);
}
