// What a player sees of the start screen's menus: every caption stays on one line inside its button (so the button
// takes a click on any of its letters and no caption runs into the next), every hover tip's box stays on the stage,
// and the registration text ends above the name line.
#include <algorithm>

#include "../support/DrawRecorder.h"
#include "../support/MenuBoot.h"
#include "app/Labels.h"
#include "orlinth/graphics/fonts/Label.h"
#include "orlinth/models/Font.h"
#include "scripts/behaviours/Design_111_111_Label.h"

using orlinth::ActorPtr;
using orlinth::Script;
using scripts::Design_111_111_Label;

namespace {

constexpr int NewPilotButton = 846, ContinueButton = 852, NewGamePanel = 1044, OriginalModeButton = 1048;
constexpr int PilotRegistrationPanel = 966, EventsBoxText = 654, MenuFont = 737, TooltipFont = 593;
constexpr double StageWidth = 544, StageHeight = 336;

struct MenuLayout : MenuBoot {
  std::shared_ptr<DrawRecorder> rec;

  void record() {
    rec = DrawRecorder::installOn(*engine);
  }
  // A pilot who has flown the training and beaten two dragons opens the new-game menu.
  void openNewGameMenu() {
    const Attrs veteran = {{"TUTORIAL DONE", true}, {"On Going GAME", false}, {"Dragons Defeated", 2}};
    saveSlot(veteran);
    enter(veteran);
    openMenu();
    ASSERT_TRUE(player->click(NewPilotButton));
    ASSERT_TRUE(player->waitFor(OriginalModeButton));
    steps(60);
  }
  static Design_111_111_Label& label(const ActorPtr& a) { return script<Design_111_111_Label>(a, "Label"); }
  // Points at the button, lets its caption be laid out in the hover font, and checks it as a player reads it.
  void expectCaptionFits(const ActorPtr& b) {
    input->moveTo(b->getX() + 3, b->getY() + b->getHeight() / 2);
    rec->calls.clear();
    steps(3);
    const Design_111_111_Label& l = label(b);
    ASSERT_TRUE(l._Lines);
    SCOPED_TRACE(l._Text);
    EXPECT_EQ(l._Lines->items.size(), 1u) << "the caption wraps";
    EXPECT_LE(l._TextWidth, l._LabelWidth);
    EXPECT_LE(l._TextWidth, b->getWidth()) << "letters beyond the button miss its clicks";
    EXPECT_LE(l._LineHeight, 15) << "taller than the rows of the menu";
  }
};

}  // namespace

TEST_F(MenuLayout, EveryMainMenuCaptionFitsItsButtonUnderThePointer) {
  struct Case {
    const char* what;
    Attrs attrs;
  };
  const Case cases[] = {
      {"training first", {{"TUTORIAL DONE", false}}},
      {"new pilot", {{"TUTORIAL DONE", true}, {"On Going GAME", false}}},
      {"longest pilot name", {{"TUTORIAL DONE", true}, {"On Going GAME", true}, {"Pilot NAME", "WWWWWWWWWWWWWWWWW"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    saveSlot(c.attrs);
    enter(c.attrs);
    openMenu();
    record();
    for (int type : {846, 852, 855, 857, 873, 859, 964, 863}) {
      SCOPED_TRACE(type);
      expectCaptionFits(one(type));
    }
  }
}

TEST_F(MenuLayout, NewGameCaptionsFitAndTheirTipsStayOnTheStage) {
  openNewGameMenu();
  if (HasFatalFailure()) return;
  record();
  // Before and after a mode is chosen: the difficulty captions grow a confirmation prompt once it is.
  for (const char* mode : {"null", "original", "bets"}) {
    SCOPED_TRACE(mode);
    set("Game MODE", mode);
    for (int type : {1048, 1050, 1052, 1054, 1056, 1058}) {
      SCOPED_TRACE(type);
      const ActorPtr b = one(type);
      expectCaptionFits(b);
      const auto boxes = rec->of("roundRect");
      EXPECT_EQ(boxes.empty(), type == 1058) << "every button but the cancel one shows a tip";
      for (const auto& box : boxes) {
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.w, StageWidth) << "the tip runs off the screen";
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.y + box.h, StageHeight);
      }
    }
  }
  EXPECT_EQ(actorsOf(NewGamePanel).size(), 1u);
}

TEST_F(MenuLayout, NewGameTipsReadInsideTheirBoxesAndTheMenu) {
  openNewGameMenu();
  if (HasFatalFailure()) return;
  const ActorPtr panel = one(NewGamePanel);
  const DrawRecorder::Box menu{panel->getX(), panel->getY(), panel->getX() + panel->getWidth(),
                               panel->getY() + panel->getHeight()};
  record();
  for (int type : {1048, 1050, 1052, 1054, 1056}) {
    SCOPED_TRACE(type);
    const ActorPtr b = one(type);
    input->moveTo(b->getX() + 3, b->getY() + b->getHeight() / 2);
    steps(2);
    rec->calls.clear();
    steps(1);
    const auto boxes = rec->of("roundRect");
    ASSERT_EQ(boxes.size(), 1u) << "the tip shows";
    const DrawRecorder::Box tip{boxes[0].x + boxes[0].originX, boxes[0].y + boxes[0].originY,
                                boxes[0].x + boxes[0].originX + boxes[0].w, boxes[0].y + boxes[0].originY + boxes[0].h};
    EXPECT_TRUE(tip.x0 >= menu.x0 && tip.x1 <= menu.x1 && tip.y0 >= menu.y0 && tip.y1 <= menu.y1)
        << "the tip runs past the menu, to x " << tip.x1 << " of " << menu.x1;
    int lines = 0;
    for (const auto& t : rec->of("text")) {
      if (t.font != TooltipFont) continue;
      ++lines;
      const DrawRecorder::Box ink = DrawRecorder::stageBox(t);
      EXPECT_TRUE(ink.x0 >= tip.x0 && ink.x1 <= tip.x1 && ink.y0 >= tip.y0 && ink.y1 <= tip.y1)
          << "\"" << t.text << "\" runs past its box: " << ink.x0 << "," << ink.y0 << " " << ink.x1 << "," << ink.y1 << " in " << tip.x0 << "," << tip.y0 << " " << tip.x1 << "," << tip.y1;
    }
    EXPECT_EQ(lines, type == 1048 || type == 1050 || type == 1056 ? 2 : 1);
  }
}

TEST_F(MenuLayout, TheRegistrationTextEndsAboveTheNameLine) {
  enter();
  openMenu();
  ASSERT_TRUE(Script::createRecycledActorOnLayer(Script::getActorType(PilotRegistrationPanel), 86, 70, 1,
                                                 "ship_stats"));
  ASSERT_TRUE(player->waitFor(972));
  steps(5);
  const ActorPtr text = one(EventsBoxText);
  const auto l = app::Labels::labelOf(text.get());
  ASSERT_TRUE(l);
  l->update();
  const double lineHeight = Script::getFont(MenuFont)->getHeight() / orlinth::Engine::SCALE;
  ASSERT_GT(l->rows().size(), 1u);
  // The panel draws the name line 39 pixels below the text's top.
  EXPECT_LE(static_cast<double>(l->rows().size()) * lineHeight, 39);
}
