// The "Label" text box on a real actor of the stand-in data, drawn by the engine: layout (escapes, word wrap),
// alignment in the box, the blocks other scripts say to it, hiding, and the mouse tests.
#include <cmath>

#include "../support/DrawRecorder.h"
#include "../support/GameBoot.h"
#include "../support/InputDriver.h"
#include "orlinth/Input.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "scripts/behaviours/Design_111_111_Label.h"

using orlinth::ActorPtr;
using orlinth::Script;
using scripts::Design_111_111_Label;

namespace {

constexpr int NoticeLabel = 804;  // an actor type that carries the behaviour and presets nothing

struct Label : GameBoot {
  ActorPtr actor;
  std::shared_ptr<DrawRecorder> rec;

  void SetUp() override {
    GameBoot::SetUp();
    ASSERT_TRUE(switchTo(14));
    // Scene 14 without its credits' text: the label drawn is the test's alone.
    for (const auto& a : std::vector(Script::getActorsOfType(Script::getActorType(1120)))) Script::recycleActor(a);
    actor = Script::createRecycledActorOnLayer(Script::getActorType(NoticeLabel), 100, 50, 1, "front");
    ASSERT_TRUE(actor);
    rec = DrawRecorder::installOn(*engine);
  }
  Design_111_111_Label& label() {
    auto b = actor->behaviors->find(Design_111_111_Label::NAME);
    return *std::static_pointer_cast<Design_111_111_Label>(b->script);
  }
  rt::Value say(const char* block, rt::Value arg = rt::Value()) {
    const rt::Value args[] = {arg};
    return actor->say("Label", rt::Name(std::string("_customBlock_") + block), rt::Args(args, arg.isNull() ? 0 : 1));
  }
  // One drawn frame; the texts the label drew in it.
  std::vector<DrawRecorder::Call> frame() {
    rec->calls.clear();
    platform::Lib::advance(10);
    std::vector<DrawRecorder::Call> out;
    for (const auto& c : rec->of("text"))
      if (c.target && actor) out.push_back(c);
    return out;
  }
  double width(const std::string& text) const {
    return rec->defaultFont->font->getTextWidth(text) / orlinth::Engine::SCALE;
  }
  double lineHeight() const { return rec->defaultFont->getHeight() / orlinth::Engine::SCALE; }
  static std::vector<std::string> lines(const Design_111_111_Label& l) {
    std::vector<std::string> out;
    for (const auto& v : l._Lines->items) out.push_back(v.toString());
    return out;
  }
};

TEST_F(Label, DefaultsShowReplaceMeAtTheTopLeftOfAScreenFixedBoxWithTheSpriteHidden) {
  auto drawn = frame();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "Replace Me");
  EXPECT_EQ(drawn[0].x, 0);
  EXPECT_EQ(drawn[0].y, 0);
  EXPECT_EQ(label()._LabelWidth, 128);
  EXPECT_EQ(label()._LabelHeight, 32);
  EXPECT_TRUE(actor->isAnchoredToScreen());
  EXPECT_FALSE(actor->drawsImage());
  EXPECT_TRUE(label()._Visible);
  EXPECT_FALSE(label()._Update) << "the first drawn frame laid the text out";
}

TEST_F(Label, TextsLayOutIntoLines) {
  const double wide = 2000;
  struct Case {
    const char* text;
    bool newlines, wrap;
    double boxWidth;
    std::vector<std::string> lines;
  } cases[] = {
      {"first\\nsecond", true, true, wide, {"first", "second"}},
      {"first\\nsecond", false, true, wide, {"first\\nsecond"}},
      {"a\\n\\nb\\n", true, false, wide, {"a", "", "b", ""}},
      {"", true, true, wide, {""}},
      {"  ab  cd", true, true, wide, {"ab  cd"}},
      {"one two three", true, false, 1, {"one two three"}},
      {"one two three", true, true, 1, {"one", "two", "three"}},
  };
  for (const Case& c : cases) {
    label()._UseNewlineCharacters = c.newlines;
    label()._WrapLongLines = c.wrap;
    say("SetLabelWidth", rt::Value(c.boxWidth));
    say("SetLabelText", rt::Value(c.text));
    auto drawn = frame();
    EXPECT_EQ(lines(label()), c.lines) << c.text;
    ASSERT_EQ(drawn.size(), c.lines.size()) << c.text;
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_DOUBLE_EQ(drawn[i].y, i * lineHeight()) << c.text;
  }
  // Without a vertical alignment the lines keep their places frame after frame.
  say("SetLabelText", rt::Value("a\\nb"));
  frame();
  const auto second = frame();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_DOUBLE_EQ(second[1].y, lineHeight());
  // An empty text is one empty line: nothing wide, one line high.
  say("SetLabelText", rt::Value(""));
  frame();
  EXPECT_EQ(label()._TextWidth, 0);
  EXPECT_DOUBLE_EQ(label()._TextHeight, lineHeight());
}

