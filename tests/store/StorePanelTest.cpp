// The store panel opened and closed through the station's store button: what each kind of store builds, the page
// tabs, the one-panel rule, the closing's clean-up and the recovery of a button whose panel is gone.
#include "../support/StoreBoot.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "platform/display/BitmapData.h"
#include "scripts/store/Design_335_335_UpgradeShopInterface.h"

namespace s = scripts::store;

namespace {

using StorePanel = StoreBoot;

TEST_F(StorePanel, EachKindOfStoreOpensItsPanelOnItsPage) {
  struct Case {
    const char* shop;
    int panel;
    double page;
    bool tabs;
  };
  for (const Case& c : {Case{"UpgradeWeapom", s::UpgradeWeaponStorePanel, 1, true},
                        Case{"Upgrade", s::UpgradeStorePanel, 1, false}, Case{"Weapom", s::WeaponStorePanel, 2, false}}) {
    SCOPED_TRACE(c.shop);
    landAt(c.shop);
    openStore();
    EXPECT_EQ(text("MenuType"), "shop");
    ASSERT_EQ(actorsOf(c.panel).size(), 1u);
    EXPECT_EQ(num("UpgradeWeapomShop"), c.page);
    EXPECT_EQ(actorsOf(s::StorePageTabLeft).size(), c.tabs ? 1u : 0u);
    EXPECT_EQ(actorsOf(s::UpgradeLevelButton1).size(), 4u);
    EXPECT_EQ(actorsOf(s::MainWeaponLevelButton).size(), 3u);
    EXPECT_EQ(actorsOf(s::WeaponOfferButton).size(), 5u);
    EXPECT_EQ(actorsOf(s::AccessoryOfferButton).size(), 5u);
    EXPECT_EQ(actorsOf(s::BankDepositButton).size(), 1u);
    EXPECT_EQ(actorsOf(s::RecycleButton).size(), 1u);
    // The pieces of the page shown stand in front of the panel, the others beneath it.
    const char* upgrades = c.page == 1 ? "interface_2" : "interface_0";
    const char* weapons = c.page == 2 ? "interface_2" : "interface_0";
    EXPECT_EQ(first(s::UpgradeLevelButton1)->getLayerName(), upgrades);
    EXPECT_EQ(first(s::WeaponOfferButton)->getLayerName(), weapons);
    closeStore();
    EXPECT_EQ(text("MenuType"), "null");
    EXPECT_TRUE(actorsOf(c.panel).empty());
    EXPECT_TRUE(actorsOf(s::WeaponOfferButton).empty());
    EXPECT_TRUE(actorsOf(s::BankDepositButton).empty());
    EXPECT_TRUE(actorsOf(s::UpgradeLevelButton1).empty());
    TearDown();
    SetUp();
  }
}

TEST_F(StorePanel, TheTabsTurnThePageUnlessAnOrderIsPending) {
  landAt("UpgradeWeapom");
  openStore();
  click(first(s::StorePageTabRight));
  EXPECT_EQ(num("UpgradeWeapomShop"), 2);
  steps(2);
  EXPECT_EQ(first(s::WeaponOfferButton)->getLayerName(), "interface_2");
  EXPECT_EQ(first(s::UpgradeLevelButton1)->getLayerName(), "interface_0");
  set({{"TempBuyType", "sell"}, {"TempBuy", "sell"}});
  quiet();
  click(first(s::StorePageTabLeft));
  EXPECT_EQ(num("UpgradeWeapomShop"), 2);
  EXPECT_EQ(clip(6), s::DeniedSound);
}

TEST_F(StorePanel, TheStoreButtonRefusesWhileAnotherPanelOwnsTheScreen) {
  landAt("UpgradeWeapom");
  set({{"MenuType", "event"}});
  quiet();
  input->tapControl("COM");
  ms(500);
  EXPECT_TRUE(actorsOf(s::UpgradeWeaponStorePanel).empty());
  EXPECT_EQ(clip(7), s::MenuOpenSound);
  EXPECT_EQ(clip(6), s::DeniedSound);
}

TEST_F(StorePanel, AStationWithoutAShopOpensNothing) {
  landAt("null");
  input->tapControl("COM");
  ms(600);
  EXPECT_EQ(text("MenuType"), "null");
  EXPECT_TRUE(actorsOf(s::UpgradeStorePanel).empty());
}

TEST_F(StorePanel, ClosingWithAPendingOrderEndsTheOrder) {
  landAt("Weapom");
  openStore();
  click(first(s::WeaponOfferButton));
  ASSERT_EQ(text("TempBuyType"), "weapom");
  // The store button refuses while the order waits; the order ends when the panel goes by other means.
  for (const auto& p : actorsOf(s::WeaponStorePanel)) p->say(s::ShopInterface, rt::Name("_customEvent_MenuOUT"), {});
  ms(600);
  EXPECT_EQ(text("TempBuyType"), "null");
  EXPECT_EQ(text("TempBuy"), "null");
  EXPECT_EQ(num("TempBuyCost"), 0);
}

TEST_F(StorePanel, AButtonWhosePanelIsGoneGivesTheScreenBack) {
  landAt("UpgradeWeapom");
  openStore();
  for (const auto& p : actorsOf(s::UpgradeWeaponStorePanel)) orlinth::Script::recycleActor(p);
  steps(2);
  input->tapControl("COM");
  ms(100);
  EXPECT_EQ(text("MenuType"), "null");
  openStore();
  EXPECT_EQ(actorsOf(s::UpgradeWeaponStorePanel).size(), 1u);
  EXPECT_EQ(text("MenuType"), "shop");
}

TEST_F(StorePanel, ClosingTestsTheAchievementsAndAsksForTheSave) {
  landAt("UpgradeWeapom", {{"Weapoms Button 1", "Bullet EMP"}, {"Weapoms Button 2", "Bullet HULL"},
                           {"Accessories Button 1", "Dash"}, {"Accessories Button 2", "Shield"},
                           {"Accessories Button 3", "Teleport"}, {"ship hull MAX", 4}, {"Ship Batteries", 4},
                           {"Ship_Engines", 3}, {"ship_basic_attack", 2}, {"ach_equip_all", false},
                           {"ach_complete_upgrades", false}});
  openStore();
  EXPECT_TRUE(orlinth::Script::asBoolean(attr("ach_shopping_time_bool")));
  closeStore();
  ms(800);
  EXPECT_FALSE(orlinth::Script::asBoolean(attr("ach_shopping_time_bool")));
  EXPECT_EQ(num("Total Shops visited") >= 1, true);
}

}  // namespace

