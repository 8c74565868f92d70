// The station HUD: its read-outs with fixture values as the drawing listener writes them, the blink flags, the
// display counters, the flash of the trap, and the pictures that stand beside the read-outs and the action bar.
#include "../support/DrawRecorder.h"
#include "../support/StationBoot.h"
#include "app/TextUtils.h"
#include "scripts/ResourceIds.h"
#include "scripts/station/StationIds.h"

namespace st = scripts::station;

namespace {

// The fixture swaps the engine's graphics object for a DrawRecorder, so a test can read back what
// a frame drew instead of comparing pixels. A test first lands, then calls record(), then frame().
// Because frame() goes through rec, calling it before record() would use a null pointer.
struct Hud : StationBoot {
  std::shared_ptr<DrawRecorder> rec;
  void record() {
    rec = std::make_shared<DrawRecorder>();
    engine->g = rec;
  }
  // Clearing first limits the result to what is drawn during these 16 ms. The list is returned as
  // a copy, so an earlier frame's calls stay readable after a later one.
  std::vector<DrawRecorder::Call> frame() {
    rec->calls.clear();
    platform::Lib::advance(16);
    return rec->calls;
  }
  // The match is on the start of the text only and the first hit wins; null means nothing matched.
  // The pointer leads into the caller's vector, so that vector has to outlive it and must not be a
  // temporary.
  static const DrawRecorder::Call* find(const std::vector<DrawRecorder::Call>& calls, const std::string& prefix) {
    for (const auto& c : calls)
      if (c.kind == "text" && c.text.rfind(prefix, 0) == 0) return &c;
    return nullptr;
  }
};

}  // namespace

