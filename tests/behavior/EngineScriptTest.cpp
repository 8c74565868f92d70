// The scripting API against a running (headless) engine: tasks stepped by the engine's logic step, pausing, scene
// messages, engine-level listener lists and game saves of the engine's attributes.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "../support/ActorWorld.h"
#include "Probes.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/models/actor/Group.h"
#include "runtime/Trace.h"

using namespace orlinth;

namespace {

// Steps a headless engine by hand and counts the steps, so that tests can say on which step a task
// ran. Engine::paused is static and would carry over into the next test if it were not reset.
class EngineScripts : public ::testing::Test {
protected:
  void TearDown() override { Engine::paused = false; }
  // The callback notes the number of the step it runs in. It holds the vector by reference, so the
  // vector must outlive the task.
  rt::Value counter(std::vector<int>& at) {
    return rt::Value(rt::fn([this, &at](rt::Value) { at.push_back(steps); }));
  }
  void step(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the engine moves, so a callback run in the first step records 1, not 0.
      ++steps;
      world.step();
    }
  }
  BehaviorPtr addSceneProbe(const std::string& name) {
    auto b = std::make_shared<Behavior>(rt::Value(), world.engine.get(), 1, name, probes::SceneProbe::CLASS_NAME,
                                        true, false, AttributeMap{}, "scene", false);
    // The behaviour is added to the running engine's manager first and then started on its own,
    // which leaves behaviours added earlier alone.
    world.engine->tables.behaviors->add(b);
    b->initScript();
    return b;
  }
  actortest::ActorWorld world{true};
  int steps = 0;
};

TEST_F(EngineScripts, RunLaterAppendsToTheEnginesTasksAndRunsInItsStep) {
  std::vector<int> at;
  // A step is 10 ms, so a delay of 11 ms is not over after the first step and runs in the second.
  // The task then leaves the list.
  auto t = Script::runLater(11, counter(at));
  ASSERT_FALSE(world.engine->tables.tasks.empty());
  EXPECT_EQ(world.engine->tables.tasks.back(), t);
  step(3);
  EXPECT_EQ(at, std::vector<int>{2});
  EXPECT_TRUE(world.engine->tables.tasks.empty());
}

TEST_F(EngineScripts, OwnerBoundTaskWaitsWhileItsActorIsPaused) {
  auto actor = world.place(world.addType(10, "ship", 5, 1), 1, 50, 50);
  ASSERT_TRUE(actor);
  std::vector<int> owned, free;
  // The two tasks differ only in the actor given, so any difference in their steps comes from the
  // actor's pause.
  Script::runLater(100, counter(owned), actor);
  Script::runLater(100, counter(free));
  step(2);
  actor->pause();
  step(5);  // 50 ms held by the actor's pause
  actor->unpause();
  step(10);
  EXPECT_EQ(free, std::vector<int>{10});
  // The owned task counts 2 steps before the pause, is held for 5, and needs 8 more: 2 + 5 + 8 =
  // 15. The free one runs at step 10.
  EXPECT_EQ(owned, std::vector<int>{15});
}

