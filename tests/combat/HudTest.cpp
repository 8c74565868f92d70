// The combat HUD: its read-outs with fixture values, the blink flags, the board tint, the death prompt, and the
// dock images and hotspots made at the landing.
#include <cmath>

#include "../support/CombatBoot.h"
#include "../support/DrawRecorder.h"
#include "app/TextUtils.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "scripts/combat/CombatIds.h"

namespace ids = scripts::ids;
using orlinth::Script;

namespace {

struct CombatHud : CombatBoot {
  std::shared_ptr<DrawRecorder> rec;

  // Lands a balista with the read-out fixture, the mouse below the board, and records the engine's drawing.
  void landHud(const Attrs& after = {}) {
    land({{"ship_type", "balista"}, {"Advanced Jump Landing", false}, {"Shaders on_off", false}});
    steps(5);
    const Attrs fixture = {{"Reputation", 12345}, {"COMBO", 2},      {"JumpNumber", 3},  {"Turns Left", 4},
                           {"BossAmbient", "null"}, {"Scrap", 150},  {"ship hull", 2},   {"ship hull MAX", 5},
                           {"ship energy", 3},    {"Ship Energy Cap", 4}, {"Scanner", false}};
    for (const auto& [k, v] : fixture) Script::setGameAttribute(k, v);
    for (const auto& [k, v] : after) Script::setGameAttribute(k, v);
    pointAt(540, 334);
    rec = std::make_shared<DrawRecorder>();
    engine->g = rec;
  }
  void frame() {
    rec->calls.clear();
    platform::Lib::advance(16);
  }
  // One call of the HUD listener alone, with the recorder.
  void drawHudOnce() {
    rec->calls.clear();
    rec->resetGraphicsSettings();
    rec->graphics = nullptr;
    const rt::Value args[] = {rt::Value(std::static_pointer_cast<rt::Object>(rec)), rt::Value(0), rt::Value(0)};
    stuff().drawHud(rt::Args(args, 3));
  }
  const platform::Graphics* layer(const std::string& name) { return DrawRecorder::layerGraphics(*engine, name); }
};

TEST_F(CombatHud, ReadOutsShowTheFixtureValuesByteForByte) {
  landHud();
  frame();
  const auto* front = layer("interface_front");
  std::vector<DrawRecorder::Call> hud;
  for (const auto& c : rec->of("text"))
    if (c.target == front) hud.push_back(c);
  ASSERT_EQ(hud.size(), 6u);
  EXPECT_EQ(hud[0].text, "REPUTATION: 12.345 [x2] | JUMP: [3] | TURN: [4]");
  EXPECT_EQ(hud[0].x, 18);
  EXPECT_EQ(hud[0].y, 318);
  EXPECT_EQ(hud[0].font, ids::HudFont);
  // Drawn from the right: energy, bar, hull, bar, scrap, each in its own font.
  const std::vector<std::pair<std::string, int>> right = {{"ENERGY: 3/4", ids::EnergyValueFont},
                                                          {" | ", ids::HudFont},
                                                          {"HULL: 2/5", ids::HullValueFont},
                                                          {" | ", ids::HudFont},
                                                          {"SCRAP: 150", ids::HighlightFont}};
  for (size_t i = 0; i < right.size(); ++i) {
    EXPECT_EQ(hud[i + 1].text, right[i].first);
    EXPECT_EQ(hud[i + 1].font, right[i].second) << right[i].first;
    EXPECT_EQ(hud[i + 1].y, 318);
    if (i > 0) {
      EXPECT_LT(hud[i + 1].x, hud[i].x) << "each piece stands left of the one after it";
    }
  }
  // The group ends 8 pixels left of the bar's anchor (468).
  const double energyWidth = app::TextUtils::getTextWidth("ENERGY: 3/4", *Script::getFont(ids::EnergyValueFont));
  EXPECT_DOUBLE_EQ(hud[1].x + energyWidth, 460);
  EXPECT_EQ(stuff()._TurnsLeftText, "4]");
}

TEST_F(CombatHud, LeftReadOutByBoardAndReputation) {
  struct Case {
    rt::Value boss, turns, reputation;
    const char* want;
  } cases[] = {
      {"final_boss", 4, 99, "REPUTATION: 99 [x2] | JUMP: [3] | TURN: [LOCKED]"},
      {"boss", 2, 100, "REPUTATION: 100 [x2] | JUMP: [3] | TURN: [LOCKED]"},
      {rt::Value(), 2, 1000, "REPUTATION: 1.000 [x2] | JUMP: [3] | TURN: [LOCKED]"},  // missing: locked too
      {"null", 1, 1234567, "REPUTATION: 1.234.567 [x2] | JUMP: [3] | TURN: [1]"},
      {"null", 0, rt::Value(), "REPUTATION: 0 [x2] | JUMP: [3] | TURN: [0]"},  // a missing reputation prints 0
  };
  landHud();
  for (const auto& c : cases) {
    Script::setGameAttribute("BossAmbient", c.boss);
    Script::setGameAttribute("Turns Left", c.turns);
    Script::setGameAttribute("Reputation", c.reputation);
    drawHudOnce();
    ASSERT_FALSE(rec->texts().empty());
    EXPECT_EQ(rec->texts()[0], c.want);
  }
}

TEST_F(CombatHud, BlinkFlagsFollowHullAndEnergy) {
  struct Case {
    rt::Value max, hull, cap, energy;
    bool before, wantHull, wantEnergy;
  } cases[] = {
      {5, 1, 4, 1, false, true, true},   {5, 2, 4, 2, true, false, false},
      {1, 1, 4, 3, true, false, false},  {1, 0, 4, 0, false, true, true},
      {1.5, 0, 1, 0, true, true, true},  // a maximum between 1 and 2 leaves the hull flag; a cap of 1 blinks at 0
      {1.5, 9, 1, 1, false, false, false},
      {rt::Value(), 0, rt::Value(), 0, true, true, true},  // not numbers: both flags stay
      {5, rt::Value(), 4, "1", true, false, false},       // a missing hull or a text energy is not low
  };
  landHud();
  auto& s = stuff();
  for (const auto& c : cases) {
    Script::setGameAttribute("ship hull MAX", c.max);
    Script::setGameAttribute("ship hull", c.hull);
    Script::setGameAttribute("Ship Energy Cap", c.cap);
    Script::setGameAttribute("ship energy", c.energy);
    s._BlinkHULL = s._BlinkEMP = c.before;
    drawHudOnce();
    EXPECT_EQ(s._BlinkHULL, c.wantHull) << c.max.toString() << " " << c.hull.toString();
    EXPECT_EQ(s._BlinkEMP, c.wantEnergy) << c.cap.toString() << " " << c.energy.toString();
  }
}

TEST_F(CombatHud, BoardTintAndThePressPromptAfterDeath) {
  landHud();
  frame();
  const auto rects = rec->of("rect");
  ASSERT_FALSE(rects.empty());
  EXPECT_EQ(rects[0].target, layer("opacity"));
  EXPECT_DOUBLE_EQ(rects[0].alpha, 0.15);
  EXPECT_EQ(rects[0].fill, 0x172028u);  // the balista's colour
  EXPECT_EQ(rects[0].w, 544);
  EXPECT_EQ(rects[0].h, 320);

  auto& s = stuff();
  auto ship = s._Ship;
  ASSERT_TRUE(ship);
  const std::string prompt = "-- PRESS ANY BUTTON TO CONTINUE --";
  s._DIEDCONTINUE = true;
  s._Blink = false;
  drawHudOnce();
  EXPECT_FALSE(rec->text(prompt)) << "the prompt blinks off";
  EXPECT_EQ(rec->font ? rec->font->ID : -1, ids::ReportFont);
  EXPECT_FALSE(ship->drawsImage()) << "the dead ship is hidden";

  ship->enableActorDrawing();
  orlinth::Engine::paused = true;
  s._Blink = true;
  drawHudOnce();
  EXPECT_TRUE(ship->drawsImage()) << "while paused the ship stays drawn";
  const auto* shown = rec->text(prompt);
  ASSERT_TRUE(shown);
  const auto font = Script::getFont(ids::ReportFont);
  EXPECT_DOUBLE_EQ(shown->x, 544 * 0.5 - app::TextUtils::getTextWidth(prompt, *font) * 0.5);
  EXPECT_DOUBLE_EQ(shown->y, 320 * 0.5 - font->getHeight() / 2.0 * 0.5);
  // The tint stays after the death.
  EXPECT_DOUBLE_EQ(rec->of("rect").at(0).alpha, 0.15);
}

TEST_F(CombatHud, DockImagesAndHotspotsAreMadeAtTheLanding) {
  landHud();
  auto& s = stuff();
  const auto dock = rt::Conv<std::shared_ptr<orlinth::BitmapWrapper>>::from(s._DockInstance);
  const auto down = rt::Conv<std::shared_ptr<orlinth::BitmapWrapper>>::from(s._downDockInstance);
  ASSERT_TRUE(dock && down);
  EXPECT_EQ(dock->parent(), down->parent()) << "both on the one HUD layer";
  EXPECT_TRUE(dock->parent());
  EXPECT_EQ(dock->x(), 480 * 2);
  EXPECT_EQ(down->x(), -1 * 2);
  // Scaled to the screen from the 1x file.
  const auto image = rt::Conv<std::shared_ptr<platform::BitmapData>>::from(s._DockImage);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 64 * 2);
  ASSERT_EQ(actorsOf(ids::ReputationTip).size(), 1u);
  EXPECT_EQ(actorsOf(ids::ReputationTip)[0]->getX(), 16);
  EXPECT_EQ(actorsOf(ids::ReputationTip)[0]->getY(), 318);
  ASSERT_EQ(actorsOf(ids::ReputationReadout).size(), 1u);
  // Made at x 116; its own sheet then keeps it at the end of the status line's reputation part.
  EXPECT_EQ(actorsOf(ids::ReputationReadout)[0]->getY(), 318);
  EXPECT_GT(actorsOf(ids::ReputationReadout)[0]->getX(), 16);
}