TEST_F(Hud, ReadOutsAsTheStationWritesThem) {
  // The energy is set after land() and not among these values, because a landing fills it up to
  // the cap: 2.5 given here would read 4 of 4.
  land({{"Reputation", 12345}, {"Scrap", 1234}, {"Scrap Bank", -300}, {"Distance To BOSS", 7}, {"Mines in Cargo", 2},
        {"Missiles in Cargo", 5}, {"ship hull", 2}, {"ship hull MAX", 5}, {"Ship Energy Cap", 4},
        {"Ship Batteries", 4}});
  set({{"ship energy", 2.5}});
  record();
  const auto calls = frame();
  // A negative x or font marks a value that the loop below leaves unchecked; text and y are
  // compared in every case.
  struct Case {
    std::string text;
    double x, y;
    int font;
  };
  // Gives the left edge of a right-aligned text: a text 40 wide that has to end at 269 starts at
  // 229. The width depends on the font, so the same font is measured here and expected below.
  const auto right = [](const std::string& t, double end, int font) {
    return end - app::TextUtils::getTextWidth(t, *orlinth::Script::getFont(font));
  };
  // The values show the formatting rules: thousands are parted by a dot (12345 becomes "12.345"),
  // energy is shown as a whole number with 2.5 going up to 3, and a debt keeps its minus sign.
  const Case cases[] = {
      {"DISTANCE", right("DISTANCE", 269, st::HudFont), 7, st::HudFont},
      {"7pc", right("7pc", 269, st::HudFont), 14, st::HudFont},
      {"REPUTATION", 277, 7, st::HudFont},
      {"12.345", 277, 14, st::HudFont},
      {"[2]", 144, 314, st::TooltipFont},
      {"[5]", 169, 310, st::TooltipFont},
      {"SCRAP: 1.234", right("SCRAP: 1.234", 268, st::HighlightFont), 309, st::HighlightFont},
      {"HULL: 2/5", 278, 309, -2},
      {"ENERGY: 3/4", 278, 319, -2},
      {"BANK: -300", -1, 319, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const DrawRecorder::Call* call = find(calls, c.text);
    ASSERT_TRUE(call);
    // find() accepts longer texts with the same start, for instance "HULL: 2/50" for "HULL: 2/5",
    // so the whole text is compared as well.
    EXPECT_EQ(call->text, c.text);
    if (c.x >= 0) {
      EXPECT_NEAR(call->x, c.x, 1e-9);
    }
    EXPECT_EQ(call->y, c.y);
    if (c.font >= 0) {
      EXPECT_EQ(call->font, c.font);
    }
  }
  EXPECT_TRUE(station()._BlinkBank);
  EXPECT_FALSE(station()._BlinkHULL);
  set({{"ship energy", 2.49}, {"Scrap Bank", 0}, {"ship hull", 1}});
  // Each value has just crossed a limit: 2.49 now rounds down to 2, a bank of 0 is no longer a
  // debt and stops blinking, and hull 1 starts the blink that hull 2 did not.
  const auto later = frame();
  ASSERT_TRUE(find(later, "ENERGY: "));
  EXPECT_EQ(find(later, "ENERGY: ")->text, "ENERGY: 2/4");
  EXPECT_FALSE(station()._BlinkBank);
  EXPECT_TRUE(station()._BlinkHULL);
}

// The displayed numbers start at the landing's values and then follow the attributes by one per
// step, upwards or downwards, until they meet them.
TEST_F(Hud, CountersRunTowardsTheRealValuesOneUnitAStep) {
  land({{"Reputation", 1}, {"Scrap", rt::Value()}, {"Scrap Bank", 10}});
  EXPECT_EQ(station()._DisplayReputation, 1);
  // An unset scrap attribute is shown as 0.
  EXPECT_EQ(station()._DisplayScrap, 0);
  set({{"Reputation", 301}, {"Scrap Bank", 5}});
  steps(100);
  // 100 steps from 1 give 101, still short of the target 301.
  EXPECT_EQ(station()._DisplayReputation, 101);
  // The bank needed only 5 of the 100 steps to fall from 10 to 5, and the other 95 did not carry
  // it past the target.
  EXPECT_EQ(station()._DisplayScrapBank, 5);
  steps(200);
  // 300 steps in all are exactly the distance from 1 to 301.
  EXPECT_EQ(station()._DisplayReputation, 301);
}

TEST_F(Hud, TheTrapsFlashCoversTheScreenOnTheBackLayer) {
  land();
  record();
  // The flag is raised directly on the behaviour, so the flash can be tested without playing the
  // trap's event.
  station().put(station()._Explosionflash, "_Explosionflash", true);
  const auto calls = frame();
  bool flashed = false;
  for (const auto& c : calls)
    if (c.kind == "rect" && c.fill == 0xFFFFFF && c.w == orlinth::Script::getScreenWidth()) flashed = true;
  EXPECT_TRUE(flashed);
  // After the frame the fill colour is black and not the flash's white, so whatever fills next
  // does not inherit the white.
  EXPECT_EQ(rec->fillColor, 0x000000u);
}

namespace {

// Every text of one frame stays on the stage and no two meet, letter box against letter box.
void expectTextsReadApart(const std::vector<DrawRecorder::Call>& calls) {
  // Empty texts and texts of spaces alone are dropped, since they have no letters that could
  // collide.
  std::vector<DrawRecorder::Call> texts;
  for (const auto& c : calls)
    if (c.kind == "text" && c.text.find_first_not_of(' ') != std::string::npos) texts.push_back(c);
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto bi = DrawRecorder::stageBox(texts[i]);
    EXPECT_TRUE(bi.inside(544, 336)) << "\"" << texts[i].text << "\" leaves the stage";
    // Starting at i + 1 compares each pair once and never a text with itself: three texts give
    // three comparisons.
    for (size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(bi.meets(DrawRecorder::stageBox(texts[j])))
          << "\"" << texts[i].text << "\" runs into \"" << texts[j].text << "\"";
  }
}

// Puts the pointer a few pixels inside the actor's top-left corner.
void hover(const orlinth::ActorPtr& a) {
  // A screen scale of 0 counts as 1; multiplying by it would put the pointer at the bare offset,
  // wherever the actor is.
  const auto s = [](double v) { return v == 0 ? 1.0 : v; };
  // Mouse events take window coordinates, so the stage position is scaled and shifted. With SCALE
  // 2, a screen scale of 0 and an offset of 10, an actor at x 100 gets the pointer at (100 + 4) *
  // 2 * 1 + 10 = 218.
  platform::Lib::stage()->injectMouse(
      "mouseMove",
      (a->getX() + 4) * orlinth::Engine::SCALE * s(orlinth::Engine::screenScaleX) + orlinth::Engine::screenOffsetX,
      (a->getY() + 4) * orlinth::Engine::SCALE * s(orlinth::Engine::screenScaleY) + orlinth::Engine::screenOffsetY);
}

}  // namespace

TEST_F(Hud, TheStoreButtonTipReadsBesideTheReadOuts) {
  land({{"Scrap", 123456}, {"Scrap Bank", 99999}, {"ship hull", 10}, {"ship hull MAX", 10}});
  record();
  auto shop = actorsOf(st::ComShopButton);
  ASSERT_EQ(shop.size(), 1u);
  hover(shop[0]);
  for (const char* kind : {"[STORE NOT DETECTED]", "[UPGRADE STORE DETECTED]", "[UPGRADE AND WEAPOM STORE DETECTED]",
                           "[WEAPOM STORE DETECTED]"}) {
    SCOPED_TRACE(kind);
    // Writing the text into the button's behaviour tries all four wordings in one landing, with no
    // need for a route that leads to each kind of store.
    shop[0]->setValue("ActorEvents_526", "_descriptiontext", rt::Value(kind));
    // The calls of this frame are dropped. The tip gets one frame to take up the new text, and the
    // next one is judged.
    frame();
    const auto calls = frame();
    ASSERT_TRUE(find(calls, "[COM CHANNEL]")) << "the tip shows while the pointer is on the button";
    ASSERT_TRUE(find(calls, kind));
    expectTextsReadApart(calls);
  }
}

TEST_F(Hud, TheJumpButtonTipReadsLineByLineBesideTheReadOuts) {
  // The widest read-outs and range: the tip opens to the button's left, towards HULL and ENERGY.
  land({{"Scrap", 123456}, {"Scrap Bank", 99999}, {"ship hull", 10}, {"ship hull MAX", 10}});
  set({{"Ship_Engines", 9}, {"Ship Energy Cap", 9}, {"MenuType", "null"}, {"TempBuyType", "null"}});
  record();
  auto jump = actorsOf(st::JumpRadarButton);
  ASSERT_EQ(jump.size(), 1u);
  hover(jump[0]);
  frame();
  const auto calls = frame();
  ASSERT_TRUE(find(calls, "[OPEN JUMP RADAR]")) << "the tip shows while the pointer is on the button";
  // Engines and energy cap were both set to 9 after the landing, and the range then reads 18pc.
  ASSERT_TRUE(find(calls, "[JUMP RANGE = [18pc]"));
  // The hull read-out has to be in the same frame, otherwise the check for overlaps would pass
  // without its neighbour.
  ASSERT_TRUE(find(calls, "HULL: 10/10"));
  expectTextsReadApart(calls);
}

TEST_F(Hud, AnAchievementPopUpStandsBelowTheTopReadOuts) {
  land({{"ach_defeat_min_normal", false}, {"ach_know_the_saying", false}});
  record();
  // The widest description, and a second pop-up stacked under it.
  orlinth::Script::shoutToScene("_customEvent_ach_defeat_min_normal");
  orlinth::Script::shoutToScene("_customEvent_ach_know_the_saying");
  // Both pop-ups get time to appear before the frame that is judged.
  ms(200);
  const auto calls = frame();
  ASSERT_TRUE(find(calls, "REACH 75.000 REP")) << "the pop-up shows its description";
  ASSERT_TRUE(find(calls, "DESTROY 3 OR MORE"));
  ASSERT_TRUE(find(calls, "DISTANCE"));
  expectTextsReadApart(calls);
}

namespace {

// The stage pixels where an actor's picture has ink (alpha above a quarter), at its place now.
std::vector<std::pair<double, double>> inkOf(const orlinth::ActorPtr& a) {
  std::vector<std::pair<double, double>> out;
  auto picture = orlinth::Script::getImageForActor(a);
  // An actor without a picture yields no points, so a caller that counts covered pixels gets 0 for
  // it.
  if (!picture) return out;
  const double S = orlinth::Engine::SCALE;
  // Each picture pixel is taken at its centre and divided by the scale: with a scale of 2, pixel 3
  // lies 1.75 stage units from the actor's left edge.
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x)
      if ((picture->getPixel32(x, y) >> 24) > 64) out.emplace_back(a->getX() + (x + 0.5) / S, a->getY() + (y + 0.5) / S);
  return out;
}

}  // namespace

