/*
 * Checks the event sheet classes that the game data refers to by name. Scripts are made through
 * the registry, either directly with chosen arguments or by attaching a sheet to an actor and
 * starting its scripts. The first tests cover names, arguments and message handling; the later
 * ones look at what a sheet does to a new actor's scale, alpha and angle. Actors hold their
 * scripts and the scripts hold them, so each test that makes an actor also destroys it.
 */
#include <gtest/gtest.h>

#include <set>

#include "orlinth/behavior/ActorScript.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/models/Actor.h"
#include "platform/tween/Actuate.h"
#include "runtime/Trace.h"
#include "scripts/EventSheets.h"

using namespace orlinth;
namespace tw = platform::tween;

namespace {

// Gives null when the created object is not a Script. The copied arguments live until the call
// returns.
std::shared_ptr<Script> create(const std::string& name, std::initializer_list<rt::Value> args) {
  std::vector<rt::Value> a(args);
  return std::dynamic_pointer_cast<Script>(rt::Registry::instance().create(name, rt::Args(a.data(), a.size())));
}

// Destroys the actor at the end of the scope, as the engine's clean-up does; that drops its scripts, which hold it.
struct DestroyedAtEnd {
  ActorPtr actor;
  // Running in a destructor, this also happens when a failed ASSERT leaves the test early.
  ~DestroyedAtEnd() { actor->destroy(); }
};

// Attaches the named sheet to the actor as the engine does and starts the actor's scripts.
void attachAndStart(const ActorPtr& actor, const std::string& cls) {
  auto b = std::make_shared<Behavior>(rt::Value(actor), nullptr, 1, cls, cls, true, false, AttributeMap{}, "actor",
                                      true);
  // No engine is passed, so the class has to be set before the actor's scripts are started.
  b->cls = rt::Registry::instance().find(cls);
  actor->behaviors->add(b);
  actor->initScripts();
}

TEST(EventSheets, EveryNameOfTheDataResolves) {
  std::vector<std::string> names = {"scripts.SceneEvents_0", "scripts.SceneEvents_1", "scripts.SceneEvents_4",
                                    "scripts.Design_97_97_Afterdie", "scripts.ActorEvents_875",
                                    "scripts.ActorEvents_962", "scripts.ActorEvents_786", "scripts.ActorEvents_90"};
  for (int id : scripts::emptyActorSheetIds()) names.push_back("scripts.ActorEvents_" + std::to_string(id));
  for (int id : scripts::growSheetIds()) names.push_back("scripts.ActorEvents_" + std::to_string(id));
  // The set drops repeats, so the total of 269 holds only if no id is in both lists or among the
  // eight names written out above.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 237u + 24 + 4 + 4);
  for (const std::string& n : names) {
    const rt::ClassInfo* ci = rt::Registry::instance().find(n);
    ASSERT_NE(ci, nullptr) << n;
    EXPECT_TRUE(ci->canCreate()) << n;
  }
}

TEST(EventSheets, ActorSheetTakesAnActorOnlyFromAnActorArgument) {
  rt::TraceCapture traces;
  auto actor = std::make_shared<Actor>(3, 991, 0);
  DestroyedAtEnd atEnd{actor};
  auto bound = std::dynamic_pointer_cast<ActorScript>(create("scripts.ActorEvents_991", {0, actor, {}}));
  ASSERT_TRUE(bound);
  EXPECT_EQ(bound->actor, actor);
  EXPECT_EQ(bound->toString(), "ActorEvents_991");
  // An argument of the wrong kind and a missing one both leave the actor null, and the script is
  // still made.
  for (auto args : {std::vector<rt::Value>{0, "a text", {}}, std::vector<rt::Value>{0}}) {
    auto s = std::dynamic_pointer_cast<ActorScript>(
        rt::Registry::instance().create("scripts.ActorEvents_991", rt::Args(args.data(), args.size())));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->actor, nullptr);
  }
  auto scene = create("scripts.SceneEvents_0", {0, actor, {}});
  ASSERT_TRUE(scene);
  // A scene sheet ignores an actor passed in the same place.
  EXPECT_EQ(scene->ownerActor(), nullptr);
  EXPECT_TRUE(traces.records().empty());
}

