// Ejection: the self-destruct countdown on the combat board (its timeline, its cancel, and a cancel during the
// collapse), the rescue-ship buttons and chooser at the station, and the rescue ship's arrival and departure.
#include "../support/StationSpyBoot.h"
#include "orlinth/models/actor/Group.h"
#include "scripts/routes/ActorEvents_1038.h"
#include "scripts/routes/ActorEvents_691.h"

using orlinth::ActorPtr;
using orlinth::Script;

namespace {

constexpr int Countdown = 691, RescueButton = 693, RescueShip = 702, Departure = 704, Chooser = 1038;

// Time is counted from the moment countdown() creates the actor. One step is 10 ms, so steps(333)
// stands at 3330 ms, and a test that creates the countdown late shifts every later check.
struct Ejection : StationSpyBoot {
  // Lands on a normal combat board with a balista and opens the ejection as the eject answer does.
  void landAndEject(const Attrs& extra = {}) {
    // The extra pairs are appended behind these defaults. A test that passes its own "ship hull"
    // relies on the later entry for a name winning over the 3 given here.
    Attrs a = {{"CurrentJumpList", 0}, {"Jump Point List 0", route("normal")}, {"Amount of JUMPS", 0},
               {"BossAmbient", "null"}, {"time", 0.25}, {"ship_type", "balista"}, {"Advanced Jump Landing", false},
               {"Ship Energy Cap", 5}, {"ship energy", 5}, {"ship hull", 3}, {"ship hull MAX", 3},
               {"TUTORIAL", false}, {"Dificulty Level", 1}, {"Game MODE", "original"}, {"SHIP IS DEAD", false}};
    a.insert(a.end(), extra.begin(), extra.end());
    enter(CombatScene, a);
    steps(160);
    set({{"Event Type", "eject"}, {"Event Name", "eject"}, {"SHIP IS DEAD", false}});
    // The spy joins the scene after the landing has run, so said starts with messages sent from
    // here on. It needs its wrapper set and its place in the behaviour table before the countdown
    // is created.
    auto b = std::make_shared<orlinth::Behavior>(rt::Value(), engine.get(), 990002, "Spy", "", true, false,
                                                 orlinth::AttributeMap{}, "scene", false);
    b->script = std::make_shared<SceneSpy>(&said);
    b->script->wrapper = b;
    engine->tables.behaviors->add(b);
  }
  // Group 0 can still list recycled or dead actors, so both are passed over. The result is null
  // when no live ship is left, and callers have to check it before use.
  ActorPtr ship() {
    for (const auto& a : Script::getActorGroup(0)->list)
      if (a && !a->recycled && !a->isDead()) return a;
    return nullptr;
  }
  ActorPtr countdown() { return create(Countdown, 136, 27, "interface_front2"); }
};

}  // namespace

TEST_F(Ejection, AnUncancelledCountdownDestroysTheShipAt3350ms) {
  landAndEject({{"ship hull", 1}});
  ActorPtr c = countdown();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->getAnimation(), "balista");
  EXPECT_EQ(clip(6), 581);
  // The collapse at 3150 ms and its end step 200 ms later (the 10 ms step the engine's walk gives a task scheduled
  // inside it lands the end on 3340 ms).
  steps(333);
  // At 3330 ms the collapse has been running since 3150 ms, yet the hull and the dead flag are
  // still untouched: the end step alone destroys the ship.
  EXPECT_EQ(attr("ship hull"), rt::Value(1));
  EXPECT_FALSE(attr("SHIP IS DEAD").toBool());
  steps(2);
  EXPECT_EQ(attr("ship hull"), rt::Value(-1));
  EXPECT_TRUE(attr("SHIP IS DEAD").toBool());
  EXPECT_FALSE(c->isAlive());
  EXPECT_EQ(count("_customEvent_ach_eject_safe"), 1) << "a hull of 1 in original";
  // Destruction leaves the event open as "eject", whereas a cancel sets it to "null".
  EXPECT_EQ(attr("Event Type").toString(), "eject");
}