TEST_F(Hud, TheLowHullWarningFramesTheReadOutsWithoutCoveringALetter) {
  // The widest read-outs; the warning frame blinks over them and the notice rises beside them.
  land({{"ship hull", 1}, {"ship hull MAX", 10}, {"Ship Energy Cap", 10}, {"Ship Batteries", 10}});
  set({{"ship energy", 10}});
  // The notice is not there at once; the wait lets it come up before the frame is recorded.
  ms(4000);
  record();
  const auto calls = frame();
  auto warning = actorsOf(scripts::res::actor::HullBatteryReadout);
  ASSERT_EQ(warning.size(), 1u);
  auto notices = actorsOf(scripts::res::actor::HullNoticeLabel);
  ASSERT_EQ(notices.size(), 1u) << "the low-hull notice is up";
  for (const char* readOut : {"HULL: 1/10", "ENERGY: 10/10"}) {
    SCOPED_TRACE(readOut);
    const DrawRecorder::Call* call = find(calls, readOut);
    ASSERT_TRUE(call);
    const auto box = DrawRecorder::stageBox(*call);
    for (const auto& actor : {warning[0], notices[0]}) {
      size_t covered = 0;
      // Each comparison adds 0 or 1, so covered counts the ink pixels strictly inside the letter
      // box. Transparent parts of the frame may lie over the letters.
      for (const auto& [x, y] : inkOf(actor)) covered += x > box.x0 && x < box.x1 && y > box.y0 && y < box.y1;
      EXPECT_EQ(covered, 0u) << "actor type " << actor->typeID << " covers letters of \"" << readOut << "\"";
    }
    // The frame stands around the read-out.
    EXPECT_LT(warning[0]->getX(), box.x0);
    EXPECT_GT(warning[0]->getX() + warning[0]->getWidth(), box.x1);
    EXPECT_LT(warning[0]->getY(), box.y0);
    EXPECT_GT(warning[0]->getY() + warning[0]->getHeight(), box.y1);
  }
  expectTextsReadApart(calls);
}

