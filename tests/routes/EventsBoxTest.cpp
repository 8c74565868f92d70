// The events box: which answer each button sends for each "Event Type", the buttons' hover and caption, the text
// block, and the rank medals of the rank-up dialog.
#include "../support/StationSpyBoot.h"
#include "app/Labels.h"
#include "scripts/behaviours/Design_111_111_Label.h"
#include "scripts/routes/ActorEvents_664.h"
#include "scripts/routes/AnswerButton.h"

using orlinth::ActorPtr;
using orlinth::Script;
using scripts::routes::Answer;
using scripts::routes::AnswerMessage;
using scripts::routes::answerFor;

namespace {

constexpr int Text = 654, AnswerOne = 656, AnswerZero = 658, Medal = 664;

struct EventsBox : StationSpyBoot {
  void SetUp() override {
    StationSpyBoot::SetUp();
    enterStation({{"Event Type", "null"}, {"Event Name", "null"}, {"ship_type", "balista"}});
  }
  // Reads the text held by the button's Label behaviour, so the actor must carry one.
  std::string caption(const ActorPtr& a) {
    return actorScript<scripts::Design_111_111_Label>(a, "Label")._Text;
  }
};

}  // namespace

TEST(AnswerTable, EachEventTypeAndAnswerSendsItsMessage) {
  struct Case {
    rt::Value type;
    Answer answer;
    AnswerMessage::Kind kind;
    const char* message;
  };
  const auto Zero = Answer::Zero, One = Answer::One;
  // The type is matched exactly: "SOS" in capitals, the text "null", an unset value and a number
  // all give None. Deny carries no message either, but it is a kind of its own because the button
  // reacts to it.
  const Case cases[] = {
      {"sos", Zero, AnswerMessage::Say, "_customEvent_SOS_A_zero"},
      {"sos", One, AnswerMessage::Say, "_customEvent_SOS_A_one"},
      {"unsignal", Zero, AnswerMessage::Say, "_customEvent_unsignal_A_zero"},
      {"unsignal", One, AnswerMessage::Say, "_customEvent_unsignal_A_one"},
      {"shop", Zero, AnswerMessage::Say, "_customEvent_shop_A_zero"},
      {"shop", One, AnswerMessage::None, nullptr},
      {"eject", Zero, AnswerMessage::Shout, "_customEvent_eject_A_zero"},
      {"eject", One, AnswerMessage::Shout, "_customEvent_eject_A_one"},
      {"intro", Zero, AnswerMessage::Shout, "_customEvent_intro_A_zero"},
      {"intro", One, AnswerMessage::None, nullptr},
      {"introbets", Zero, AnswerMessage::Deny, nullptr},
      {"introbets", One, AnswerMessage::Shout, "_customEvent_introBets_A"},
      {"SOS", Zero, AnswerMessage::None, nullptr},
      {"null", One, AnswerMessage::None, nullptr},
      {rt::Value(), Zero, AnswerMessage::None, nullptr},
      {rt::Value(3), One, AnswerMessage::None, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.toString() + (c.answer == Zero ? " first" : " second"));
    const AnswerMessage m = answerFor(c.answer, c.type);
    EXPECT_EQ(m.kind, c.kind);
    // A std::string must not be built from a null pointer, so a missing message is compared as
    // empty text on both sides.
    EXPECT_EQ(m.message ? std::string(m.message) : "", c.message ? std::string(c.message) : "");
  }
}

TEST_F(EventsBox, AClickSendsOneAnswerOfTheOpenEvent) {
  ActorPtr zero = create(AnswerZero, 109, 175, "interface_2"), one = create(AnswerOne, 109, 192, "interface_2");
  ASSERT_TRUE(zero && one);
  EXPECT_EQ(zero->getActorValue("deletable"), rt::Value(true));
  EXPECT_EQ(one->getActorValue("deletable"), rt::Value(true));
  set({{"Event Type", "sos"}});
  clickOn(zero);
  clickOn(one);
  // Answering does not close the event here: "Event Type" is still "sos" after the first click, so
  // the second button sends its answer too. The spy records messages that are said as well as
  // those that are shouted.
  EXPECT_EQ(count("_customEvent_SOS_A_zero"), 1);
  EXPECT_EQ(count("_customEvent_SOS_A_one"), 1);
  set({{"Event Type", "introbets"}});
  quiet();
  said.clear();
  clickOn(zero);
  // "introbets" with the first answer is the Deny case: a sound is played and nothing is sent.
  EXPECT_EQ(clip(6), 574) << "the bets record is no answer";
  EXPECT_TRUE(said.empty());
  clickOn(one);
  EXPECT_EQ(count("_customEvent_introBets_A"), 1);
  set({{"Event Type", "intro"}});
  said.clear();
  clickOn(one);
  // The second answer of "intro" is the None case, so the click sends nothing.
  EXPECT_TRUE(said.empty());
}