TEST(EventSheets, MembersByName) {
  auto s = create("scripts.ActorEvents_991", {0, {}, {}});
  const rt::ClassInfo* ci = s->classInfo();
  EXPECT_NE(ci->findMethod("init"), nullptr);
  EXPECT_NE(ci->findMethod("forwardMessage"), nullptr);
  EXPECT_NE(ci->findMethod("clearListeners"), nullptr);  // from Script
  // Names are matched by exact case.
  EXPECT_EQ(ci->findMethod("Init"), nullptr);
  EXPECT_TRUE(ci->isA("com.orlinth.behavior.ActorScript"));
}

TEST(EventSheets, EmptySheetStartsWithoutEffectAndForwardsUnknownMessages) {
  auto actor = std::make_shared<Actor>(3, 991, 0);
  DestroyedAtEnd atEnd{actor};
  attachAndStart(actor, "scripts.ActorEvents_991");
  auto& b = actor->behaviors->behaviors().front();
  EXPECT_TRUE(b->script->scriptInit);
  EXPECT_EQ(actor->recordedListCount(), 0u);
  EXPECT_TRUE(actor->shout("_customEvent_NOTHING", {}).isNull());
  // The class does have a method named init, yet shouting that name to the actor still gives null.
  EXPECT_TRUE(actor->shout("init", {}).isNull());
}

TEST(CreationEffects, GrowSheetDoublesAtOnceAndStopsARunningScaleTween) {
  auto actor = std::make_shared<Actor>(3, 764, 0);
  DestroyedAtEnd atEnd{actor};
  // Starts a slow growth towards 5 that is still under way when the sheet sets the scale to 2.
  actor->growTo(5, 5, 10);
  attachAndStart(actor, "scripts.ActorEvents_764");
  EXPECT_EQ(actor->realScaleX, 2.0);
  EXPECT_EQ(actor->realScaleY, 2.0);
  // Moves the tweens' clock well ahead: a growth still running would have pulled the scale away
  // from 2.
  tw::Actuate::update(tw::Actuate::now() + 5000);
  EXPECT_EQ(actor->realScaleX, 2.0);
}

TEST(CreationEffects, VanishingSheetIsTransparentAtOnce) {
  auto actor = std::make_shared<Actor>(3, 786, 0);
  DestroyedAtEnd atEnd{actor};
  attachAndStart(actor, "scripts.ActorEvents_786");
  EXPECT_EQ(actor->alpha(), 0.0);
}

TEST(CreationEffects, TiltIsAWholeMultipleOfThreeDegrees) {
  std::set<double> allowed;
  // The lookup below compares doubles exactly, so the factors and their order matter; writing 3 *
  // n alone could miss by the last bit. The eleven values run from about -15 to 15 degrees.
  for (int n = -5; n <= 5; ++n) allowed.insert(3 * n * 0.01745329251994278 * 57.29577951308402);
  // The tilt can differ from one actor to the next, so a single actor would test only one of the
  // values.
  for (int i = 0; i < 50; ++i) {
    auto actor = std::make_shared<Actor>(3, 90, 0);
    DestroyedAtEnd atEnd{actor};
    actor->physicsMode = 1;
    attachAndStart(actor, "scripts.ActorEvents_90");
    EXPECT_TRUE(allowed.count(actor->realAngle)) << actor->realAngle;
  }
}

TEST(CreationEffects, ActorsInMinimalModeGetNoSheet) {
  auto actor = std::make_shared<Actor>(3, 764, 0);
  DestroyedAtEnd atEnd{actor};
  // Has to be set before the scripts are started, because that is when the sheet is held back.
  actor->physicsMode = 2;
  attachAndStart(actor, "scripts.ActorEvents_764");
  EXPECT_EQ(actor->realScaleX, 1.0);
  // The behaviour stays in the actor's list with a null script, so code that walks the list must
  // check for one.
  EXPECT_FALSE(actor->behaviors->behaviors().front()->script);
}

TEST(CreationEffects, SheetWithoutAnActorDoesNothing) {
  auto s = create("scripts.ActorEvents_764", {0, {}, {}});
  // init is called directly here, as there is no actor whose start would call it.
  EXPECT_NO_THROW(s->init());
}

}  // namespace