namespace {

TEST_F(StorePanel, ASellerEventShowsItsOffersWithTheDockAndTakesThemAwayWithItsOrder) {
  struct Case {
    const char* event;
    size_t offers;
  };
  for (const Case& c : {Case{"unofficial_sell", 5}, Case{"ejected_ship", 3}}) {
    SCOPED_TRACE(c.event);
    landAt("Upgrade", {{"Event Name", c.event}, {"Event Type", "shop"}, {"Scrap", 500}});
    orlinth::Script::sayToScene("JumpGate and Store", "_customEvent_CreateEventBox");
    ms(1000);
    std::vector<orlinth::ActorPtr> offers = actorsOf(s::WeaponOfferButton);
    for (const auto& a : actorsOf(s::AccessoryOfferButton)) offers.push_back(a);
    ASSERT_EQ(offers.size(), c.offers);
    for (const auto& a : offers) EXPECT_EQ(a->getY(false), 128);
    EXPECT_EQ(actorsOf(s::WeaponSlotBackdrop).size(), 1u);
    EXPECT_TRUE(actorsOf(s::UpgradeSellBackdrop).empty());
    click(offers.front());
    EXPECT_NE(text("TempBuyType"), "null");
    orlinth::Script::sayToScene("JumpGate and Store", "_customEvent_CloseEvent");
    ms(600);
    EXPECT_TRUE(actorsOf(s::WeaponOfferButton).empty());
    EXPECT_TRUE(actorsOf(s::AccessoryOfferButton).empty());
    EXPECT_EQ(text("TempBuyType"), "null");
    TearDown();
    SetUp();
  }
}

}  // namespace

