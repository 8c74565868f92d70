// The statistics screen: its rows, lists and totals, the list controls and their limits, and the way out.
#include "../support/AchievementBoot.h"

#include "../support/DrawRecorder.h"
#include "../support/InputDriver.h"
#include "orlinth/Key.h"
#include "scripts/achievements/SceneEvents_15.h"

namespace ach = scripts::achievements;
using scripts::SceneEvents_15;

namespace {
// The input driver is made after the base fixture has booted and is released before the base tears
// down, so it never outlives the engine it feeds.
struct Statistics : AchievementBoot {
  std::unique_ptr<InputDriver> input;
  void SetUp() override {
    AchievementBoot::SetUp();
    input = std::make_unique<InputDriver>();
    set({{"Shaders on_off", false}});
  }
  void TearDown() override {
    input.reset();
    AchievementBoot::TearDown();
  }
  // Builds the strings "row 0" to "row n-1". For n = 0 the result is an empty list, not a null
  // value.
  static rt::Value rows(int n) {
    auto l = std::make_shared<rt::List>();
    for (int i = 0; i < n; ++i) l->items.emplace_back("row " + std::to_string(i));
    return rt::Value(l);
  }
  // Clicks the centre of the one live control of a type. The pointer rests there for 30 ms before
  // the click, so the control has been stepped with the pointer over it. A failed ASSERT leaves
  // this helper only; the calling test goes on.
  void press(int type) {
    auto a = actorsOf(type);
    ASSERT_EQ(a.size(), 1u) << "control " << type;
    const double x = a[0]->getX() + a[0]->getWidth() / 2, y = a[0]->getY() + a[0]->getHeight() / 2;
    input->moveTo(x, y);
    run(30);
    input->click(x, y);
    run(30);
  }
  static double num(const char* k) { return attr(k).toFloat(); }
  // Whether the last step played the refusal sound.
  bool refused() const { return playing(4) == ach::AlertSound; }
  // Puts another sound on the refusal's channel, so that a refusal shows as a change.
  void quiet() { orlinth::Script::playSoundOnChannel(orlinth::Script::getSound(ach::ClickSound), 4); }
};
}  // namespace

// The scene is entered with another list and a row offset already set, so the checks on
// "reputation" and 0 prove a reset and not a default.
TEST_F(Statistics, OpensOnTheMissingInActionListWithTheFiftyOneRows) {
  set({{"current_list", "ach"}, {"ListNumber", 4}, {"ach_trap", true}});
  enter(ach::StatisticsScene);
  EXPECT_EQ(attr("current_list").toString(), "reputation");
  EXPECT_EQ(num("ListNumber"), 0);
  EXPECT_EQ(num("ScroolNumber"), 0);
  run(100);
  auto icons = this->icons();
  ASSERT_EQ(icons.size(), 51u);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const std::string id = icons[i]->getActorValue("type").toString();
    // The expected height comes from the id's place in the table, because the order of icons() is
    // not relied on. The id at index 2 belongs at 58 + 34 * 2 = 126. Only "ach_trap" was set
    // before entry, so it alone shows its own picture.
    const auto at = std::find(ach::Ids.begin(), ach::Ids.end(), id) - ach::Ids.begin();
    EXPECT_EQ(icons[i]->getX(), 142);
    EXPECT_EQ(icons[i]->getY(), 58 + 34 * at) << id;
    EXPECT_EQ(icons[i]->getAnimation(), id == "ach_trap" ? "ach_trap" : "ach_unachieved") << id;
  }
}

TEST_F(Statistics, TheSwitchCyclesTheListsAndOpensEachAtItsStart) {
  enter(ach::StatisticsScene);
  run(50);
  // Four presses go once round the three lists and one step beyond, which also covers the wrap.
  // "ListNumber" is put at 3 before each press so that the return to 0 can be seen.
  for (const char* next : {"time", "ach", "reputation", "time"}) {
    set({{"ListNumber", 3}});
    press(1094);
    EXPECT_EQ(attr("current_list").toString(), next);
    EXPECT_EQ(num("ListNumber"), 0);
  }
  set({{"current_list", "other"}});
  press(1094);
  EXPECT_EQ(attr("current_list").toString(), "other") << "another value stays";
  EXPECT_EQ(SceneEvents_15::headingOf("other"), "");
}