TEST_F(Ejection, ACancelGivesTheBoardBackWithTheShipAsItWas) {
  landAndEject();
  ActorPtr c = countdown();
  steps(100);
  // The press and the release each get a frame of their own, so the scene sees the key go down and
  // come up again.
  if (!input) input = std::make_unique<InputDriver>();
  input->downControl("ESC QUIT");
  input->frames(1);
  input->upControl("ESC QUIT");
  input->frames(1);
  EXPECT_EQ(attr("Event Type").toString(), "null");
  EXPECT_EQ(attr("Event Name").toString(), "null");
  EXPECT_EQ(clip(6), 574);
  steps(10);
  EXPECT_FALSE(c->isAlive()) << "recycled 100 ms after the cancel";
  // 100 steps before the cancel and 310 after it reach past 4100 ms. That is well beyond the 3350
  // ms end, so an end step that had survived the cancel would show in the hull and the dead flag
  // below.
  steps(300);
  EXPECT_EQ(attr("ship hull"), rt::Value(3));
  EXPECT_FALSE(attr("SHIP IS DEAD").toBool());
  EXPECT_EQ(count("_customEvent_ach_eject_safe"), 0);
}

TEST_F(Ejection, ACancelDuringTheCollapseDestroysNothing) {
  // From 3150 ms the countdown collapses; the end step is due 200 ms later. Cancels on either side of its last
  // 100 ms: the later ones find the end step still due after the actor's own recycle.
  for (int at : {3160, 3200, 3300, 3330}) {
    SCOPED_TRACE(at);
    // A hull of 1 in "original" is the case that shouts the safe ejection, so an end step that
    // still ran would show up in the shout count as well as in the hull.
    landAndEject({{"ship hull", 1}});
    ActorPtr c = countdown();
    steps(at / 10);
    auto& sheet = actorScript<scripts::ActorEvents_691>(c, "ActorEvents_691");
    // Cancelling through the script instead of the key puts the cancel on the exact step under
    // test, with no input frames in between.
    sheet._customEvent_Cancel();
    // 600 ms covers both the actor's recycle and the end step: even the earliest cancel, at 3160
    // ms, is followed to 3760 ms.
    steps(60);
    EXPECT_EQ(attr("ship hull"), rt::Value(1)) << "the ship is not half destroyed";
    EXPECT_FALSE(attr("SHIP IS DEAD").toBool());
    EXPECT_EQ(attr("Event Type").toString(), "null");
    EXPECT_TRUE(ship() && ship()->isAlive());
    EXPECT_EQ(count("_customEvent_ach_eject_safe"), 0);
    // The log outlives the round, so it is emptied before the next landing.
    said.clear();
  }
}

TEST_F(Ejection, TheSafeEjectionNeedsOriginalAndALowHull) {
  struct Case {
    const char* mode;
    rt::Value hull;
    int shouts;
  };
  // The shout needs the mode "original" and a numeric hull of at most 1. A hull of -3 counts, 2
  // does not, and the text "1" does not either, because its type is not a number.
  const Case cases[] = {{"original", 1, 1}, {"original", -3, 1}, {"original", 2, 0}, {"bets", 1, 0},
                        {"original", rt::Value("1"), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.hull.toString());
    landAndEject({{"Game MODE", c.mode}, {"ship hull", c.hull}});
    countdown();
    // 3400 ms is just past the end step, so the ship is destroyed in every case and only the shout
    // differs.
    steps(340);
    EXPECT_EQ(count("_customEvent_ach_eject_safe"), c.shouts);
    EXPECT_TRUE(attr("SHIP IS DEAD").toBool());
    said.clear();
  }
}

TEST_F(Ejection, RescueButtonsHoldOneSelectionAtATime) {
  enterStation({{"CallRescue", false}, {"NextShipType", "null"}, {"ship_type", "null"}});
  ActorPtr a = create(RescueButton, 130, 120, "interface_2"), b = create(RescueButton, 212, 120, "interface_2");
  a->setActorValue("ship_type", "balista");
  b->setActorValue("ship_type", "dagger");
  steps(30);
  EXPECT_EQ(a->getAnimation(), "balista");
  clickOn(b);
  EXPECT_TRUE(attr("CallRescue").toBool());
  EXPECT_EQ(attr("NextShipType").toString(), "dagger");
  EXPECT_EQ(attr("ship_type").toString(), "dagger");
  steps(25);
  EXPECT_NEAR(b->realScaleX, 1.25, 1e-6);
  quiet();
  clickOn(a);
  EXPECT_EQ(clip(6), 574) << "another button holds the choice";
  EXPECT_EQ(attr("NextShipType").toString(), "dagger");
  clickOn(b);
  // A second click on the chosen button releases it. The empty choice is the text "null", not an
  // unset value, in both attributes.
  EXPECT_FALSE(attr("CallRescue").toBool());
  EXPECT_EQ(attr("NextShipType").toString(), "null");
  EXPECT_EQ(attr("ship_type").toString(), "null");
  steps(25);
  EXPECT_NEAR(b->realScaleX, 1.0, 1e-6);
}

