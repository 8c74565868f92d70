// The store's description lines as a player reads them: hovering any offer of either page draws its description
// whole, on one line at its fixed place, and inside the store panel.
#include <algorithm>
#include <string>
#include <vector>

#include "../support/DrawRecorder.h"
#include "../support/StoreBoot.h"
#include "scripts/store/Design_324_324_UpgradeShopButtons.h"

namespace s = scripts::store;

namespace {

struct StoreDescription : StoreBoot {
  std::shared_ptr<DrawRecorder> rec;

  void record() {
    rec = DrawRecorder::installOn(*engine);
  }
  // Hovers every live offer of the types: each draws one description line (MenuFont) at (x, y), ending inside the
  // panel; an upgrade offer's line is its whole "Upgrade Text". The lines seen go into `lines`.
  void hoverAll(std::initializer_list<int> types, bool upgrades, double x, double y, double panelRight,
                std::vector<std::string>& lines) {
    for (int type : types)
      for (const auto& offer : actorsOf(type)) {
        SCOPED_TRACE(type);
        input->moveTo(offer->getXCenter(), offer->getYCenter());
        steps(3);
        rec->calls.clear();
        steps(1);
        // The offers of the page hidden beneath the panel draw theirs on the hidden layer: no one sees them.
        const platform::Graphics* hidden = DrawRecorder::layerGraphics(*engine, "interface_0");
        std::vector<DrawRecorder::Call> described;
        for (const auto& t : rec->of("text"))
          if (t.font == s::MenuFont && t.target != hidden) described.push_back(t);
        ASSERT_EQ(described.size(), 1u) << "one description line";
        const auto& t = described[0];
        lines.push_back(t.text);
        EXPECT_DOUBLE_EQ(t.x, x) << t.text;
        EXPECT_DOUBLE_EQ(t.y, y) << t.text;
        EXPECT_LE(t.x + s::textWidth(s::MenuFont, t.text), panelRight - 6) << t.text;
        if (upgrades) {
          EXPECT_EQ(t.text, field(offer, scripts::Design_324_324_UpgradeShopButtons::NAME, "_UpgradeText").toString());
        }
      }
  }
};

}  // namespace

TEST_F(StoreDescription, EveryOffersDescriptionIsOneLineInThePanel) {
  landAt("UpgradeWeapom", {{"Scrap", 99999}, {"Ship Batteries", 3}, {"Ship_Engines", 3}, {"ship hull MAX", 3}});
  openStore();
  const auto panels = actorsOf(s::UpgradeWeaponStorePanel);
  ASSERT_EQ(panels.size(), 1u);
  const double right = panels[0]->getX() + panels[0]->getWidth();
  record();
  std::vector<std::string> upgrades, equipment;
  hoverAll({s::UpgradeLevelButton1, s::UpgradeLevelButton2, s::UpgradeLevelButton3, s::MainWeaponLevelButton,
            s::SideOfferButton1, s::SideOfferButton2, s::SideOfferButton3},
           true, 110, 249, right, upgrades);
  EXPECT_GT(upgrades.size(), 3u);
  // The longest of them, the batteries' next level with its jump range.
  EXPECT_NE(std::find(upgrades.begin(), upgrades.end(),
                      "Upgrade BATTERIES power to [4]. Affects number of ACTIONS per turn and JUMP RANGE [7pc]"),
            upgrades.end());
  click(first(s::StorePageTabRight));
  ms(300);
  hoverAll({s::WeaponOfferButton, s::AccessoryOfferButton}, false, 108, 250, right, equipment);
  EXPECT_FALSE(equipment.empty());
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
