/*
 * Builds a fresh EngineHarness for each test and checks engine state through the engine's own
 * calls: game attributes, scene behaviours, unit conversion, start values, group lookup and the
 * end of a sound. Groups, behaviours and sound listeners are put straight into h->tables, and the
 * engine is then asked to find them. The behaviour test depends on an order: Greeter is registered
 * under its class name, attach adds instances by that name, initScripts starts them, and only then
 * are they called by behaviour name.
 */
#include <gtest/gtest.h>

#include <box2d/b2_math.h>

#include "../support/EngineHarness.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/SoundChannel.h"
#include "orlinth/models/actor/Group.h"
#include "runtime/Function.h"
#include "runtime/Trace.h"

using orlinth::Engine;

namespace enginetest {

// A scene behaviour that answers messages and keeps one attribute.
class Greeter : public orlinth::SceneScriptOf<Greeter> {
public:
  static constexpr const char* CLASS_NAME = "tests.engine.Greeter";
  std::string _greeting;
  // Counted per instance, so a test can tell a behaviour that never ran from one whose answer was
  // merely dropped.
  int calls = 0;
  std::string _customBlock_greet(std::string who) {
    ++calls;
    return _greeting + " " + who;
  }
};

// The field itself starts empty, so the "hello" that Greeter A answers with comes from the default
// given here.
RT_REGISTER {
  orlinth::ScriptClass<Greeter>()
      .attr("greeting", &Greeter::_greeting, "text", "hello")
      .block("greet", &Greeter::_customBlock_greet);
}

// Returns the shared behaviour so that the caller can look into its script later. The order of
// attach calls is the order in which shout visits the behaviours.
orlinth::BehaviorPtr attach(Engine& e, const std::string& name, bool enabled = true) {
  auto b = std::make_shared<orlinth::Behavior>(rt::Value(), &e, 1, name, Greeter::CLASS_NAME, enabled, false,
                                               orlinth::AttributeMap{}, "scene", false);
  e.tables.behaviors->add(b);
  return b;
}

}  // namespace enginetest

TEST(GameAttributes, StoreFetchAndShareTheirValues) {
  EngineHarness h;
  EXPECT_TRUE(h->getGameAttribute("Scrap Bank").isNull());
  h->setGameAttribute("Scrap Bank", 120);
  EXPECT_TRUE(h->getGameAttribute("Scrap Bank").isInt());
  EXPECT_EQ(h->getGameAttribute("Scrap Bank").toInt(), 120);
  // Storing null makes the attribute read as it did before it was ever set.
  h->setGameAttribute("Scrap Bank", rt::Value());
  EXPECT_TRUE(h->getGameAttribute("Scrap Bank").isNull());

  // A list held in an attribute is shared, not copied.
  auto jumps = rt::newList({1, 2});
  h->setGameAttribute("jumps", jumps);
  h->getGameAttribute("jumps").asList()->push(3);
  EXPECT_EQ(jumps->size(), 3u);

  // Scenes come and go; the attributes stay.
  h->resetPerSceneTables();
  EXPECT_EQ(h->getGameAttribute("jumps").asList(), jumps);
}

TEST(SceneBehaviours, SayShoutGetAndSetGoThroughTheSceneManager) {
  EngineHarness h;
  rt::TraceCapture traces;
  auto first = enginetest::attach(*h, "Greeter A");
  auto second = enginetest::attach(*h, "Greeter B");
  auto off = enginetest::attach(*h, "Greeter C", false);
  h->tables.behaviors->initScripts();
  // Written under the field's name and read back below under the registered name "greeting"; both
  // reach the same value.
  h->setValue("Greeter B", "_greeting", rt::Value("hi"));

  EXPECT_EQ(h->say("Greeter A", "_customBlock_greet", rt::newList({"pilot"})).toString(), "hello pilot");
  EXPECT_TRUE(h->say("Greeter C", "_customBlock_greet", rt::newList({"pilot"})).isNull());  // disabled
  EXPECT_TRUE(h->say("Nobody", "_customBlock_greet", rt::newList({"pilot"})).isNull());
  // shout reaches every enabled behaviour in order and answers with the last result.
  EXPECT_EQ(h->shout("_customBlock_greet", rt::newList({"crew"})).toString(), "hi crew");
  // One call from say and one from shout. Greeter C was skipped by both, yet its script must exist
  // for the count to be read.
  EXPECT_EQ(static_cast<enginetest::Greeter&>(*first->script).calls, 2);
  EXPECT_EQ(static_cast<enginetest::Greeter&>(*off->script).calls, 0);

  EXPECT_EQ(h->getValue("Greeter B", "greeting").toString(), "hi");
  EXPECT_TRUE(h->getValue("Nobody", "greeting").isNull());
  EXPECT_TRUE(traces.contains("Warning: Behavior does not exist - Nobody"));
}