TEST_F(EngineScripts, PauseTellsListenersPauseAllDoesNotAndTransitionsRefuseIt) {
  auto b = addSceneProbe("pauser");
  std::vector<bool> told;
  b->script->addPauseListener(rt::Value(rt::fn([&](bool p, rt::Value) { told.push_back(p); })));
  ASSERT_TRUE(world.engine->isTransitioning());  // the engine starts with its fade-in
  Script::pause();
  EXPECT_FALSE(Engine::paused);
  // Dropping the entering transition is what allows pausing from here on.
  world.engine->enter.reset();
  Script::pauseAll();
  EXPECT_TRUE(world.engine->isPaused());
  Script::unpause();
  EXPECT_FALSE(Engine::paused);
  Script::pause();
  Script::unpauseAll();
  // The refused pause and the two calls for all told nobody. What remains is the unpause (false)
  // and then the second pause (true).
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(EngineScripts, SceneMessagesAndValues) {
  auto a = addSceneProbe("a");
  auto b = addSceneProbe("b");
  static_cast<probes::SceneProbe&>(*a->script)._level = 4;
  static_cast<probes::SceneProbe&>(*b->script)._level = 6;
  // The walk answers with its last result, so b's 6 wins over a's 4, while a message to a by name
  // gives 4.
  EXPECT_EQ(Script::shoutToScene("_customBlock_level").toInt(), 6);
  EXPECT_EQ(Script::sayToScene("a", "_customBlock_level").toInt(), 4);
  Script::disableBehaviorForScene("b");
  EXPECT_FALSE(Script::isBehaviorEnabledForScene("b"));
  EXPECT_TRUE(Script::sayToScene("b", "_customBlock_level").isNull());
  // Reading accepts the display name "level"; the write below uses the field name "_level".
  EXPECT_EQ(Script::getValueForScene("a", "level").toInt(), 4);
  Script::setValueForScene("a", "_level", 9);
  EXPECT_EQ(Script::getValueForScene("a", "_level").toInt(), 9);
  EXPECT_TRUE(Script::sceneHasBehavior("a"));
  Script::setGameAttribute("Scrap", 10);
  EXPECT_EQ(Script::getGameAttribute("Scrap").toInt(), 10);
  // Setting null makes the attribute read like one that was never set.
  Script::setGameAttribute("Scrap", rt::Value());
  EXPECT_TRUE(Script::getGameAttribute("Scrap").isNull());
  EXPECT_TRUE(Script::getGameAttribute("never set").isNull());
}

TEST_F(EngineScripts, SceneScriptsRegisterOnTheEnginesLists) {
  auto b = addSceneProbe("listener");
  rt::Value f(rt::fn([](rt::Args) {}));
  // A null actor puts the listener on the engine's list instead of an actor's.
  b->script->addWhenUpdatedListener(nullptr, f);
  b->script->addKeyStateListener("left", f);
  b->script->addSceneCollisionListener(5, 7, f);
  b->script->addMultiTouchStartListener(f);
  EXPECT_EQ(world.engine->tables.whenUpdatedListeners->size(), 1u);
  EXPECT_TRUE(world.engine->tables.hasKeyPressedListeners);
  EXPECT_EQ((*world.engine->tables.whenKeyPressedListeners)["left"]->size(), 1u);
  // The pair is filed once, under 5 and then 7. Group 7 gets a row as well, but that row does not
  // name 5, so a lookup has to follow the order of registration.
  auto& table = *world.engine->tables.collisionListeners;
  EXPECT_TRUE(table.count(5) && table.count(7));
  EXPECT_TRUE(table[5].count(7));
  EXPECT_FALSE(table[7].count(5));
}

TEST_F(EngineScripts, SaveGameWritesEveryGameAttributeAndLoadGameBringsThemBack) {
  // The process id keeps test runs at the same time out of each other's saves.
  auto dir = std::filesystem::temp_directory_path() / ("fd-engine-save-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
  Script::setGameAttribute("Scrap Bank", 120);
  Script::setGameAttribute("ship_type", "dagger");
  Script::setGameAttribute("upgrades", rt::Value::list({1, 2.5, "x"}));
  std::vector<bool> outcomes;
  rt::Value cb(rt::fn([&](bool ok) { outcomes.push_back(ok); }));
  Script::saveGame("mySave", cb);
  // Overwritten after saving, so the 120 read later can only have come from the file.
  Script::setGameAttribute("Scrap Bank", 0);
  Script::loadGame("mySave", cb);
  // Both callbacks have already run when the calls return; no engine step is needed in between.
  EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
  EXPECT_TRUE(Script::getGameAttribute("Scrap Bank").isInt());
  EXPECT_EQ(Script::getGameAttribute("Scrap Bank").toInt(), 120);
  EXPECT_EQ(Script::getGameAttribute("upgrades").asList()->size(), 3u);
  std::filesystem::remove_all(dir);
}

TEST_F(EngineScripts, CollisionListenersFindTheGroupOfEachSide) {
  auto shots = world.addType(11, "shot", 4, 1), ships = world.addType(12, "ship", 5, 1);
  auto shot = world.place(shots, 1, 10, 10), ship = world.place(ships, 2, 50, 50);
  auto b = addSceneProbe("groups");
  Collision record;
  record.actorA = shot;
  record.actorB = ship;
  // The actor passed in decides the side: the shot is actorA and gets group 4, the ship is actorB
  // and gets group 5.
  record.groupA = 4;
  record.groupB = 5;
  auto g = b->script->internalGetGroup(shot, nullptr, &record);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->ID, 4);
  EXPECT_EQ(b->script->internalGetGroup(ship, nullptr, &record)->ID, 5);

  Engine::NO_PHYSICS = false;  // with physics, a null shape falls back to the actor's own group
  rt::TraceCapture traces;
  auto own = b->script->internalGetGroup(ship, nullptr, nullptr);
  // Put back before the assertions, since a failing ASSERT leaves the test at once and the static
  // flag would stay changed for later tests.
  Engine::NO_PHYSICS = true;
  EXPECT_TRUE(traces.contains("internalGetGroup - Warning - null shape passed in"));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->ID, 5);
}

}  // namespace
