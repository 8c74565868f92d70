// Board tiles under the mouse: the path line from the ship, the move label and the dash, piercing, jump and land
// tool-tips, the hovered tile's coordinates, and the hover growth and danger reset on entering and leaving.
#include <cmath>

#include "../support/CombatBoot.h"
#include "../support/DrawRecorder.h"
#include "scripts/combat/CombatIds.h"

namespace ids = scripts::ids;
using orlinth::Script;

namespace {

struct ToolTips : CombatBoot {
  std::shared_ptr<DrawRecorder> rec;
  orlinth::ActorPtr ship;

  // A dagger standing on the tile at (64, 64) (its top-left 16 pixels above), engines 1, energy 3.
  void landDagger() {
    land({{"ship_type", "dagger"}, {"Advanced Jump Landing", false}, {"Shaders on_off", false},
          {"Ship_Engines", 1}, {"Ship Energy Cap", 3}, {"ship hull", 3}, {"ship hull MAX", 3}});
    steps(160);  // the grid is built and armed
    ship = stuff()._Ship;
    ASSERT_TRUE(ship);
    ship->setLocation(64, 48);
    Script::setGameAttribute("ship energy", 3);
    rec = std::make_shared<DrawRecorder>();
    engine->g = rec;
  }
  orlinth::ActorPtr tileAt(double x, double y) {
    for (const auto& t : actorsOf(ids::BoardTile))
      if (t->getX() == x && t->getY() == y) return t;
    return nullptr;
  }
  // Points at the middle of the tile and runs a few frames; the calls of the last one are kept.
  void hover(double x, double y) {
    pointAt(x + 16, y + 16);
    for (int i = 0; i < 3; ++i) {
      rec->calls.clear();
      platform::Lib::advance(10);
    }
  }
  // The tool-tip texts of the last frame (the HUD's texts do not start with a bracket).
  std::vector<DrawRecorder::Call> tips() const {
    std::vector<DrawRecorder::Call> out;
    for (const auto& c : rec->of("text"))
      if (!c.text.empty() && c.text[0] == '[') out.push_back(c);
    return out;
  }
  std::vector<std::string> tipTexts() const {
    std::vector<std::string> out;
    for (const auto& c : tips()) out.push_back(c.text);
    return out;
  }
};

TEST_F(ToolTips, AffordableMoveShowsThePathLineAndTheLabel) {
  landDagger();
  hover(128, 64);
  const auto lines = rec->of("line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x, 80);
  EXPECT_EQ(lines[0].y, 80);
  EXPECT_EQ(lines[0].w, 144);
  EXPECT_EQ(lines[0].h, 80);
  EXPECT_EQ(lines[0].strokeSize, 10);
  EXPECT_EQ(lines[0].stroke, 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(lines[0].alpha, 0.05);
  EXPECT_EQ(lines[0].target, DrawRecorder::layerGraphics(*engine, "interface_back"));
  const auto t = tips();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "[MOVE-2]");
  EXPECT_EQ(t[0].font, ids::ActionBarFont);
  EXPECT_EQ(t[0].target, DrawRecorder::layerGraphics(*engine, "interface_front"));
  // The label's box sits above the tile's top right corner, in black at 0.9.
  const auto boxes = rec->of("roundRect");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_DOUBLE_EQ(boxes[0].alpha, 0.9);
  EXPECT_EQ(boxes[0].fill, 0u);
  EXPECT_DOUBLE_EQ(boxes[0].x + boxes[0].w, 128 + 32 + 4);
  EXPECT_EQ(attr("ActualTileX").toFloat(), 128);
  EXPECT_EQ(attr("ActualTileY").toFloat(), 64);
}

TEST_F(ToolTips, WhatEachBoardStateShows) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, rt::Value>> attrs;
    double tileX;
    bool line;
    std::vector<std::string> want;
    int labelFont;
  } cases[] = {
      {"energy short", {{"ship energy", 1}}, 128, false, {"[MOVE-2]"}, ids::TooltipFont},
      {"own tile", {{"Dash UP", true}}, 64, false, {"[DASH]"}, -1},
      {"no tool-tip", {{"NoToolTip", true}, {"Dash UP", true}}, 128, true, {"[DASH]"}, -1},
      {"piercing wins", {{"Piercing Dash UP", true}, {"Dash UP", true}}, 128, true, {"[MOVE-2]", "[PIERCING]"}, -1},
      {"teleport", {{"Teleport UP", true}}, 128, false, {"[JUMP]"}, -1},
      {"teleport while landing", {{"Teleport UP", true}, {"jumped", false}, {"Advanced Jump Landing", true}},
       128, false, {"[JUMP]", "[LAND]"}, -1},
      {"landing", {{"jumped", false}, {"Advanced Jump Landing", true}}, 128, false, {"[LAND]"}, -1},
      {"landing without the accessory", {{"jumped", false}}, 128, false, {}, -1},
      {"event open", {{"Event Type", "eject"}, {"Dash UP", true}}, 128, false, {}, -1},
      {"dead ship", {{"ship hull", -1}}, 128, false, {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    landDagger();
    for (const auto& [k, v] : c.attrs) Script::setGameAttribute(k, v);
    hover(c.tileX, 64);
    EXPECT_EQ(rec->of("line").size(), c.line ? 1u : 0u);
    EXPECT_EQ(tipTexts(), c.want);
    if (c.labelFont >= 0 && !tips().empty()) {
      EXPECT_EQ(tips()[0].font, c.labelFont);
    }
    EXPECT_EQ(attr("ActualTileX").toFloat(), c.tileX) << "the hovered tile is named whatever the state";
    TearDown();
    SetUp();
  }
}

TEST_F(ToolTips, PathLineStartsAtTheShipByType) {
  struct Case {
    const char *type, *stance;
    double dy, width;
  } cases[] = {{"balista", "", 7, 12},      {"dagger", "", 32, 10},      {"hammer", "", 11, 26},
               {"staff", "", 32, 12},       {"knight", "shield", 12, 25}, {"knight", "sword", 31, 12},
               {"shield", "", 12, 25},      {"sword", "", 31, 12}};
  landDagger();
  for (const auto& c : cases) {
    Script::setGameAttribute("ship_type", c.type);
    Script::setGameAttribute("knight mode", c.stance);
    Script::setGameAttribute("ship energy", 10);
    hover(192, 128);
    const auto lines = rec->of("line");
    ASSERT_EQ(lines.size(), 1u) << c.type << " " << c.stance;
    EXPECT_EQ(lines[0].x, 64 + 16) << c.type;
    EXPECT_EQ(lines[0].y, 48 + c.dy) << c.type << " " << c.stance;
    EXPECT_EQ(lines[0].strokeSize, c.width) << c.type << " " << c.stance;
    EXPECT_EQ(lines[0].w, 208);
    EXPECT_EQ(lines[0].h, 144);
  }
}

TEST_F(ToolTips, EnteringGrowsTheTileAndLeavingShrinksItAndLowersDanger) {
  landDagger();
  auto tile = tileAt(160, 128);
  ASSERT_TRUE(tile);
  pointAt(170, 138);
  Script::setGameAttribute("DANGER", true);
  steps(3);
  EXPECT_TRUE(attr("DANGER").toBool()) << "lowered 50 ms after entering";
  steps(25);
  EXPECT_FALSE(attr("DANGER").toBool());
  EXPECT_NEAR(tile->view->scaleX(), 1.1, 1e-6);
  EXPECT_EQ(attr("ActualTileX").toFloat(), 160);

  pointAt(300, 330);  // below the board
  Script::setGameAttribute("DANGER", true);
  steps(10);
  EXPECT_TRUE(attr("DANGER").toBool()) << "lowered 150 ms after leaving";
  steps(20);
  EXPECT_FALSE(attr("DANGER").toBool());
  EXPECT_NEAR(tile->view->scaleX(), 1.0, 1e-6);
  EXPECT_EQ(attr("ActualTileX").toFloat(), 160) << "kept when the mouse leaves the board";

  // With an event box open a tile does not grow.
  Script::setGameAttribute("Event Type", "eject");
  auto other = tileAt(224, 128);
  pointAt(234, 138);
  steps(30);
  EXPECT_NEAR(other->view->scaleX(), 1.0, 1e-6);
}

}  // namespace
