// The store's description lines as a player reads them: hovering any offer of either page draws its description
// inside the store panel, broken into lines when it is longer than the panel is wide.
#include "../support/DrawRecorder.h"
#include "../support/StoreBoot.h"

namespace s = scripts::store;

namespace {

struct StoreDescription : StoreBoot {
  std::shared_ptr<DrawRecorder> rec;

  void record() {
    rec = DrawRecorder::installOn(*engine);
  }
  // Hovers every live offer of the types; the description texts (MenuFont) must end inside the panel.
  int hoverAll(std::initializer_list<int> types, double panelRight) {
    int described = 0;
    for (int type : types)
      for (const auto& offer : actorsOf(type)) {
        SCOPED_TRACE(type);
        input->moveTo(offer->getXCenter(), offer->getYCenter());
        steps(3);
        rec->calls.clear();
        steps(1);
        for (const auto& t : rec->of("text")) {
          if (t.font != s::MenuFont) continue;
          ++described;
          EXPECT_LE(t.x + s::textWidth(s::MenuFont, t.text), panelRight - 6) << t.text;
        }
      }
    return described;
  }
};

}  // namespace

TEST_F(StoreDescription, EveryOffersDescriptionStaysInThePanel) {
  landAt("UpgradeWeapom", {{"Scrap", 99999}, {"Ship Batteries", 3}, {"Ship_Engines", 3}, {"ship hull MAX", 3}});
  openStore();
  const auto panels = actorsOf(s::UpgradeWeaponStorePanel);
  ASSERT_EQ(panels.size(), 1u);
  const double right = panels[0]->getX() + panels[0]->getWidth();
  record();
  EXPECT_GT(hoverAll({s::UpgradeLevelButton1, s::UpgradeLevelButton2, s::UpgradeLevelButton3, s::SideOfferButton1,
                      s::SideOfferButton2, s::SideOfferButton3},
                     right),
            3);
  click(first(s::StorePageTabRight));
  ms(300);
  EXPECT_GT(hoverAll({s::WeaponOfferButton, s::AccessoryOfferButton}, right), 0);
}

TEST_F(StoreDescription, TheChoosingAndRecyclingTipsReadLineByLine) {
  // The two-line tips that follow the pointer while an order waits for its slot, and while recycling: their lines
  // stand a fixed 8 pixels apart, which the tooltip font must fit.
  landAt("UpgradeWeapom", {{"WeapomsName0", 3}, {"Scrap Bank", 500}, {"Scrap", 20}});
  openStore();
  click(first(s::StorePageTabRight));
  ms(50);
  auto offers = actorsOf(s::WeaponOfferButton);
  ASSERT_FALSE(offers.empty());
  click(offers[0]);
  ASSERT_EQ(text("TempBuyType"), "weapom");
  record();
  const auto linesApart = [&](const char* first, const char* second) {
    SCOPED_TRACE(first);
    input->moveTo(300, 200);
    steps(2);
    rec->calls.clear();
    steps(1);
    const DrawRecorder::Call* a = rec->text(first);
    const DrawRecorder::Call* b = rec->text(second);
    ASSERT_TRUE(a && b) << "the tip shows at the pointer";
    const auto ba = DrawRecorder::stageBox(*a), bb = DrawRecorder::stageBox(*b);
    // A row of clear pixels between them: letters that touch read as one blur.
    EXPECT_GE(bb.y0 - ba.y1, 1.0) << "rows " << ba.y0 << " to " << ba.y1 << " and " << bb.y0 << " to " << bb.y1;
  };
  linesApart("[CHOOSE SLOT]>", "[RIGHT CLICK / ESC = CANCEL]");
  set({{"TempBuyType", "sell"}, {"TempBuy", "null"}});
  linesApart("[CLICK TO RECYCLE]>", "[RIGHT CLICK / ESC = CANCEL]");
}
