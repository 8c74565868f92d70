// The events box's answer buttons as a player meets them: every answer of every dialog reads on one line inside its
// button, and a click anywhere on the letters of an answer reaches the button.
#include <memory>

#include "../support/InputDriver.h"
#include "../support/StationLandingBoot.h"
#include "scripts/behaviours/Design_111_111_Label.h"
#include "scripts/station/StationCommon.h"
#include "scripts/station/StationIds.h"
#include "scripts/station/StationTexts.h"

namespace st = scripts::station;
using orlinth::ActorPtr;
using orlinth::Script;
using scripts::Design_111_111_Label;

namespace {

struct AnswerButtons : StationBoot {
  static Design_111_111_Label& label(const ActorPtr& a) {
    auto b = a->behaviors->find(Design_111_111_Label::NAME);
    return *std::static_pointer_cast<Design_111_111_Label>(b->script);
  }
  // Every answer the station's dialogs offer, at their highest numbers.
  static std::vector<std::string> allAnswers() {
    std::vector<st::DialogText> dialogs;
    for (const std::string& n : st::sosNormalNames()) dialogs.push_back(st::sosDialog(n, 3));
    for (const char* n : {"dagger", "knight", "abandoned_ship"}) dialogs.push_back(st::sosDialog(n, 3));
    for (const std::string& n : st::unsignalNames()) dialogs.push_back(st::unsignalDialog(n, 99999));
    dialogs.push_back(st::shopDialog("rank_up", 10));
    dialogs.push_back(st::introDialog(33, 55500));
    dialogs.push_back(st::introBetsDialog(rt::Value("WWWWWWWWWWWWWWWWW"), 123456789));
    dialogs.push_back(st::ejectDialog(true, 99999));
    dialogs.push_back(st::ejectDialog(false, 0));
    std::vector<std::string> out;
    for (const auto& d : dialogs)
      for (const std::string* a : {&d.first, &d.second})
        if (!a->empty()) out.push_back(*a);
    return out;
  }
};

}  // namespace

TEST_F(AnswerButtons, EveryAnswerReadsOnOneLineInsideItsButton) {
  land();
  const ActorPtr b = Script::createRecycledActorOnLayer(Script::getActorType(st::AnswerButtonZero), 109, 176, 1,
                                                        "interface_2");
  ASSERT_TRUE(b);
  const auto answers = allAnswers();
  ASSERT_GT(answers.size(), 10u);
  for (const std::string& answer : answers) {
    SCOPED_TRACE(answer);
    st::setLabel(b, answer);
    steps(2);
    const Design_111_111_Label& l = label(b);
    ASSERT_TRUE(l._Lines);
    EXPECT_EQ(l._Lines->items.size(), 1u) << "the answer wraps";
    EXPECT_LE(l._TextWidth, b->getWidth()) << "letters beyond the button miss its clicks";
    EXPECT_LE(l._TextHeight, b->getHeight());
  }
}

TEST_F(AnswerButtons, AClickOnTheAnswersLettersAnswers) {
  // Left, middle and right end of the letters of the opening dialog's answer.
  for (double along : {0.05, 0.5, 0.95}) {
    SCOPED_TRACE(along);
    land({{"Did Event", false}, {"Amount of JUMPS", 0}, {"Reputation", 0}, {"MenuType", "null"}});
    InputDriver input;
    for (int i = 0; i < 400 && actorsOf(st::AnswerButtonZero).empty(); ++i) input.frame();
    ASSERT_EQ(actorsOf(st::AnswerButtonZero).size(), 1u) << "the opening dialog did not open";
    input.frames(60);  // the box has slid in
    const ActorPtr b = actorsOf(st::AnswerButtonZero).front();
    EXPECT_TRUE(b->drawsImage()) << "the button itself is not drawn";
    const Design_111_111_Label& l = label(b);
    ASSERT_EQ(caption(b).rfind("[START THE MISSION]", 0), 0u) << caption(b);
    // Where the label draws its letters (it is fixed to the screen at the button's place).
    const double x = b->getX() + l._X + l._TextWidth * along, y = b->getY() + l._Y + l._LineHeight / 2;
    input.moveTo(x, y);
    input.frames(3);
    input.click(x, y);
    input.frames(30);
    EXPECT_GT(num("Reputation"), 0) << "the click at (" << x << ", " << y << ") missed the answer";
    EXPECT_TRUE(attr("Did Event").toBool());
  }
}