TEST_F(CombatHud, TheWholeBoardStandsAboveTheStatusLine) {
  landHud();
  frame();
  const auto tiles = actorsOf(ids::BoardTile);
  ASSERT_FALSE(tiles.empty());
  double boardBottom = 0;
  for (const auto& t : tiles) boardBottom = std::max(boardBottom, t->getY() + t->getHeight());
  EXPECT_EQ(boardBottom, 320) << "ten rows of 32";
  // The status line's letters start below the last row.
  const auto* front = layer("interface_front");
  int texts = 0;
  for (const auto& c : rec->of("text")) {
    if (c.target != front || c.text.find_first_not_of(' ') == std::string::npos) continue;
    ++texts;
    EXPECT_GE(DrawRecorder::inkBox(c).y0, boardBottom) << "\"" << c.text << "\" reaches into the board";
  }
  EXPECT_GT(texts, 0);
  // The bar under it is see-through over every board row, and covers the line below.
  const auto image = rt::Conv<std::shared_ptr<platform::BitmapData>>::from(stuff()._downDockImage);
  ASSERT_TRUE(image);
  const int scale = image->height() / 336;
  ASSERT_GE(scale, 1);
  for (int y = 0; y < boardBottom * scale; y += 1)
    for (int x = 0; x < image->width(); x += 7)
      ASSERT_EQ(image->getPixel32(x, y) >> 24, 0u) << "the bar covers (" << x << ", " << y << ")";
  EXPECT_GT(image->getPixel32(image->width() / 2, 328 * scale) >> 24, 0u);
}

}  // namespace
