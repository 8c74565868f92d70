/*
 * Runs behaviours and their manager without an engine, using probe scripts that log what reaches
 * them. The helpers make a behaviour, resolve its class by hand and remember it; a test then adds
 * it to the manager, starts the scripts and sends messages or reads attributes by name. The log
 * and the list of made behaviours are shared by the tests, so the fixture clears the first before
 * each test and empties the second after it. Failures in scripts and lookups are mostly checked
 * through the captured traces.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "runtime/Trace.h"

using namespace orlinth;
using probes::log;
using probes::SceneProbe;

namespace {

// The one name is passed for both name arguments, so a test picks a display name or a field name
// by what it gives as the field.
AttributePtr attribute(int id, const char* field, const char* type, rt::Value v, bool hidden = false) {
  return std::make_shared<Attribute>(id, field, field, std::move(v), type, rt::Value(), hidden);
}

// Behaviours made by a test; a script and its behaviour hold each other until the manager breaks the link.
std::vector<BehaviorPtr>& made() {
  // The list outlives each test, so whatever is put here stays alive until TearDown empties it.
  static std::vector<BehaviorPtr> all;
  return all;
}

// A scene behaviour whose class is resolved as the engine would resolve it.
BehaviorPtr behavior(const std::string& name, const std::string& cls = SceneProbe::CLASS_NAME, bool enabled = true,
                     AttributeMap attrs = {}) {
  auto b = std::make_shared<Behavior>(rt::Value(), nullptr, 1, name, cls, enabled, false, std::move(attrs), "scene",
                                      false);
  // With no engine the constructor leaves cls null, so it is looked up here. An unknown name stays
  // null, which is how a test gets the placeholder script.
  b->cls = rt::Registry::instance().find(cls);
  made().push_back(b);
  return b;
}

// The cast is unchecked: call this only once the script exists and only for a behaviour of the
// SceneProbe class, not for a placeholder or an OtherProbe.
SceneProbe& probe(const BehaviorPtr& b) { return static_cast<SceneProbe&>(*b->script); }

class Behaviours : public ::testing::Test {
protected:
  void SetUp() override { log().clear(); }
  void TearDown() override {
    // Dropping the script breaks the link between the two; clearing the list alone would leave
    // both alive.
    for (auto& b : made()) b->script.reset();
    made().clear();
  }
  BehaviorManager manager;
  rt::TraceCapture traces;
};

TEST_F(Behaviours, DeclaredDefaultsAndNameTableComeFromTheDeclaration) {
  auto b = behavior("probe");
  b->initScript();
  SceneProbe& s = probe(b);
  EXPECT_EQ(s._maxlife, 100.0);
  EXPECT_EQ(s._level, 3);
  EXPECT_EQ(s._label, "none");
  ASSERT_TRUE(s._items);
  // A display name is translated, an internal name maps to itself, and an unknown one comes back
  // unchanged instead of failing.
  EXPECT_EQ(s.toInternalName("max life"), "_maxlife");
  EXPECT_EQ(s.toInternalName("_maxlife"), "_maxlife");
  EXPECT_EQ(s.toInternalName("Unknown"), "Unknown");
  EXPECT_TRUE(s.scriptInit);
  EXPECT_FALSE(s.checkProperties);
  EXPECT_EQ(s.toString(), "SceneProbe");
  EXPECT_EQ(s.wrapper->name, "probe");
}

TEST_F(Behaviours, MissingClassGivesAPlaceholderThatIgnoresMessages) {
  auto b = behavior("ghost", "scripts.NoSuchClass");
  manager.add(b);
  manager.initScripts();
  EXPECT_TRUE(traces.contains("Could not init Behavior: ghost with scripts.NoSuchClass"));
  ASSERT_TRUE(b->script);
  // The placeholder is an instance of the base scene script and has no wrapper, so code that
  // reaches a script through the manager must cope with a null wrapper.
  EXPECT_EQ(b->script->classInfo()->name(), "com.orlinth.behavior.SceneScript");
  EXPECT_FALSE(b->script->wrapper);
  EXPECT_TRUE(manager.call("_customEvent_UPDATE").isNull());
}

TEST_F(Behaviours, DefinitionsWithoutAnEngineResolveNoClass) {
  Behavior def(rt::Value(), nullptr, 1, "probe", SceneProbe::CLASS_NAME, true, true, {}, "scene", false);
  EXPECT_EQ(def.cls, nullptr);
}

TEST_F(Behaviours, AttributesReachFieldsExceptHiddenAndUnknownOnes) {
  AttributeMap attrs;
  // The text "42" arrives in the field as the number 42.0, because each value is converted by its
  // declared kind before it is assigned.
  attrs.set("0", attribute(0, "_maxlife", "number", "42"));
  attrs.set("1", attribute(1, "_nope", "int", "1"));
  attrs.set("2", attribute(2, "level", "int", "7"));  // a display name goes through the name table
  attrs.set("3", attribute(3, "_secret", "bool", "true", true));
  attrs.set("4", attribute(4, "_items", "list", rt::Value::list({1, 2})));
  auto b = behavior("probe", SceneProbe::CLASS_NAME, true, attrs);
  b->initScript();
  SceneProbe& s = probe(b);
  EXPECT_EQ(s._maxlife, 42.0);
  EXPECT_EQ(s._level, 7);
  // The hidden attribute holds "true", yet the field keeps false. Unlike the unknown field below,
  // it is passed over on purpose.
  EXPECT_FALSE(s._secret);
  EXPECT_TRUE(traces.contains("Could not init attribute: _nope - Invalid field:_nope"));
  // Each script gets its own copy of a list attribute.
  auto b2 = behavior("probe2", SceneProbe::CLASS_NAME, true, attrs);
  b2->initScript();
  probe(b)._items->push(3);
  EXPECT_EQ(probe(b2)._items->size(), 2u);
  EXPECT_EQ(probe(b)._items->size(), 3u);
}

TEST_F(Behaviours, DisabledBehaviourIsCreatedButStartedOnlyWhenFirstEnabled) {
  AttributeMap attrs;
  attrs.set("0", attribute(0, "_maxlife", "number", "5"));
  auto b = behavior("sleepy", SceneProbe::CLASS_NAME, false, attrs);
  manager.add(b);
  manager.initScripts();
  EXPECT_EQ(probe(b).inits, 0);
  EXPECT_FALSE(probe(b).scriptInit);
  // The attributes are already in the fields although init has not run, so values can be read from
  // a behaviour that was never enabled.
  EXPECT_EQ(probe(b)._maxlife, 5.0);
  // The second enabling must not run init again: scriptInit is set by the first, and the count
  // stays at 1.
  manager.enableBehavior("sleepy");
  manager.disableBehavior("sleepy");
  manager.enableBehavior("sleepy");
  EXPECT_EQ(probe(b).inits, 1);
  EXPECT_TRUE(manager.isBehaviorEnabled("sleepy"));
  EXPECT_FALSE(manager.isBehaviorEnabled("nobody"));
  EXPECT_FALSE(manager.hasBehavior("nobody"));
  manager.enableBehavior("nobody");  // nothing happens
}

TEST_F(Behaviours, TextErrorInInitIsTracedAndRetriedOnEnable) {
  auto b = behavior("fragile");
  // Passing true makes the script without running its init, which leaves room to set failInit
  // before the first start.
  b->initScript(true);
  probe(b).failInit = true;
  manager.add(b);
  manager.enableBehavior("fragile");
  EXPECT_TRUE(traces.contains("Error in when created for behavior: fragile"));
  EXPECT_TRUE(traces.contains("init failed"));
  EXPECT_FALSE(probe(b).scriptInit);
  // A failed init does not switch the behaviour off; only scriptInit stays false, and that is what
  // lets the next enabling try again.
  EXPECT_TRUE(b->enabled);
  probe(b).failInit = false;
  manager.enableBehavior("fragile");
  EXPECT_TRUE(probe(b).scriptInit);
  // The failed attempt counts as well: one failure and one success make 2.
  EXPECT_EQ(probe(b).inits, 2);
}

TEST_F(Behaviours, CallWalksEnabledBehavioursInOrderAndKeepsTheLastResult) {
  auto a = behavior("a"), b = behavior("b", SceneProbe::CLASS_NAME, false), c = behavior("c"),
       d = behavior("d", probes::OtherProbe::CLASS_NAME);
  // The order of adding is the order of the walk, and the expected log below relies on it.
  for (auto& x : {a, b, c, d}) manager.add(x);
  manager.initScripts();
  log().clear();
  manager.call("_customEvent_UPDATE");
  EXPECT_EQ(log(), (std::vector<std::string>{"UPDATE a", "UPDATE c", "other UPDATE"}));

  // In the walk a answers 1, then c answers 2, and d has no such block, so the last real answer is
  // 2.
  probe(a)._level = 1;
  probe(c)._level = 2;
  // d lacks the block: its forwardMessage hears of it and the result stays c's.
  EXPECT_EQ(manager.call("_customBlock_level").toInt(), 2);
  auto& other = static_cast<probes::OtherProbe&>(*d->script);
  EXPECT_EQ(other.forwarded, std::vector<std::string>{"_customBlock_level"});
  // A disabled behaviour is left out altogether: it does not even get the message forwarded.
  EXPECT_TRUE(probe(b).forwarded.empty());
  EXPECT_TRUE(manager.call("_customEvent_NOBODY").isNull());
  EXPECT_EQ(probe(a).forwarded.back(), "_customEvent_NOBODY");
}

TEST_F(Behaviours, TextErrorInAHandlerForwardsTheMessageAndTheWalkGoesOn) {
  auto a = behavior("a"), b = behavior("b");
  manager.add(a);
  manager.add(b);
  manager.initScripts();
  log().clear();
  // Clearing after the start means that the check for no traces speaks only of the failing
  // handler.
  traces.clear();
  manager.call("_customEvent_FAIL");
  EXPECT_EQ(log(), (std::vector<std::string>{"FAIL a", "FAIL b"}));
  EXPECT_EQ(probe(a).forwarded, std::vector<std::string>{"_customEvent_FAIL"});
  EXPECT_EQ(probe(b).forwarded, std::vector<std::string>{"_customEvent_FAIL"});
  EXPECT_TRUE(traces.records().empty());
  // A message sent by name treats the error the same way: the result is null and the probe's
  // forwarded list grows from 1 to 2.
  EXPECT_TRUE(manager.call2("a", "_customEvent_FAIL").isNull());
  EXPECT_EQ(probe(a).forwarded.size(), 2u);
}

TEST_F(Behaviours, Call2ReachesOneEnabledBehaviourByName) {
  auto first = behavior("same"), second = behavior("same"), off = behavior("off", SceneProbe::CLASS_NAME, false);
  for (auto& x : {first, second, off}) manager.add(x);
  manager.initScripts();
  probe(first)._level = 1;
  probe(second)._level = 2;
  probe(off)._level = 3;
  // Two behaviours may share a name. The lookup by name then finds only the later one, while the
  // walk at the end of this test still reaches both.
  EXPECT_EQ(manager.call2("same", "_customBlock_level").toInt(), 2);  // the one added later
  EXPECT_TRUE(manager.call2("off", "_customBlock_level").isNull());
  EXPECT_TRUE(manager.call2("missing", "_customBlock_level").isNull());
  EXPECT_TRUE(manager.call2("same", "_customBlock_nothing").isNull());
  EXPECT_EQ(probe(second).forwarded, std::vector<std::string>{"_customBlock_nothing"});
  log().clear();
  manager.call("_customEvent_UPDATE");
  EXPECT_EQ(log().size(), 2u);  // both of the shared name
}

TEST_F(Behaviours, AttributeAccessByBehaviourName) {
  auto b = behavior("ship");
  manager.add(b);
  manager.initScripts();
  std::vector<rt::Value> seen;
  // The listener holds seen by reference, so the vector must outlive every call that sets the
  // attribute.
  probe(b).addPropertyChangeListener("_maxlife", {}, rt::Value(rt::fn([&](rt::Value v, rt::Value) {
                                                      seen.push_back(v);
                                                    })));
  // Reading goes through the name table and takes either name. Writing takes only the field name,
  // so "max life" throws below and no listener hears of it.
  EXPECT_EQ(manager.getAttribute("ship", "max life").toFloat(), 100.0);
  EXPECT_EQ(manager.getAttribute("ship", "_maxlife").toFloat(), 100.0);
  // The inner try checks the error's text and throws it on, because EXPECT_THROW sees only the
  // type.
  EXPECT_THROW(
      {
        try {
          manager.setAttribute("ship", "max life", 5);
        } catch (const rt::ScriptError& e) {
          EXPECT_STREQ(e.text(), "Invalid field:max life");
          throw;
        }
      },
      rt::ScriptError);
  EXPECT_TRUE(seen.empty());
  manager.setAttribute("ship", "_maxlife", 5);
  manager.setAttribute("ship", "_maxlife", 5);  // the same value again still tells the listeners
  EXPECT_EQ(probe(b)._maxlife, 5.0);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(manager.getAttribute("nobody", "x").isNull());
  EXPECT_TRUE(traces.contains("Warning: Behavior does not exist - nobody"));
  // A destroyed manager can still be asked: calls give null and names are no longer found.
  manager.destroy();
  EXPECT_TRUE(manager.call("_customEvent_UPDATE").isNull());
  EXPECT_FALSE(manager.hasBehavior("ship"));
}

TEST_F(Behaviours, AttachingFromADefinitionKeepsOnlyDeclaredKeys) {
  AttributeMap defAttrs;
  defAttrs.set("0", attribute(0, "_maxlife", "number", "100"));
  defAttrs.set("1", attribute(1, "_items", "list", ""));
  Behavior def(rt::Value(), nullptr, 9001, "probe", SceneProbe::CLASS_NAME, true, true, defAttrs, "scene", true);
  auto values = rt::newMap();
  // The values are keyed like the definition's attributes. Key 0 replaces the default "100" with
  // "7", and key 9 has no attribute to go to.
  values->set("0", "7");
  values->set("9", "dropped");
  auto b = Behavior::fromDefinition(def, values, rt::Value(), nullptr);
  EXPECT_EQ(b->attributes.size(), 2u);  // the event sheet's list attribute and key 0
  EXPECT_EQ(b->attributes.get("0")->value.toString(), "7");
  // No value was given for key 1, so it comes from the definition, whose empty text has become a
  // list.
  EXPECT_TRUE(b->attributes.get("1")->value.isList());
  EXPECT_FALSE(b->attributes.has("9"));
  EXPECT_TRUE(b->enabled);
  EXPECT_FALSE(b->drawable);
}

}  // namespace