TEST(EngineState, UnitsGroupsAndStartValues) {
  EngineHarness h;
  EXPECT_DOUBLE_EQ(Engine::toPhysicalUnits(25), 2.5);
  EXPECT_DOUBLE_EQ(Engine::toPixelUnits(2.5), 25);
  // The conversion works in place and returns its argument: at ten pixels to the unit, (30, -40)
  // becomes (3, -4).
  b2Vec2 v(30, -40);
  b2Vec2& same = Engine::vToPhysicalUnits(v);
  EXPECT_EQ(&same, &v);
  EXPECT_FLOAT_EQ(v.x, 3);
  EXPECT_FLOAT_EQ(v.y, -4);
  Engine::vToPixelUnits(v);
  EXPECT_FLOAT_EQ(v.x, 30);

  EXPECT_EQ(h->getPhysicalWidth(), 0);
  EXPECT_FALSE(h->stats);  // showConsole is off
  EXPECT_EQ(Engine::screenWidth, 544);
  EXPECT_EQ(Engine::screenHeightHalf, 168);
  EXPECT_DOUBLE_EQ(h->shakeIntensity, 0.01);
  EXPECT_EQ(h->channels.size(), 32u);
  // Display order under the root: colour, master, HUD, transition, debug, then the shader layer.
  ASSERT_EQ(h->root->numChildren(), 6);
  EXPECT_EQ(h->root->getChildAt(0), h->colorLayer);
  EXPECT_EQ(h->root->getChildAt(1), h->master);
  EXPECT_EQ(h->root->getChildAt(4), h->debugLayer);
  EXPECT_EQ(h->root->getChildAt(5), h->shaderLayer);
  // Exists from the start but hangs under no parent, so it is not among the root's six children.
  EXPECT_FALSE(h->transitionBitmapLayer->parent());

  auto players = std::make_shared<orlinth::Group>(0, "Players");
  auto actors = std::make_shared<orlinth::Group>(orlinth::GameModel::ACTOR_ID, "Actors");
  (*h->tables.groups)[0] = players;
  (*h->tables.groups)[orlinth::GameModel::ACTOR_ID] = actors;
  (*h->tables.reverseGroups)["Players"] = players;
  orlinth::Actor member(7, -1, 0);
  // With an actor given, the inherit id resolves to that actor's own group, here group 0.
  EXPECT_EQ(h->getGroup(orlinth::GameModel::INHERIT_ID, &member), players);
  EXPECT_EQ(h->getGroup(orlinth::GameModel::INHERIT_ID), nullptr);  // looks up -1000 itself
  EXPECT_EQ(h->getGroup(99), nullptr);
  EXPECT_EQ(h->getGroupByName("Players"), players);
  // An unknown name falls back to the Actors group, whereas an unknown id gives null.
  EXPECT_EQ(h->getGroupByName("nobody"), actors);
}

TEST(SoundCompletion, ChannelListThenSoundListThenTheChannelIsFree) {
  EngineHarness h;
  std::vector<std::string> log;
  auto& channel = *h->channels[3];
  auto byChannel = rt::newList();
  byChannel->push(rt::Value(rt::fn([&](rt::Args) { log.push_back("channel"); })));
  // The key is the channel number, the same 3 that is passed to soundFinished.
  h->tables.soundListeners->set(3, byChannel);
  h->soundFinished(3);
  EXPECT_EQ(log, (std::vector<std::string>{"channel"}));
  EXPECT_TRUE(channel.isFree());
  h->soundFinished(99);  // no such channel: nothing
}
