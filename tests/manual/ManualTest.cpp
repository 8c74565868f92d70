// The manual scene read with the keys and the mouse: paging at both ends and from bad values, the chapter tabs, the
// page-turn count of the manual achievement, Escape and the close button.
#include "../support/MenuSceneBoot.h"
#include "../support/SceneProbe.h"
#include "scripts/manual/Design_467_467_ManualCode.h"
#include "scripts/manual/ManualIds.h"

namespace mn = scripts::manual;
using scripts::Design_467_467_ManualCode;

SCENE_PROBE_HEARS("ach_read_manual")

namespace {

constexpr int ManualScene = 11;

struct ManualScreen : MenuSceneBoot {
  // The manual scene with the page and its buttons in place (4.5 s).
  void open(const rt::Value& page) {
    go(ManualScene, {{"Manual Page", page}, {"MenuType", "null"}});
    SceneProbe::attach(*engine);
    steps(450);
  }
  orlinth::ActorPtr one(int type) {
    auto list = liveOfType(type);
    return list.empty() ? nullptr : list.front();
  }
  void clickOn(int type) {
    auto a = one(type);
    ASSERT_TRUE(a) << "no live actor of type " << type;
    clickAt(a->getXCenter(), a->getYCenter());
  }
  Design_467_467_ManualCode* viewer() {
    auto page = one(mn::ManualPage);
    auto b = page && page->behaviors ? page->behaviors->find(Design_467_467_ManualCode::NAME) : nullptr;
    return b ? static_cast<Design_467_467_ManualCode*>(b->script.get()) : nullptr;
  }
};

TEST_F(ManualScreen, PagesTurnAtBothEndsAndFromBadValues) {
  struct Case {
    rt::Value start;
    const char* control;  // "right", "left", or the button: "next", "previous"
    int expected;
  };
  const Case cases[] = {
      {rt::Value(32), "right", 0},  {rt::Value(0), "left", 0},     {rt::Value(31), "right", 32},
      {rt::Value(1), "left", 0},    {rt::Value(), "right", 0},     {rt::Value(), "left", 0},
      {rt::Value("x"), "right", 0}, {rt::Value(40), "left", 0},    {rt::Value(-1), "right", 0},
      {rt::Value(12), "next", 13},  {rt::Value(12), "previous", 11},
  };
  open(rt::Value(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.toString() + " " + c.control);
    attrSet("Manual Page", c.start);
    const std::string how = c.control;
    if (how == "next") clickOn(mn::NextButton);
    else if (how == "previous") clickOn(mn::PreviousButton);
    else tapKey(c.control);
    EXPECT_EQ(attr("Manual Page"), rt::Value(c.expected));
    steps(2);
    EXPECT_EQ(one(mn::ManualPage)->getAnimation(), std::to_string(c.expected));
  }
}

TEST_F(ManualScreen, ChapterTabsJumpToTheirPagesAndOnlyNextPageTurnsCount) {
  open(rt::Value(5));
  struct Tab {
    int type, page;
  };
  for (const Tab& t : {Tab{mn::ChapterButton2, 2}, Tab{mn::ChapterButton3, 3}, Tab{mn::ChapterButton12, 12},
                       Tab{mn::ChapterButton19, 19}, Tab{mn::ChapterButton27, 27}, Tab{mn::ChapterButton28, 28}}) {
    clickOn(t.type);
    EXPECT_EQ(attr("Manual Page"), rt::Value(t.page));
    steps(110);
  }
  tapKey("left");
  steps(110);
  ASSERT_TRUE(viewer());
  EXPECT_EQ(viewer()->_achreadmanualpages, 0);
  // Presses half a second apart count once a second.
  tapKey("right");
  steps(48);
  tapKey("right");  // half a second after the counted one
  steps(68);
  tapKey("right");  // 1.2 s after it
  EXPECT_EQ(viewer()->_achreadmanualpages, 2);
}

TEST_F(ManualScreen, TheAchievementNeedsThreeCountedTurnsAndFortyTwoSeconds) {
  open(rt::Value(0));  // the page came at 1.5 s; now 4.5 s
  for (int i = 0; i < 3; ++i) {
    tapKey("right");
    steps(200);
  }
  EXPECT_EQ(SceneProbe::heard["ach_read_manual"], 0);
  steps(4200);  // past 42 s after the page came
  tapKey("right");
  EXPECT_EQ(SceneProbe::heard["ach_read_manual"], 1);
  EXPECT_EQ(attr("Manual Page"), rt::Value(4));
}

TEST_F(ManualScreen, EscapeAndTheCloseButtonLeaveForTheStartMenu) {
  go(ManualScene, {{"Manual Page", 3}});
  steps(100);
  tapKey("ESC QUIT");  // before the close button exists: nothing
  steps(50);
  EXPECT_EQ(leavingFor(), -1);
  steps(300);
  tapKey("ESC QUIT");
  EXPECT_EQ(leavingFor(), mn::StartMenuScene);

  TearDown();
  SetUp();
  open(rt::Value(3));
  clickOn(mn::CloseButton);
  EXPECT_EQ(leavingFor(), mn::StartMenuScene);
}

}  // namespace

TEST_F(ManualScreen, EachChapterTabShowsItsNameAboveThePage) {
  // The tabs rest with their tops 10 pixels above the page, which covers the rest of them: a tab's name must be
  // drawn in that strip (the text's pixels are the only bright ones on the dark card), or no tab can be told apart.
  open(rt::Value(0));
  auto page = one(mn::ManualPage);
  ASSERT_TRUE(page);
  const double S = orlinth::Engine::SCALE;
  for (int type : {mn::ChapterButton2, mn::ChapterButton3, mn::ChapterButton12, mn::ChapterButton19,
                   mn::ChapterButton27, mn::ChapterButton28}) {
    SCOPED_TRACE(type);
    auto tab = one(type);
    ASSERT_TRUE(tab);
    auto picture = orlinth::Script::getImageForActor(tab);
    ASSERT_TRUE(picture);
    const int strip = static_cast<int>((page->getY() - tab->getY()) * S);
    ASSERT_GT(strip, 0) << "the tab rests above the page";
    int inStrip = 0, below = 0;
    for (int y = 0; y < picture->height(); ++y)
      for (int x = 0; x < picture->width(); ++x) {
        const uint32_t p = picture->getPixel32(x, y);
        const int light = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
        if (light < 500) continue;
        (y < strip ? inStrip : below)++;
      }
    EXPECT_GT(inStrip, 20) << "the name shows above the page";
    EXPECT_LT(below, inStrip / 4) << "too much of the name is under the page";
  }
}
