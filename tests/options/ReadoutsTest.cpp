// The HUD's read-outs and labels: the hull indicator's frames, the hull warning's blink, the status tips, the
// combat HUD's reputation tips, the banner's and pop-up text's motion, the notices' lifetime, the ship cursor and
// the push-button feedback.
#include "../support/DrawRecorder.h"
#include "../support/OptionsBoot.h"

#include "orlinth/graphics/BitmapWrapper.h"
#include "scripts/options/ActorEvents_1042.h"
#include "scripts/options/Design_348_348_CursorSpaceMagick.h"

using orlinth::Script;
using scripts::ActorEvents_1042;

namespace {
rt::Value num(double v) { return rt::Value(v); }

// The opacity an actor's picture reaches the screen with: its own times every parent's up to the stage; 0 when
// it or a parent is hidden, or it is not on the stage.
double shownOpacity(const orlinth::Actor& a) {
  if (!a.view || !a.view->stage() || !a.drawsImage()) return 0;
  double opacity = 1;
  for (const platform::DisplayObject* d = a.view.get(); d; d = d->parent()) {
    if (!d->visible()) return 0;
    opacity *= d->alpha();
  }
  return opacity;
}
}  // namespace

TEST(HullIndicator, FramesFollowTheHullLeftOnAScaleOfFour) {
  struct Case {
    rt::Value hull, max;
    std::string frame;
  };
  const Case cases[] = {
      {num(3), num(3), "4"}, {num(2), num(3), "3"}, {num(0), num(3), "1"}, {num(0), num(4), "0"},
      {num(1), num(1), "4"}, {num(0), num(1), "3"}, {num(1), num(2), "3"}, {num(6), num(6), "4"},
      {num(5), num(6), ""},  // no row for a maximum above 4: the frame stays
      {num(2), rt::Value("3"), ""},  // a maximum held as text is no number
      {rt::Value(), num(3), "1"},  // an unset hull counts as 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(ActorEvents_1042::frameFor(c.hull, c.max), c.frame) << c.hull.toString() << "/" << c.max.toString();
}

TEST(ShipCursor, ThePictureIsNamedOnlyFromTheKnownShipTypes) {
  using scripts::Design_348_348_CursorSpaceMagick;
  EXPECT_EQ(Design_348_348_CursorSpaceMagick::fileFor("balista"), "Cursor_balista.png");
  EXPECT_EQ(Design_348_348_CursorSpaceMagick::fileFor("sword"), "Cursor_sword.png");
  for (const char* bad : {"null", "", "../../etc/passwd", "balista/../x", "Balista"})
    EXPECT_EQ(Design_348_348_CursorSpaceMagick::fileFor(bad), "") << bad;
}

struct StationReadouts : OptionsBoot {
  void station(const Attrs& more = {}) {
    Attrs all = {{"Event Name", rt::Value("null")}, {"Did Event", rt::Value(true)}, {"Amount of JUMPS", rt::Value(3)},
                 {"BossAmbient", rt::Value("null")}, {"Game MODE", rt::Value("original")}};
    all.insert(all.end(), more.begin(), more.end());
    auto jumps = rt::newList();
    for (int i = 0; i < 8; ++i) jumps->items.push_back(rt::Value("normal"));
    set("Jump Point List 0", rt::Value(jumps));
    enterRun(1, all);
  }
};

TEST_F(StationReadouts, TheHullWarningBlinksOnItsLastPointAndTheIndicatorFollowsTheHull) {
  station({{"ship hull", num(1)}, {"ship hull MAX", num(3)}});
  auto warning = one(821);
  auto indicator = one(1042);
  steps(1);
  EXPECT_EQ(indicator->getAnimation(), "2");
  // A faint picture the player sees: on a layer the station shows, beneath that layer's other actors.
  EXPECT_NEAR(shownOpacity(*indicator), 0.35, 1e-9) << "on the layer " << indicator->getLayerName();
  const auto* layer = indicator->view->parent();
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->getChildIndex(indicator->view.get()), 0);
  // On 400 ms, off 200 ms in each 600 ms from its creation: sample the middle of each phase.
  std::string seen;
  for (int i = 0; i < 12; ++i) {
    steps(10);
    seen += warning->drawsImage() ? '#' : '.';
  }
  EXPECT_NE(seen.find("##"), std::string::npos) << seen;
  EXPECT_NE(seen.find('.'), std::string::npos) << seen;
  set("ship hull", num(2));
  steps(40);
  EXPECT_FALSE(warning->drawsImage()) << "2 of 3 is no warning";
  EXPECT_EQ(indicator->getAnimation(), "3");
}