TEST_F(Ejection, TheChooserSwapsTheShipSets) {
  using Chooser1038 = scripts::ActorEvents_1038;
  // Each slot becomes "x:ship " with x cut to a whole number, so the expected strings end in a
  // space.
  const auto ships = [](const std::vector<Chooser1038::Slot>& row) {
    std::string out;
    for (const auto& s : row) out += std::to_string(static_cast<int>(s.x)) + ":" + s.ship + " ";
    return out;
  };
  set({{"Unlocked dagger", false}, {"Unlocked staff", false}, {"Unlocked knight", false}});
  EXPECT_EQ(ships(Chooser1038::rowOf("fed")), "130:balista 212:shield 286:hammer 364:sword ");
  EXPECT_EQ(ships(Chooser1038::rowOf("leg")), "130:shield 364:sword ");
  set({{"Unlocked dagger", true}, {"Unlocked staff", true}, {"Unlocked knight", true}});
  // Unlocking changes the rows in two ways: dagger and staff take over the slots of shield and
  // sword in "fed", while knight adds a slot at 245 to "leg".
  EXPECT_EQ(ships(Chooser1038::rowOf("fed")), "130:balista 212:dagger 286:hammer 364:staff ");
  EXPECT_EQ(ships(Chooser1038::rowOf("leg")), "130:shield 245:knight 364:sword ");

  enterStation({{"CallRescue", false}, {"NextShipType", "null"}, {"ship_type", "balista"}, {"Unlocked knight", true}});
  for (const auto& s : Chooser1038::rowOf("fed")) create(RescueButton, s.x, 120, "interface_2")->setActorValue("ship_type", s.ship);
  ActorPtr chooser = create(Chooser, 216, 163, "interface_2");
  steps(40);
  // Index 2 follows the order of creation. It is hammer whether or not dagger and staff are
  // unlocked, so the check does not depend on those two flags.
  clickOn(actorsOf(RescueButton).at(2));
  EXPECT_EQ(attr("NextShipType").toString(), "hammer");
  clickOn(chooser);
  EXPECT_FALSE(attr("CallRescue").toBool()) << "the switch drops the choice";
  EXPECT_EQ(attr("NextShipType").toString(), "null");
  EXPECT_EQ(attr("ship_type").toString(), "null");
  steps(45);
  std::string row;
  for (const ActorPtr& b : actorsOf(RescueButton)) row += b->getActorValue("ship_type").toString() + " ";
  // This is the "leg" row with knight unlocked.
  EXPECT_EQ(row, "shield knight sword ");
  // Back to "fed": the buttons of the first row come back from their pool, and stay.
  clickOn(chooser);
  steps(45);
  clickOn(chooser);
  steps(80);
  // The third switch ends on "leg" again, which has three slots. A button left over from the four
  // of "fed" would raise the count.
  EXPECT_EQ(actorsOf(RescueButton).size(), 3u);
}

TEST_F(Ejection, TheRescueShipPushesTheMothershipThriceAndLeaves) {
  // The rescue ship's actor type is the station's data; these checks need it to carry this sheet.
  enterStation({{"ship_type", "hammer"}, {"BossMovePlus", 0}});
  ActorPtr rescue = create(RescueShip, 152, 38, "interface_2");
  // Without the sheet there is nothing to time, so the test is skipped instead of failing.
  if (!rescue || !rescue->behaviors->find("ActorEvents_702")) GTEST_SKIP() << "no rescue ship sheet";
  steps(99);
  EXPECT_EQ(count("_customEvent_BossMove"), 0);
  // The first push comes at 1000 ms and sets "BossMovePlus" to 3.
  steps(1);
  EXPECT_EQ(count("_customEvent_BossMove"), 1);
  EXPECT_EQ(attr("BossMovePlus"), rt::Value(3));
  EXPECT_EQ(clip(7), 97);
  steps(215);
  EXPECT_TRUE(actorsOf(Departure).empty());
  // The third push, the rescue ship's removal and the departing ship all fall between 3150 and
  // 3300 ms.
  steps(15);
  EXPECT_EQ(count("_customEvent_BossMove"), 3);
  ASSERT_EQ(actorsOf(Departure).size(), 1u);
  ActorPtr away = actorsOf(Departure)[0];
  EXPECT_DOUBLE_EQ(away->getX(), 170);
  EXPECT_FALSE(rescue->isAlive());
  steps(320);
  EXPECT_EQ(count("_customEvent_GetOut_Ship"), 1);
  EXPECT_TRUE(away->isAlive());
  steps(80);
  EXPECT_FALSE(away->isAlive());
  // The departure sends no push of its own.
  EXPECT_EQ(count("_customEvent_BossMove"), 3);
}
