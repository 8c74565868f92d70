// The bar's buttons stand over board tiles: a player's click on a button, made with the real mouse through SDL's
// queue, acts on the button only, and the tile under it neither hovers nor takes the release.
#include <memory>

#include "../support/DrawRecorder.h"
#include "../support/InputDriver.h"
#include "../support/BarBoot.h"
#include "scripts/combat/CombatIds.h"

using orlinth::ActorPtr;
using orlinth::Script;

namespace {

struct BarOverBoard : BarBoot {
  std::unique_ptr<InputDriver> input;
  void SetUp() override {
    BarBoot::SetUp();
    input = std::make_unique<InputDriver>();
  }
  void TearDown() override {
    input.reset();
    BarBoot::TearDown();
  }
  // The board tile whose cell holds the game pixel.
  ActorPtr tileAt(double x, double y) {
    for (const auto& t : actorsOf(scripts::ids::BoardTile))
      if (t->getX() <= x && x < t->getX() + 32 && t->getY() <= y && y < t->getY() + 32) return t;
    return nullptr;
  }
  // A click as a player makes it: move there, press, release, one step each.
  void click(double x, double y) {
    input->moveTo(x, y);
    input->frame();
    input->mouseDown(x, y);
    input->frame();
    input->mouseUp(x, y);
    input->frame();
  }
};

}  // namespace

TEST_F(BarOverBoard, AClickOnAButtonActsOnTheButtonOnly) {
  // Every tile is within reach for one energy, so a release that reached a tile would move the ship there.
  landBar({{"Ship_Engines", 20}, {"Weapoms Button 1", "Bullet HULL"}, {"Accessories Button 1", "null"}});
  ActorPtr s = ship();
  ASSERT_TRUE(s);
  struct Case {
    const char* what;
    int type;
    const char* field;
    int slot;
    const char* eventName;  // "Event Name" after the click
  };
  const Case cases[] = {
      {"eject arms", EjectButton, nullptr, 0, "eject_armed"},
      {"main weapon fires", MainButton, nullptr, 0, "null"},
      {"secondary weapon fires", SecondaryButton, "_WeapomTypeNumber", 1, "null"},
      {"empty accessory slot", AccessoryButton, "_AccessorieTypenumber", 1, "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set({{"ship energy", 5}, {"ship_is_updating", false}, {"Event Name", "null"}, {"Event Type", "null"}});
    input->frames(2);
    ActorPtr button;
    for (const auto& a : actorsOf(c.type))
      if (!c.field || a->behaviors->behaviors()[0]->script->getField(c.field).toInt() == c.slot) button = a;
    ASSERT_TRUE(button);
    const double bx = button->getX() + 16, by = button->getY() + 16;
    ActorPtr under = tileAt(bx, by);
    ASSERT_TRUE(under) << "the board reaches under the bar";
    const double shipX = s->getX(false);

    click(bx, by);
    input->frames(3);
    EXPECT_EQ(attr("Event Name").toString(), c.eventName);
    EXPECT_NE(s->getX(false), under->getX()) << "the ship did not move to the tile under the button";
    EXPECT_NEAR(s->getX(false), shipX, 0.01);
    EXPECT_NEAR(under->realScaleX, 1, 1e-9) << "the tile under the button does not hover";
    input->frames(120);  // whatever the action started runs out
    if (attr("Event Name").toString() == "eject_armed") set({{"Event Name", "null"}});
  }
}

TEST_F(BarOverBoard, TheTileUnderAButtonTakesThePointerBackWhenItLeavesTheButton) {
  landBar({{"Ship_Engines", 20}});
  ActorPtr button = actorsOf(WaitButton).at(0);
  // The button stands 8 pixels into a tile column: that tile lies partly under it.
  const double bx = button->getX() + 4, by = button->getY() + 16;
  ActorPtr under = tileAt(bx, by);
  ASSERT_EQ(tileAt(button->getX() - 4, by), under);
  ASSERT_TRUE(under);
  auto rec = std::make_shared<DrawRecorder>();
  engine->g = rec;
  input->moveTo(bx, by);
  input->frames(20);
  EXPECT_FALSE(rec->text("[MOVE-1]")) << "no move tool-tip while the pointer is on the button";
  input->moveTo(button->getX() - 4, by);  // off the button, on the tile beside it
  input->frames(20);
  EXPECT_NEAR(under->realScaleX, 1.1, 1e-6) << "entered: the tile grows";
  EXPECT_TRUE(rec->text("[MOVE-1]"));
  const double energy = num("ship energy");
  input->mouseDown(button->getX() - 4, by);
  input->frame();
  input->mouseUp(button->getX() - 4, by);
  input->frames(3);
  EXPECT_EQ(num("ship energy"), energy - 1) << "the tile takes a release off the button";
}
