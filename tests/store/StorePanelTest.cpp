// The store panel opened and closed through the station's store button: what each kind of store builds, the page
// tabs, the one-panel rule, the closing's clean-up and the recovery of a button whose panel is gone.
#include "../support/StoreBoot.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "platform/display/BitmapData.h"
#include "platform/store/SharedObject.h"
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
  struct Case {
    const char* what;
    Attrs attrs;
    bool equipAll, completeUpgrades;
  };
  const Attrs full = {{"Weapoms Button 1", "Bullet EMP"}, {"Weapoms Button 2", "Bullet HULL"},
                      {"Accessories Button 1", "Dash"},    {"Accessories Button 2", "Shield"},
                      {"Accessories Button 3", "Teleport"}, {"ship hull MAX", 4}, {"ship hull", 4},
                      {"Ship Batteries", 4},               {"Ship_Engines", 3},  {"ship_basic_attack", 2}};
  const Case cases[] = {
      {"all slots filled, every upgrade made", {}, true, true},
      {"a slot empty, the engine one short", {{"Accessories Button 2", "null"}, {"Ship_Engines", 2}}, false, false},
      {"bets", {{"Game MODE", "bets"}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Attrs attrs = full;
    attrs.insert(attrs.end(), c.attrs.begin(), c.attrs.end());
    attrs.insert(attrs.end(), {{"ach_equip_all", false}, {"ach_complete_upgrades", false}});
    landAt("UpgradeWeapom", attrs);
    openStore();
    EXPECT_TRUE(orlinth::Script::asBoolean(attr("ach_shopping_time_bool")));
    // The landing's own save is long done: what the slot holds from now on comes from the closing.
    const auto saved = [] { return platform::SharedObject::getLocal("mySave")->data->get(rt::Value("Reputation")); };
    set({{"Reputation", 4321}});
    ASSERT_NE(saved(), rt::Value(4321));
    closeStore();
    EXPECT_FALSE(orlinth::Script::asBoolean(attr("ach_shopping_time_bool")));
    EXPECT_EQ(attr("ach_equip_all").toBool(), c.equipAll);
    EXPECT_EQ(attr("ach_complete_upgrades").toBool(), c.completeUpgrades);
    ms(200);  // the save comes 700 ms after the closing
    EXPECT_EQ(saved().toInt(), 4321);
    TearDown();
    SetUp();
  }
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

// The dock column at the station: one button per slot, top to bottom the column's nine types at x 498 on
// "interface_2", the three accessory slots on the accessory backdrop, the two weapon slots on the weapon backdrop,
// the main weapon where its upgrade flashes; the store closed or open, and no second button of the bar anywhere.
TEST_F(StorePanel, TheDockColumnStandsAtItsPlacesWithItsBackdropsBehindItsSlots) {
  using Role = std::pair<const char*, int>;  // behaviour and slot number (0: none)
  const Role roles[9] = {{"Button Accessories ACTIVATE", 1},      {"Button Accessories ACTIVATE", 2},
                         {"Button Accessories ACTIVATE", 3},      {"Button Secondary Weapom ACTIVATE", 1},
                         {"Button Secondary Weapom ACTIVATE", 2}, {"Button Main Weapom ACTIVATE", 0},
                         {"Button Eject ACTIVATE", 0},            {"Button Wait", 0},
                         {"Button Ship Properties", 0}};
  const auto barButtons = [this, &roles] {
    std::vector<orlinth::ActorPtr> all;
    for (const auto& a : engine->tables.allActors->values())
      if (a && !a->isDead() && !a->recycled && a->behaviors)
        for (const Role& r : roles)
          if (a->behaviors->find(r.first)) {
            all.push_back(a);
            break;
          }
    return all;
  };
  const auto expectColumn = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(barButtons().size(), 9u) << "one button per slot, none elsewhere";
    for (size_t i = 0; i < s::DockColumn.size(); ++i) {
      const double y = 17 + 34.0 * i;
      SCOPED_TRACE("slot " + std::to_string(i) + ", type " + std::to_string(s::DockColumn[i]));
      ASSERT_EQ(actorsOf(s::DockColumn[i]).size(), 1u);
      const orlinth::ActorPtr slot = at(s::DockColumn[i], 498, y);
      ASSERT_NE(slot, nullptr) << "not at (498, " << y << ")";
      EXPECT_EQ(slot->getLayerName(), "interface_2");
      ASSERT_TRUE(slot->behaviors && slot->behaviors->find(roles[i].first)) << roles[i].first;
      if (roles[i].second) {
        const char* number = i < 3 ? "_AccessorieTypenumber" : "_WeapomTypeNumber";
        EXPECT_EQ(slot->behaviors->find(roles[i].first)->script->getField(number).toInt(), roles[i].second);
      }
    }
  };
  EXPECT_EQ(std::vector<int>(s::DockColumn.begin(), s::DockColumn.end()),
            (std::vector<int>{189, 532, 534, 77, 536, 79, 538, 81, 75}));
  landAt("UpgradeWeapom", {{"Scrap", 5000}, {"PriceMult", 1}, {"ship_basic_attack", 0}});
  ms(500);
  expectColumn("store closed");
  openStore();
  expectColumn("store open");
  // Each backdrop lies behind exactly its own slots.
  const orlinth::ActorPtr accessories = at(s::AccessorySlotBackdrop, 496, 15);
  const orlinth::ActorPtr weapons = at(s::WeaponSlotBackdrop, 496, 117);
  ASSERT_TRUE(accessories && weapons);
  EXPECT_EQ(accessories->getLayerName(), "interface_0");
  EXPECT_EQ(weapons->getLayerName(), "interface_0");
  const auto behind = [](const orlinth::ActorPtr& backdrop, const orlinth::ActorPtr& slot) {
    const double cx = slot->getXCenter(), cy = slot->getYCenter();
    return cx > backdrop->getX(false) && cx < backdrop->getX(false) + backdrop->getWidth() &&
           cy > backdrop->getY(false) && cy < backdrop->getY(false) + backdrop->getHeight();
  };
  for (size_t i = 0; i < s::DockColumn.size(); ++i) {
    const orlinth::ActorPtr slot = first(s::DockColumn[i]);
    EXPECT_EQ(behind(accessories, slot), i < 3) << "slot " << i;
    EXPECT_EQ(behind(weapons, slot), i == 3 || i == 4) << "slot " << i;
  }
  // A main-weapon upgrade flashes on the main weapon's slot.
  const orlinth::ActorPtr level1 = at(s::MainWeaponLevelButton, 305, 136);
  ASSERT_NE(level1, nullptr);
  click(level1);
  ASSERT_EQ(num("ship_basic_attack"), 1) << "the upgrade is bought";
  const orlinth::ActorPtr main = first(s::DockColumn[5]);
  EXPECT_NE(at(s::ClickFlash, main->getX(false), main->getY(false)), nullptr) << "the flash stands on the main weapon";
  closeStore();
  EXPECT_TRUE(actorsOf(s::AccessorySlotBackdrop).empty());
  expectColumn("store closed again");

  // Without the bar the panel makes the column itself and takes it away on closing.
  for (const auto& a : barButtons()) orlinth::Script::recycleActor(a);
  steps(2);
  openStore();
  expectColumn("made by the panel");
  closeStore();
  EXPECT_TRUE(barButtons().empty());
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