// A list of n rows steps down while "ListNumber" <= n - 9 and up while it is 1 or more; the achievement rows scroll
// 47 steps down and back, 34 pixels a step.
TEST_F(Statistics, TheArrowsKeepTheirLimits) {
  // With 5 rows the limit is 5 - 9 = -4, so the first step is already refused. With 9 it is 0 and
  // one step passes. With 12 it is 3, so the steps at 0, 1, 2 and 3 pass and the number ends at 4.
  struct Case {
    int entries, stepsDown;
  } cases[] = {{5, 0}, {9, 1}, {12, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    set({{"Last MIA lists", rows(c.entries)}});
    enter(ach::StatisticsScene);
    run(50);
    int moved = 0;
    // Two presses more than allowed are made. Both must be refused, and "ListNumber" must not move
    // with them.
    for (int i = 0; i < c.stepsDown + 2; ++i) {
      quiet();
      press(985);
      if (!refused()) ++moved;
    }
    EXPECT_EQ(moved, c.stepsDown);
    EXPECT_EQ(num("ListNumber"), c.stepsDown);
    for (int i = 0; i < c.stepsDown; ++i) press(983);
    quiet();
    press(983);
    EXPECT_TRUE(refused()) << "a step up at 0";
    EXPECT_EQ(num("ListNumber"), 0);
  }
  set({{"current_list", "ach"}});
  auto first = icons();
  // The actor itself is kept, so its height can be followed while the rows scroll. It stands in
  // the first row, at 58.
  const auto thinker = *std::find_if(first.begin(), first.end(), [](auto& a) {
    return a->getActorValue("type").toString() == "ach_thinker";
  });
  // From here the keys do the scrolling instead of the arrow buttons. 51 rows with four in view
  // leave 51 - 4 = 47 steps, which take the first row to 58 - 1598 = -1540.
  for (int i = 0; i < 47; ++i) {
    quiet();
    input->tap(orlinth::Key::DOWN);
    run(20);
    ASSERT_FALSE(refused()) << "step " << i + 1;
  }
  EXPECT_EQ(num("ScroolNumber"), 47);
  EXPECT_EQ(thinker->getY(), 58 - 34 * 47);
  quiet();
  input->tap(orlinth::Key::DOWN);
  run(20);
  EXPECT_TRUE(refused()) << "the 48th step";
  // One step up must give 46. Had the refused step been counted, it would give 47.
  input->tap(orlinth::Key::UP);
  run(20);
  EXPECT_EQ(num("ScroolNumber"), 46);
  EXPECT_EQ(thinker->getY(), 58 - 34 * 46);
}

TEST_F(Statistics, EscapeTwiceOrTheBackButtonLeavesForTheStartMenu) {
  enter(ach::StatisticsScene);
  run(50);
  // The first press only asks for a second one: 600 ms later the scene is still the statistics
  // screen. The longer 2500 ms wait after the second press leaves time for the change of scene.
  input->tapControl("ESC QUIT");
  run(600);
  auto* sheet = this->sheet<SceneEvents_15>();
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->_PressAgain);
  EXPECT_EQ(sceneID(), ach::StatisticsScene);
  input->tapControl("ESC QUIT");
  run(2500);
  EXPECT_EQ(sceneID(), ach::StartMenuScene);

  enter(ach::StatisticsScene);
  run(50);
  // The back button needs no confirmation, so one click is enough.
  press(987);
  run(2500);
  EXPECT_EQ(sceneID(), ach::StartMenuScene);
}

TEST_F(Statistics, AchievementRowsReadClearOfTheControlsAtEveryScroll) {
  for (auto id : ach::Ids) set({{std::string(id), true}});
  enter(ach::StatisticsScene);
  run(100);
  set({{"current_list", "ach"}});
  auto rec = DrawRecorder::installOn(*engine);
  std::vector<orlinth::ActorPtr> controls;
  namespace ra = scripts::res::actor;
  for (int type : {ra::HallListSwitch, ra::HallScrollUpButton, ra::HallScrollDownButton, ra::HallBackButton})
    for (const auto& a : actorsOf(type)) controls.push_back(a);
  ASSERT_EQ(controls.size(), 4u);
  auto icons = this->icons();
  ASSERT_EQ(icons.size(), 51u);
  for (int scroll = 0; scroll <= 47; ++scroll) {
    SCOPED_TRACE("scrolled " + std::to_string(scroll));
    // The rows are placed directly instead of by 47 key presses. Icon i fills slot i - scroll,
    // whichever achievement it shows; at scroll 47 the last icon, 50, stands at 58 + 34 * 3 = 160.
    for (std::size_t i = 0; i < icons.size(); ++i) icons[i]->setY(58 + 34 * (double(i) - scroll));
    run(20);
    // The first run lets the new positions take effect. Dropping its calls leaves only texts drawn
    // at this scroll to be judged.
    rec->calls.clear();
    run(20);
    int rows = 0;
    for (const auto& c : rec->of("text")) {
      if (c.font != ach::HallListFont || c.text.empty()) continue;
      ++rows;
      // An icon's texts are relative to its top-left corner.
      const DrawRecorder::Box b = DrawRecorder::stageBox(c);
      EXPECT_TRUE(b.inside(544, 336)) << "\"" << c.text << "\" leaves the stage";
      for (const auto& k : controls) {
        // The box is given as left, top, right and bottom, not as a width and height.
        const DrawRecorder::Box button{k->getX(), k->getY(), k->getX() + k->getWidth(), k->getY() + k->getHeight()};
        EXPECT_FALSE(b.meets(button)) << "\"" << c.text << "\" runs under the control at (" << k->getX() << ", "
                                      << k->getY() << ")";
      }
    }
    // Without this count the loop would pass even if no text were drawn at all.
    EXPECT_GE(rows, 8) << "four rows of title and description";
  }
}