TEST_F(EventsBox, ButtonsGrowUnderThePointerAndShrinkBack) {
  ActorPtr zero = create(AnswerZero, 109, 175, "interface_2");
  pointAt(200, 181);
  steps(12);
  // The button grows far more in height than in width, 1.25 against 1.02, and both have settled
  // within 120 ms.
  EXPECT_NEAR(zero->realScaleX, 1.02, 1e-6);
  EXPECT_NEAR(zero->realScaleY, 1.25, 1e-6);
  EXPECT_EQ(zero->getAnimation(), "over");
  pointAt(20, 20);
  steps(12);
  EXPECT_NEAR(zero->realScaleX, 1.0, 1e-6);
  EXPECT_NEAR(zero->realScaleY, 1.0, 1e-6);
  EXPECT_EQ(zero->getAnimation(), "idle");
}

TEST_F(EventsBox, ThePostEjectionCaptionFollowsTheRescueChoice) {
  ActorPtr zero = create(AnswerZero, 109, 175, "interface_2");
  // "CanCallShip" is looked at first: when it is false the caption ignores the chosen dagger. When
  // it is true, the text "null" asks for a choice, and a ship's name is shown in capitals.
  const struct {
    Attrs attrs;
    const char* caption;
  } cases[] = {
      {{{"CanCallShip", false}, {"NextShipType", "dagger"}}, "[CALL RESCUE AND END MISSION]"},
      {{{"CanCallShip", true}, {"NextShipType", "null"}}, "[CHOOSE NEW SHIP ABOVE TO CALL RESCUE]"},
      {{{"CanCallShip", true}, {"NextShipType", "dagger"}}, "[DAGGER SELECTED. CALL RESCUE?]"},
  };
  set({{"Event Type", "eject"}});
  for (const auto& c : cases) {
    set(c.attrs);
    // One button serves all three cases, so the caption has to follow the attributes while it is
    // on screen, within two steps.
    steps(2);
    EXPECT_EQ(caption(zero), c.caption);
  }
}

TEST_F(EventsBox, TheTextShowsTheValueItHad10msAfterItsCreation) {
  ActorPtr t = create(Text, 122, 112, "interface_2");
  ASSERT_TRUE(t);
  t->setActorValue("text", "A freighter drifts without power.");
  EXPECT_EQ(t->getActorValue("deletable"), rt::Value(true));
  // No label exists yet right after creation. The delay leaves the creator time to set "text" on
  // the actor it has just received, as done above.
  EXPECT_FALSE(app::Labels::labelOf(t.get()));
  steps(1);
  ASSERT_TRUE(app::Labels::labelOf(t.get()));
  t->setActorValue("text", "too late");
  steps(2);
  EXPECT_EQ(t->getActorValue("text").toString(), "too late");
}

TEST_F(EventsBox, RankMedalsDimAboveThePilotsRank) {
  EXPECT_STREQ(scripts::ActorEvents_664::rankText(rt::Value(3)), "]. \"Grown Jumper\": Average discount on equipment.");
  EXPECT_STREQ(scripts::ActorEvents_664::rankText(rt::Value(9)),
               "]. \"Drunk Jumper\": Prices are almost half, unlimited ships supply when ejecting.");
  // The rank has to be a number; the text "3" gets no description, and the result is a null
  // pointer that callers must check.
  EXPECT_EQ(scripts::ActorEvents_664::rankText(rt::Value("3")), nullptr);
  // The medal's actor type is the station's data; these checks need it to carry this sheet.
  set({{"Rank", 3}, {"ship_type", "dagger"}});
  const double xs[] = {128, 189, 256, 324, 384};
  std::vector<ActorPtr> medals;
  for (int r = 1; r <= 5; ++r) {
    medals.push_back(create(Medal, xs[r - 1], 120, "interface_2"));
    if (!medals.back() || !medals.back()->behaviors->find("ActorEvents_664")) GTEST_SKIP() << "no rank medal sheet";
    // The rank is set after creation, so the medal can only take its dimming from it in a later
    // step.
    medals.back()->setActorValue("rank", r);
  }
  steps(3);
  // With a rank of 3, medals 1 to 3 are fully visible, the next one drops to 0.2 and the one after
  // it to 0.1.
  const double alphas[] = {1.0, 1.0, 1.0, 0.2, 0.1};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_NEAR(medals[r - 1]->alpha(), alphas[r - 1], 1e-9) << r;
  }
  set({{"Rank", 7}});
  steps(2);
  // The same medals follow a changed "Rank" without being created anew. At 7 none of the five lies
  // above the pilot, so all are fully visible.
  for (const ActorPtr& m : medals) EXPECT_NEAR(m->alpha(), 1.0, 1e-9);
}