// The dock column: the two slot backdrops stand at x 496 behind the column's top three and next two slots; the nine
// slots at x 498 are made only in a scene without a bar of its own, since the station's bar already is the column.
TEST_F(StorePanel, TheDockColumnAndItsSlotBackdropsStandAtTheDocksEdge) {
  landAt("Weapom");
  openStore();
  ASSERT_NE(at(s::AccessorySlotBackdrop, 496, 15), nullptr);
  ASSERT_NE(at(s::WeaponSlotBackdrop, 496, 117), nullptr);
  EXPECT_EQ(first(s::AccessorySlotBackdrop)->getLayerName(), "interface_0");
  for (int type : {scripts::res::actor::ActionBarSlot1, scripts::res::actor::ActionBarSlot4,
                   scripts::res::actor::ActionBarSlot6, scripts::res::actor::ActionBarSlot8})
    EXPECT_TRUE(actorsOf(type).empty()) << "the station's bar shows the column; type " << type << " doubles it";
  EXPECT_EQ(actorsOf(s::DockColumn[8]).size(), 1u) << "one ship-properties button: the bar's own";
  closeStore();
  EXPECT_TRUE(actorsOf(s::AccessorySlotBackdrop).empty());

  // Without the bar the panel makes the column itself, top to bottom, and takes it away on closing.
  for (int type : {532, 534, 536, 1098, 538, 75})
    for (const auto& a : actorsOf(type)) orlinth::Script::recycleActor(a);
  steps(2);
  openStore();
  for (size_t i = 0; i < s::DockColumn.size(); ++i) {
    const orlinth::ActorPtr slot = at(s::DockColumn[i], 498, 17 + 34.0 * i);
    ASSERT_NE(slot, nullptr) << "slot " << i << " (type " << s::DockColumn[i] << ")";
    EXPECT_EQ(slot->getLayerName(), "interface_2");
  }
  closeStore();
  for (int type : {scripts::res::actor::ActionBarSlot1, scripts::res::actor::ActionBarSlot8})
    EXPECT_TRUE(actorsOf(type).empty()) << type;
}

TEST_F(StorePanel, TheBanksWellNamesStandClearOfThePanel) {
  // The bank's picture slides in under the left edge of the store panel: the names of its two wells ("SHIP",
  // "BANK", the only opaque pixels inside its edge) must end left of the panel, or the panel cuts them.
  using Interface = scripts::Design_335_335_UpgradeShopInterface;
  landAt("UpgradeWeapom");
  openStore();
  ms(500);
  const auto panel = first(s::UpgradeWeaponStorePanel);
  ASSERT_TRUE(panel);
  auto b = panel->behaviors ? panel->behaviors->find(Interface::NAME) : nullptr;
  ASSERT_TRUE(b && b->script);
  auto& shop = *std::static_pointer_cast<Interface>(b->script);
  auto image = rt::Conv<std::shared_ptr<platform::BitmapData>>::from(shop._BankShopImage);
  auto placed = rt::Conv<std::shared_ptr<orlinth::BitmapWrapper>>::from(shop._BankShopInstance);
  ASSERT_TRUE(image && placed);
  const double S = orlinth::Engine::SCALE;
  int rightmost = -1;
  for (int y = static_cast<int>(4 * S); y < image->height() - 4 * S; ++y)
    for (int x = static_cast<int>(14 * S); x < image->width() - 4 * S; ++x)
      if ((image->getPixel32(x, y) >> 24) == 0xFF) rightmost = std::max(rightmost, x);
  ASSERT_GE(rightmost, 0) << "the wells are named";
  const double namesEnd = (placed->get_imgX() + rightmost + 1) / S;
  EXPECT_LT(namesEnd, panel->getX()) << "the names end at x " << namesEnd << ", the panel starts at " << panel->getX();
}