TEST_F(Label, WordWrapFitsCandidatesWithTheirSpaceAndNeverBreaksAWord) {
  // A box exactly as wide as "aa bb" keeps it on one line; one pixel less wraps it.
  say("SetLabelText", rt::Value("aa bb"));
  say("SetLabelWidth", rt::Value(width("aa bb")));
  frame();
  EXPECT_EQ(lines(label()), std::vector<std::string>{"aa bb"});
  say("SetLabelWidth", rt::Value(width("aa bb") - 1));
  frame();
  EXPECT_EQ(lines(label()), (std::vector<std::string>{"aa", "bb"}));

  // A word wider than the box stands alone and, centred, starts left of the actor.
  const std::string word = "Supercalifragilisticexpialidocious-and-a-great-deal-more";
  ASSERT_GT(width(word), 128);
  say("SetLabelWidth", rt::Value(128.0));
  say("SetLabelText", rt::Value("hi " + word + " yo"));
  say("SetLabelAlignmentCenter");
  auto drawn = frame();
  ASSERT_EQ(lines(label()), (std::vector<std::string>{"hi", word, "yo"}));
  EXPECT_DOUBLE_EQ(drawn[1].x, (128 - width(word)) * 0.5);
  EXPECT_LT(drawn[1].x, 0);
  EXPECT_DOUBLE_EQ(label()._TextWidth, width(word));
}

TEST_F(Label, AlignmentsPlaceEveryLineInTheBox) {
  say("SetLabelText", rt::Value("a\\nbb\\nccc"));
  say("SetLabelHeight", rt::Value(100.0));
  const double h = lineHeight();
  struct Case {
    const char* horizontal;
    const char* vertical;
    double firstY;
  } cases[] = {{"Left", "Top", 0}, {"Center", "Middle", (100 - 3 * h) * 0.5}, {"Right", "Bottom", 100 - 3 * h}};
  for (const Case& c : cases) {
    say((std::string("SetLabelAlignment") + c.horizontal).c_str());
    say((std::string("SetLabelAlignment") + c.vertical).c_str());
    auto drawn = frame();
    ASSERT_EQ(drawn.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const double w = width(drawn[i].text);
      const double x = std::string(c.horizontal) == "Left" ? 0 : std::string(c.horizontal) == "Center" ? (128 - w) * 0.5 : 128 - w;
      EXPECT_DOUBLE_EQ(drawn[i].x, x) << c.horizontal << " line " << i;
      EXPECT_DOUBLE_EQ(drawn[i].y, c.firstY + i * h) << c.vertical << " line " << i;
    }
  }
  EXPECT_DOUBLE_EQ(frame().back().y + h, 100) << "with Bottom the last line ends on the box's bottom";
}

TEST_F(Label, AnAlignmentChangeShowsAtTheNextFrameWithoutANewLayout) {
  say("SetLabelText", rt::Value("old"));
  frame();
  label()._Text = "new";  // changed behind the blocks' back: only a layout would pick it up
  say("SetLabelAlignmentRight");
  EXPECT_FALSE(label()._Update);
  auto drawn = frame();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "old");
  EXPECT_DOUBLE_EQ(drawn[0].x, 128 - width("old"));
  say("SetLabelFont", rt::Value(Script::getFont(135)));
  EXPECT_TRUE(label()._Update);
  drawn = frame();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "new");
  EXPECT_EQ(drawn[0].font, 135);
}

TEST_F(Label, MouseTestsUseHalfOpenBoundsAndAHiddenLabelKeepsItsLastAnswer) {
  say("SetLabelText", rt::Value("hover"));
  InputDriver input;
  const auto mouseAt = [&](double x, double y) {
    input.moveTo(x, y);
    platform::Lib::advance(10);
  };
  const double sx = actor->getScreenX(), sy = actor->getScreenY();
  mouseAt(sx + 1, sy + 1);
  frame();
  EXPECT_TRUE(say("MouseOverText").toBool());
  EXPECT_TRUE(say("MouseOverLabel").toBool());
  mouseAt(sx + width("hover"), sy + 1);  // the line's right edge
  frame();
  EXPECT_FALSE(say("MouseOverText").toBool());
  EXPECT_TRUE(say("MouseOverLabel").toBool());
  mouseAt(sx + 128, sy + 1);  // the box's right edge
  EXPECT_FALSE(say("MouseOverLabel").toBool());
  mouseAt(sx + 1, sy + 32);  // the box's bottom edge
  EXPECT_FALSE(say("MouseOverLabel").toBool());

  mouseAt(sx + 1, sy + 1);
  frame();
  say("HideLabel");
  mouseAt(sx + 300, sy + 300);
  EXPECT_TRUE(frame().empty()) << "a hidden label draws nothing";
  EXPECT_TRUE(say("MouseOverText").toBool()) << "and keeps the answer of its last drawn frame";
  say("ShowLabel");
  EXPECT_EQ(frame().size(), 1u);
  EXPECT_FALSE(say("MouseOverText").toBool());
}

}  // namespace
