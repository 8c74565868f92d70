// The store's description lines as a player reads them: hovering any offer of either page draws its description
// inside the store panel, broken into lines when it is longer than the panel is wide.
#include "../support/DrawRecorder.h"
#include "StoreBoot.h"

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