TEST_F(StationReadouts, TipsShowUnderTheMouseAndThePanelKeepsSomeAway) {
  station({{"Game MODE", rt::Value("bets")}, {"Bet Current Name", rt::Value("Rook")},
           {"Bet Current Top Rep", num(3333)}});
  auto rec = std::make_shared<DrawRecorder>();
  engine->g = rec;
  auto reputation = one(819);
  input->moveTo(reputation->getX() + 3, reputation->getY() + 3);
  steps(2);
  rec->calls.clear();
  platform::Lib::advance(16);
  EXPECT_TRUE(rec->text("<[REPUTATION AMONG THE BASTARDS]"));
  EXPECT_TRUE(rec->text(" [AND AMONG THE DRAGONS]"));
  EXPECT_TRUE(rec->text("[BEAT ROOK: 3.333]"));
  EXPECT_TRUE(reputation->drawsImage());
  set("MenuType", rt::Value("options"));
  rec->calls.clear();
  platform::Lib::advance(16);
  EXPECT_FALSE(rec->text("<[REPUTATION AMONG THE BASTARDS]")) << "no reputation tip while a panel is open";
  EXPECT_FALSE(reputation->drawsImage());
  auto scrap = one(815);
  input->moveTo(scrap->getX() + 3, scrap->getY() + 3);
  steps(2);
  rec->calls.clear();
  platform::Lib::advance(16);
  const auto* line = rec->text("[SCRAP IN SHIP]>");
  ASSERT_TRUE(line) << "the scrap tip shows with a panel open";
  EXPECT_NEAR(line->x, scrap->getX() - 1.3 * scrap->getWidth() + 3, 1e-9);
}

TEST_F(StationReadouts, TheBannerOpensShowsItsTextAndRemovesItself) {
  station();
  auto banner = Script::createRecycledActorOnLayer(Script::getActorType(706), 100, 36, 1, "interface_front2");
  ASSERT_TRUE(banner);
  banner->setActorValue("text", "///LAST TURN\\\\\\");
  steps(1);
  EXPECT_LT(banner->realScaleX, 0.5) << "a thin sliver at first, opening";
  steps(37);
  EXPECT_EQ(banner->getValue("Label", "_Text").toString(), "") << "no text before 390 ms";
  steps(3);
  EXPECT_EQ(banner->getValue("Label", "_Text").toString(), "///LAST TURN\\\\\\");
  EXPECT_NEAR(banner->realScaleX, 1.5, 0.01);
  EXPECT_EQ(actorsOf(918).size(), 1u) << "its frame";
  steps(362);  // 4010 ms
  EXPECT_EQ(banner->getValue("Label", "_Text").toString(), "");
  EXPECT_TRUE(banner->isAlive());
  steps(45);
  EXPECT_FALSE(banner->isAlive()) << "recycled at 4410 ms";
}

TEST_F(StationReadouts, ThePopupTextOpensAndStays) {
  station();
  auto text = Script::createRecycledActorOnLayer(Script::getActorType(1084), 100, 100, 1, "interface_front2");
  ASSERT_TRUE(text);
  text->setActorValue("text", "HELLO");
  steps(45);
  EXPECT_EQ(text->getValue("Label", "_Text").toString(), "HELLO");
  steps(600);
  EXPECT_TRUE(text->isAlive());
  EXPECT_NEAR(text->realScaleX, 1.5, 0.01);
}

TEST_F(StationReadouts, TheShipCursorFollowsTheMouse) {
  station({{"ship_type", rt::Value("dagger")}});
  steps(15);
  input->moveTo(120, 80);
  steps(2);
  ASSERT_TRUE(Script::sceneHasBehavior("Cursor Space Magick"));
  EXPECT_TRUE(Script::getExternalImage("Cursor_dagger.png")) << "the picture loads";
  auto& cursor = sceneScript<scripts::Design_348_348_CursorSpaceMagick>("Cursor Space Magick");
  EXPECT_TRUE(cursor._Started);
  auto placed = rt::Conv<std::shared_ptr<orlinth::BitmapWrapper>>::from(cursor._CursorInstance);
  ASSERT_TRUE(placed) << "the dagger's cursor picture is on the HUD";
  EXPECT_NEAR(placed->x(), 120 * orlinth::Engine::SCALE, 1.0);
  EXPECT_NEAR(placed->y(), 80 * orlinth::Engine::SCALE, 1.0);
}

TEST_F(StationReadouts, NoticesLiveTheirTimeAndThreeSecondsMoreInTheStation) {
  station();
  struct Case {
    rt::Value timeAlive;  // set by the creator in the step of creation; null: the default
    int aliveSteps;
  };
  for (const Case& c : {Case{rt::Value(), 500}, Case{rt::Value(0.0), 0}, Case{rt::Value(1.5), 150}}) {
    auto notice = Script::createRecycledActorOnLayer(Script::getActorType(71), 100, 100, 1, "interface_front2");
    ASSERT_TRUE(notice);
    if (!c.timeAlive.isNull()) notice->setValue("Notification Text", "_Timealive", c.timeAlive);
    int lived = 0;
    while (notice->isAlive() && lived < 1000) steps(1), ++lived;
    EXPECT_NEAR(lived, c.aliveSteps + 1, 1) << c.timeAlive.toString();
  }
}
