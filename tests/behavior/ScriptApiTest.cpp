/*
 * Exercises the script operations by calling them directly: random numbers, comparison and
 * conversion of values, number tweens and listener registration. Tables of cases drive the random,
 * comparison and tween tests, while the property listener tests read order and count from a list
 * that the listeners append to. The random seed and the tween clock are shared state, so the tests
 * that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Probes.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "platform/tween/Actuate.h"
#include "runtime/Trace.h"

using namespace orlinth;

namespace {

// Bounds lose their fraction toward zero and may come in either order: 0.9 and 0.2 both become 0,
// while 2.7 and -1.2 allow -1 to 2.
TEST(Random, IntegersCoverTheTruncatedRangeWhateverTheOrder) {
  // A fixed seed keeps the draws repeatable, so the coverage check below cannot fail by chance on
  // some runs only.
  Script::seedRandom(7);
  struct Case {
    double a, b;
    int lo, hi;
  } cases[] = {{0.9, 0.2, 0, 0}, {3, 3, 3, 3}, {5, 1, 1, 5}, {2.7, -1.2, -1, 2}, {0, 1, 0, 1}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int r = Script::randomInt(c.a, c.b);
      ASSERT_GE(r, c.lo) << c.a << "," << c.b;
      ASSERT_LE(r, c.hi) << c.a << "," << c.b;
      seen.insert(r);
    }
    // All draws are already known to lie in range, so this count proves that no value was missed:
    // -1 to 2 needs 4 distinct results.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)) << c.a << "," << c.b;
  }
  EXPECT_EQ(Script::randomFloatBetween(4, 4), 4);
  for (int i = 0; i < 1000; ++i) {
    // Reversed bounds still give a number from 1 up to, but not including, 5. Equal bounds, as
    // above, return that bound.
    double r = Script::randomFloatBetween(5, 1);
    ASSERT_GE(r, 1);
    ASSERT_LT(r, 5);
  }
}

// The order of the arguments matters: 1 against "01" compares as numbers and matches, but "01"
// against 1 compares as text and does not. Null matches only null in these cases, and two lists
// with equal contents differ unless they are the same list.
TEST(ValueOperations, SameAsComparesByTheFirstValuesKind) {
  auto list = rt::Value::list({1});
  struct Case {
    rt::Value a, b;
    bool same;
  } cases[] = {
      {{}, {}, true},          {{}, 0, false},        {0, {}, false},         {1, 1.0, true},
      {true, 1, true},         {1, "01", true},       {"01", 1, false},       {0, list, true},
      {list, rt::Value::list({1}), false}, {list, list, true}, {"abc", "abc", true}, {"1", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Script::sameAs(c.a, c.b), c.same) << c.a.toString() << " vs " << c.b.toString();
  // One match among the later arguments is enough: the null does not match 2, but 2.0 does.
  EXPECT_TRUE(Script::sameAsAny(2, {}, 2.0));
}

TEST(ValueOperations, ConversionsAndTests) {
  EXPECT_TRUE(Script::asBoolean(true));
  EXPECT_TRUE(Script::asBoolean("true"));
  EXPECT_FALSE(Script::asBoolean("True"));
  EXPECT_FALSE(Script::asBoolean(1));
  EXPECT_FALSE(Script::asBoolean({}));
  EXPECT_EQ(Script::asNumber({}), 0);
  EXPECT_EQ(Script::asNumber(false), 0);
  // Leading space is skipped and reading stops at the first character that is no part of a number.
  // Text with no leading number gives NaN, not the 0 that null gives.
  EXPECT_EQ(Script::asNumber(" 7.5kg"), 7.5);
  EXPECT_TRUE(std::isnan(Script::asNumber("kg")));
  EXPECT_FALSE(Script::hasValue(""));
  EXPECT_TRUE(Script::hasValue(0));
  EXPECT_TRUE(Script::hasValue(false));
  EXPECT_FALSE(Script::hasValue({}));
  EXPECT_TRUE(Script::hasValue(rt::Value::list()));
  // The default follows the kind of the value passed, but a whole number yields a float, and a
  // list yields null instead of an empty list.
  EXPECT_TRUE(Script::getDefaultValue(5).isFloat());
  EXPECT_EQ(Script::getDefaultValue("x").toString(), "");
  EXPECT_TRUE(identical(Script::getDefaultValue(true), rt::Value(false)));
  EXPECT_TRUE(Script::getDefaultValue(rt::Value::list()).isNull());
  EXPECT_TRUE(Script::strCompare("a", "b", -1));
  EXPECT_FALSE(Script::strCompare("a", "b", 0));
  // With 0 as the third argument "b" against "a" passes, so 0 does not ask for equality.
  EXPECT_TRUE(Script::strCompare("b", "a", 0));
  // Case counts: "B" is byte 66 and "a" is 97.
  EXPECT_TRUE(Script::strCompareBefore("B", "a"));
  EXPECT_FALSE(Script::strCompareBefore("a", "a"));
  EXPECT_FALSE(Script::strCompareAfter("a", "a"));
  // Null sorts before empty text instead of being equal to it; equal texts are neither before nor
  // after each other.
  EXPECT_TRUE(Script::strCompareBefore({}, ""));
  EXPECT_TRUE(Script::strCompareAfter("\xc3\xa9", "z"));  // bytes compare unsigned
  EXPECT_EQ(Script::charFromCharCode(65).toString(), "A");
  for (int code : {10, 127, 159, -1}) EXPECT_EQ(Script::charFromCharCode(code).toString(), "") << code;
  // Codes from 160 to 255 are checked by one sample, which comes back as a single raw byte, not as
  // a UTF-8 pair; 256 is out of range and gives null.
  EXPECT_EQ(Script::charFromCharCode(200).text(), std::string(1, static_cast<char>(200)));
  EXPECT_TRUE(Script::charFromCharCode(256).isNull());
}

TEST(ValueOperations, StaticsCanBeCalledByName) {
  rt::Value randomInt = Script::staticFunction("randomInt");
  ASSERT_TRUE(randomInt.isFunction());
  EXPECT_EQ(randomInt(rt::Value(), rt::Value()).toInt(), 0);  // null numbers count as 0
  EXPECT_TRUE(Script::staticFunction("sameAs")(1, "1").boolValue());
  EXPECT_TRUE(Script::staticFunction("noSuchOperation").isNull());
}

TEST(TweenNumber, TheEasingShapesTheWayWhetherNamedOrGivenAsAFunction) {
  namespace tw = platform::tween;
  struct Case {
    const char* what;
    rt::Value easing;
    double halfway;
  };
  const Case cases[] = {
      {"none: linear", rt::Value(), 50},
      {"by name", rt::Value("Quad.easeIn"), 25},
      {"as a function", rt::Value(rt::fn([](double k) { return k * k * k; })), 12.5},
  };
  // A fixed clock: the tween's start and the updates below must not drift apart with the wall clock.
  const double start = 1000;
  tw::Actuate::setClock([start] { return start; });
  for (const Case& c : cases) {
    auto script = std::make_shared<probes::SceneProbe>();
    script->_maxlife = 0;
    script->tweenNumber("_maxlife", 100, rt::Value(2.0), c.easing);
    tw::Actuate::update(start + 1000);
    EXPECT_NEAR(script->_maxlife, c.halfway, 0.01) << c.what;
    // This update is 500 ms past the end, and the value must stop at the target instead of running
    // beyond it.
    tw::Actuate::update(start + 2500);
    EXPECT_NEAR(script->_maxlife, 100, 0.01) << c.what;
    tw::Actuate::reset();
  }
  // The clock outlives this test, so it is put back for later ones. The checks in the loop are
  // EXPECT, not ASSERT, so a failing case still reaches this line.
  tw::Actuate::setClock(nullptr);
}

class PropertyListeners : public ::testing::Test {
protected:
  // The listener gets the new value first and then a list it can remove itself from. It reads self
  // when called, not when made, so a test can assign the returned function to self afterwards.
  rt::Value recorder(const std::string& tag, bool removeSelf = false) {
    return rt::Value(rt::fn([this, tag, removeSelf](rt::Args a) {
      calls.push_back(tag + "=" + a[0].toString());
      if (removeSelf) a[1].asList()->remove(self);
    }));
  }
  probes::SceneProbe script;
  std::vector<std::string> calls;
  rt::Value self;
};

// Two registrations times two writes make four calls, although the second write repeats the value
// 4. The write to _other adds none.
TEST_F(PropertyListeners, RunOnEveryWriteChangedOrNot) {
  script.propertyChanged("_level", 1);  // before any registration: nothing
  rt::Value f = recorder("f");
  script.addPropertyChangeListener("_level", {}, f);
  script.addPropertyChangeListener("_level", {}, f);  // twice: runs twice
  script.propertyChanged("_level", 4);
  script.propertyChanged("_level", 4);
  script.propertyChanged("_other", 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"f=4", "f=4", "f=4", "f=4"}));
  script.clearListeners();
  script.propertyChanged("_level", 5);
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_TRUE(script.checkProperties);
}

// The listener is registered under both names and removes itself while the _a list is being
// walked. The walk must still reach "next", and the removal must also clear the _b list and the
// pair entry, so the later write to _b calls nothing.
TEST_F(PropertyListeners, TwoNameListenerRemovingItselfLeavesBothLists) {
  self = recorder("pair", true);
  script.addPropertyChangeListener("_a", rt::Value("_b"), self);
  script.addPropertyChangeListener("_a", {}, recorder("next"));
  script.propertyChanged("_a", 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"pair=1", "next=1"}));
  EXPECT_EQ(script.propertyChangeListeners->get("_b").asList()->size(), 0u);
  EXPECT_FALSE(script.equalityPairs->has(self));
  script.propertyChanged("_b", 2);
  EXPECT_EQ(calls.size(), 2u);
}

// An error thrown by one listener must not keep the listeners registered after it from running.
TEST_F(PropertyListeners, ATextErrorIsTracedAndTheWalkGoesOn) {
  rt::TraceCapture traces;
  script.addPropertyChangeListener("_a", {}, rt::Value(rt::fn([](rt::Args) -> rt::Value {
                                     throw rt::ScriptError("bad listener");
                                   })));
  script.addPropertyChangeListener("_a", {}, recorder("after"));
  script.propertyChanged("_a", 3);
  EXPECT_TRUE(traces.contains("bad listener"));
  EXPECT_EQ(calls, std::vector<std::string>{"after=3"});
}

TEST(ListenerRegistration, ActorScriptListenersLandOnTheirActorAndLeaveWithIt) {
  auto own = std::make_shared<Actor>(1, 2, 0);
  auto other = std::make_shared<Actor>(2, 2, 0);
  probes::ActorProbe script(own);
  rt::Value f(rt::fn([](rt::Args) {}));
  // With no actor given, the listener lands on the script's own actor.
  script.addWhenUpdatedListener(nullptr, f);
  script.addCollisionListener(other, f);
  // The same name given twice registers the function twice, hence the size of 2 below.
  script.addPropertyChangeListener("_speed", rt::Value("_speed"), f);
  EXPECT_EQ(own->whenUpdatedListeners->size(), 1u);
  EXPECT_EQ(other->collisionListeners->size(), 1u);
  EXPECT_EQ(other->collisionListenerCount, 1);
  EXPECT_EQ(script.propertyChangeListeners->get("_speed").asList()->size(), 2u);

  rt::TraceCapture traces;
  // Unlike the update listener above, a null actor here does not fall back to the script's own:
  // the call is traced and adds nothing.
  script.addCollisionListener(nullptr, f);
  EXPECT_TRUE(traces.contains("Cannot add listener function to null actor."));
  script.addActorEntersRegionListener(nullptr, f);
  EXPECT_TRUE(traces.contains(": Cannot add listener function to null region."));
  EXPECT_EQ(own->collisionListeners->size(), 0u);

  own->removeAllListeners();  // what the engine does when the actor dies or is recycled
  EXPECT_EQ(own->whenUpdatedListeners->size(), 0u);
  // Clearing the own actor also withdraws what its script registered on another actor.
  EXPECT_EQ(other->collisionListeners->size(), 0u);
  EXPECT_EQ(script.propertyChangeListeners->get("_speed").asList()->size(), 0u);
  EXPECT_EQ(other->collisionListenerCount, 1);  // counters only grow through registration
}

}  // namespace