TEST_F(Hud, TheSavedBadgeStandsBesideTheActionBar) {
  land();
  ms(1500);  // the landing's save is done
  auto badge = actorsOf(scripts::res::actor::SavedIcon);
  ASSERT_EQ(badge.size(), 1u) << "the landing saved the run";
  const auto ink = inkOf(badge[0]);
  // Without ink every count below would be 0 and the test would pass on an invisible badge.
  ASSERT_FALSE(ink.empty());
  struct Slot {
    double x, y, w, h;
  };
  std::vector<Slot> slots;
  namespace actor = scripts::res::actor;
  for (int type : {actor::ActionBarSlot1, actor::ActionBarSlot2, actor::ActionBarSlot3, actor::ActionBarSlot4,
                   actor::ActionBarSlot5, actor::ActionBarSlot6, actor::EjectButton, actor::ActionBarSlot8,
                   actor::ShipPropertiesButton})
    for (const auto& a : actorsOf(type)) slots.push_back({a->getX(), a->getY(), a->getWidth(), a->getHeight()});
  ASSERT_FALSE(slots.empty());
  slots.push_back({498, 17, 32, 32});  // the first slot of the store's dock column, where a station has no bar
  for (const Slot& s : slots) {
    size_t covered = 0;
    // Ink exactly on a slot's edge does not count as covering it, so badge and slot may touch.
    for (const auto& [x, y] : ink) covered += x > s.x && x < s.x + s.w && y > s.y && y < s.y + s.h;
    EXPECT_EQ(covered, 0u) << "the badge covers the slot at (" << s.x << ", " << s.y << ")";
  }
}
