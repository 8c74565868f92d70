// The station's manual: the open-manual tab in the corner asks the station for the manual, whose page rises with a
// flip on channel 6 and its buttons; the tab again sends the buttons and the page away and gives the screen back.
#include "../support/InputDriver.h"
#include "../support/StationLandingBoot.h"
#include "scripts/ResourceIds.h"

namespace actor = scripts::res::actor;

namespace {

struct StationManual : StationBoot {
  void SetUp() override {
    StationBoot::SetUp();
    input = std::make_unique<InputDriver>();
  }
  void TearDown() override {
    input.reset();
    StationBoot::TearDown();
  }
  void clickTab() {
    auto tab = actorsOf(actor::OpenManualButton);
    ASSERT_EQ(tab.size(), 1u);
    const double x = tab[0]->getXCenter(), y = tab[0]->getY(false) + 8;
    input->moveTo(x, y);
    steps(2);
    input->mouseDown(x, y);
    steps(2);
    input->mouseUp(x, y);
    steps(2);
  }
  std::unique_ptr<InputDriver> input;
};

}  // namespace

TEST_F(StationManual, TheTabOpensTheManualPageAndClosesItAgain) {
  land();
  ms(5000);  // past the tab's peek
  auto tab = actorsOf(actor::OpenManualButton);
  ASSERT_EQ(tab.size(), 1u) << "the station has its open-manual tab";
  EXPECT_NEAR(tab[0]->getX(false), 64, 0.5);
  EXPECT_NEAR(tab[0]->getY(false), 314, 0.5);
  ASSERT_EQ(text("MenuType"), "null");

  quiet();
  clickTab();
  EXPECT_EQ(text("MenuType"), "manual");
  auto pages = actorsOf(actor::ManualPage);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]->getLayerName(), "ship_stats");
  const int flip = clip(6);
  EXPECT_TRUE(flip == scripts::res::sound::PageFlipSound3 || flip == scripts::res::sound::PageFlipSound4)
      << "the opening flip plays on channel 6, not " << flip;
  ms(1600);
  EXPECT_NEAR(pages[0]->getY(false), 40, 1) << "the page has risen into place";
  EXPECT_EQ(actorsOf(actor::ManualCloseButton).size(), 1u);
  EXPECT_EQ(actorsOf(actor::ManualNextButton).size(), 1u);

  // The tab again: the buttons go at once, the page slides below the stage and is gone within a second.
  input->moveTo(300, 200);
  steps(5);
  clickTab();
  ms(300);
  EXPECT_TRUE(actorsOf(actor::ManualCloseButton).empty());
  EXPECT_EQ(text("MenuType"), "manual") << "the station keeps the screen until the page is gone";
  ms(900);
  EXPECT_TRUE(actorsOf(actor::ManualPage).empty());
  ms(200);
  EXPECT_EQ(text("MenuType"), "null");

  // While another panel owns the screen the tab asks in vain, and the station refuses aloud.
  set({{"MenuType", "shop"}});
  quiet();
  station()._customEvent_CreateManual();
  EXPECT_TRUE(actorsOf(actor::ManualPage).empty());
  EXPECT_EQ(clip(6), scripts::res::sound::DeniedSound);
}

TEST_F(StationManual, TheTabShowsItsCaptionAboveTheBottomEdge) {
  // The tab rests with only its top strip on the stage and peeks up from there: its caption (the only bright
  // pixels on the dark card) must stand in that strip, and at its peek the whole tab shows, standing on the edge.
  land();
  ms(5000);
  auto tab = actorsOf(actor::OpenManualButton);
  ASSERT_EQ(tab.size(), 1u);
  auto picture = orlinth::Script::getImageForActor(tab[0]);
  ASSERT_TRUE(picture);
  const double S = orlinth::Engine::SCALE;
  const int strip = static_cast<int>((336 - tab[0]->getY()) * S);
  int inStrip = 0, below = 0;
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x) {
      const uint32_t p = picture->getPixel32(x, y);
      const int light = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
      if ((p >> 24) < 128 || light < 500) continue;
      (y < strip ? inStrip : below)++;
    }
  EXPECT_GT(inStrip, 20) << "the caption shows above the edge";
  EXPECT_EQ(below, 0) << "letters below the stage's bottom edge";
  EXPECT_GE(288 + picture->height() / S, 336) << "at its peek (y 288) the tab floats above the edge";
}
