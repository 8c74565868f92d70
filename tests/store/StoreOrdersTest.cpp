// Purchases and sales in the open store, by clicks on the offers, the slots and the recycle button: who pays an
// upgrade, what every upgrade offer does to the ship, the equipment order from offer to slot and its cancels, the
// sales with their refunds, the "bets" carousels and the scrap bank's buttons.
#include <array>
#include <functional>

#include "StoreBoot.h"

namespace s = scripts::store;

namespace {

struct StoreOrders : StoreBoot {
  // The upgrade page's offers by their places (top-left corners).
  orlinth::ActorPtr hull(int level) { return at(s::UpgradeLevelButton1, 113, std::array<double, 4>{81, 118, 156, 194}[level - 1]); }
  orlinth::ActorPtr engine(int level) { return at(s::UpgradeLevelButton2, 183, std::array<double, 3>{81, 137, 194}[level - 1]); }
  orlinth::ActorPtr batteries(int level) { return at(s::UpgradeLevelButton3, 243, std::array<double, 4>{81, 118, 156, 194}[level - 1]); }
  orlinth::ActorPtr weapon(int level) { return at(s::MainWeaponLevelButton, 305, std::array<double, 3>{81, 136, 194}[level]); }
  orlinth::ActorPtr repairs() { return at(s::SideOfferButton1, 388, 81); }
  orlinth::ActorPtr missile() { return at(s::SideOfferButton2, 388, 136); }
  orlinth::ActorPtr mine() { return at(s::SideOfferButton3, 388, 194); }
  orlinth::ActorPtr weaponOffer(int k) { return at(s::WeaponOfferButton, std::array<double, 5>{128, 189, 256, 324, 384}[k], 93); }
  orlinth::ActorPtr accessoryOffer(int k) {
    return at(s::AccessoryOfferButton, std::array<double, 5>{128, 189, 256, 324, 384}[k], 177);
  }
  // The scene's slots in the dock column: accessory slots 1 to 3, then weapon slots 1 and 2.
  void clickWeaponSlot(int n) { clickAt(498 + 16, 119 + 34 * (n - 1) + 16); }
  void clickAccessorySlot(int n) { clickAt(498 + 16, 17 + 34 * (n - 1) + 16); }
  void toEquipmentPage() {
    click(first(s::StorePageTabRight));
    ms(50);
  }
};

TEST_F(StoreOrders, AnUpgradeIsPaidByTheBankWhenItHoldsThePriceElseByTheShip) {
  struct Case {
    double bank, ship, bankAfter, shipAfter, engines;
    int sound;
  };
  // The level-2 engine offer at rank 2 ("PriceMult" 1.3) costs floor(550 x 1.3) = 715.
  landAt("Upgrade");
  for (const Case& c : {Case{800, 1000, 85, 1000, 2, s::UnlockSound}, Case{715, 0, 0, 0, 2, s::UnlockSound},
                        Case{100, 800, 100, 85, 2, s::UnlockSound}, Case{100, 714, 100, 714, 1, s::DeniedSound},
                        Case{-500, 715, -500, 0, 2, s::UnlockSound}}) {
    SCOPED_TRACE(testing::Message() << "bank " << c.bank << ", ship " << c.ship);
    reopen({{"Rank", 2}, {"Scrap Bank", c.bank}, {"Scrap", c.ship}, {"Reputation", 10}, {"Ship_Engines", 1}});
    EXPECT_EQ(field(engine(2), "Upgrade Shop Buttons", "_ScrapCost").toFloat(), 715);
    quiet();
    click(engine(2));
    EXPECT_EQ(num("Scrap Bank"), c.bankAfter);
    EXPECT_EQ(num("Scrap"), c.shipAfter);
    EXPECT_EQ(num("Ship_Engines"), c.engines);
    EXPECT_EQ(clip(6), c.sound);
    EXPECT_EQ(num("Reputation"), c.sound == s::UnlockSound ? 725 : 10);
  }
}

TEST_F(StoreOrders, EveryUpgradeOfferChangesItsLineOfTheShip) {
  struct Case {
    const char* what;
    std::function<orlinth::ActorPtr(StoreOrders&)> offer;
    Attrs before;
    Attrs after;
    int sound;
  };
  const std::vector<Case> cases = {
      {"hull 3", [](StoreOrders& t) { return t.hull(3); }, {}, {{"ship hull MAX", 3}, {"ship hull", 3}}, s::UnlockSound},
      {"engine 2", [](StoreOrders& t) { return t.engine(2); }, {}, {{"Ship_Engines", 2}}, s::UnlockSound},
      {"batteries 3", [](StoreOrders& t) { return t.batteries(3); }, {{"Extra Batteries", 0}},
       {{"Ship Batteries", 3}, {"Ship Energy Cap", 3}, {"ship energy", 3}}, s::UnlockSound},
      {"weapon 1", [](StoreOrders& t) { return t.weapon(1); }, {}, {{"ship_basic_attack", 1}}, s::UnlockSound},
      // The piercing level of the balista sets the weapon and leaves the ship exactly 9 scrap, whoever paid.
      {"weapon 2", [](StoreOrders& t) { return t.weapon(2); }, {{"ship_basic_attack", 1}},
       {{"ship_basic_attack", 2}, {"Scrap", 9}, {"Scrap Bank", 5000 - 795}}, s::UnlockSound},
      {"weapon 2 paid by the ship", [](StoreOrders& t) { return t.weapon(2); },
       {{"ship_basic_attack", 1}, {"Scrap Bank", 0}}, {{"ship_basic_attack", 2}, {"Scrap", 9}, {"Scrap Bank", 0}},
       s::UnlockSound},
      {"weapon 2 of another ship", [](StoreOrders& t) { return t.weapon(2); },
       {{"ship_basic_attack", 1}, {"ship_type", "hammer"}}, {{"ship_basic_attack", 2}, {"Scrap", 1000}},
       s::UnlockSound},
      {"repairs", [](StoreOrders& t) { return t.repairs(); }, {{"ship hull", 1}, {"ship hull MAX", 3}},
       {{"ship hull", 2}, {"ship hull MAX", 3}, {"Scrap Bank", 5000 - 157}}, s::EquipSound},
      {"missile", [](StoreOrders& t) { return t.missile(); }, {{"Missiles in Cargo", 4}},
       {{"Missiles in Cargo", 5}, {"Scrap Bank", 5000 - 60}, {"BossMovePlus", 1}}, s::BuySound},
      {"mine", [](StoreOrders& t) { return t.mine(); }, {}, {{"Mines in Cargo", 1}, {"Scrap Bank", 5000 - 67}}, s::BuySound},
      {"a tenth missile", [](StoreOrders& t) { return t.missile(); }, {{"Missiles in Cargo", 9}},
       {{"Missiles in Cargo", 9}, {"Scrap Bank", 5000}}, s::DeniedSound},
      {"repairs of a whole hull", [](StoreOrders& t) { return t.repairs(); }, {{"ship hull", 3}, {"ship hull MAX", 3}},
       {{"ship hull", 3}, {"Scrap Bank", 5000}}, s::DeniedSound},
      {"an owned engine", [](StoreOrders& t) { return t.engine(1); }, {}, {{"Ship_Engines", 1}, {"Scrap Bank", 5000}},
       s::HoverSound},
      // A level below the one held is never sold: the hull keeps its higher maximum.
      {"a lower hull", [](StoreOrders& t) { return t.hull(2); }, {{"ship hull MAX", 4}, {"ship hull", 4}},
       {{"ship hull MAX", 4}, {"ship hull", 4}, {"Scrap Bank", 5000}}, s::HoverSound},
  };
  landAt("Upgrade");
  const Attrs ship = {{"Scrap Bank", 5000}, {"Scrap", 1000}, {"ship hull", 1}, {"ship hull MAX", 1},
                      {"Ship_Engines", 1}, {"Ship Batteries", 1}, {"Ship Energy Cap", 1}, {"ship energy", 1},
                      {"ship_basic_attack", 0}, {"Missiles in Cargo", 0}, {"Mines in Cargo", 0}, {"BossMovePlus", 0},
                      {"ach_without_upgrading_bool", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Attrs attrs = ship;
    for (const auto& a : c.before) attrs.push_back(a);
    reopen(attrs);
    quiet();
    click(c.offer(*this));
    ms(50);
    for (const auto& [name, value] : c.after) EXPECT_EQ(num(name), orlinth::Script::asNumber(value)) << name;
    EXPECT_EQ(clip(6), c.sound);
    if (c.sound == s::UnlockSound) {
      EXPECT_EQ(num("BossMovePlus"), 2);
      EXPECT_FALSE(orlinth::Script::asBoolean(attr("ach_without_upgrading_bool")));
    }
  }
}

TEST_F(StoreOrders, AWeaponGoesFromItsOfferIntoTheSlotThatIsPressed) {
  landAt("UpgradeWeapom", {{"WeapomsName0", 3}, {"Scrap Bank", 500}, {"Scrap", 20}});
  openStore();
  toEquipmentPage();
  const auto offer = weaponOffer(0);
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->getAnimation(), "Bullet EMP");
  click(offer);
  EXPECT_EQ(text("TempBuyType"), "weapom");
  EXPECT_EQ(text("TempBuy"), "Bullet EMP");
  EXPECT_EQ(num("TempBuyCost"), 60);  // 40 at rank 1's 1.5
  // A slot of the other kind refuses and the order waits.
  clickAccessorySlot(1);
  EXPECT_EQ(text("TempBuyType"), "weapom");
  clickWeaponSlot(2);
  EXPECT_EQ(text("Weapoms Button 2"), "Bullet EMP");
  EXPECT_EQ(num("Scrap Bank"), 440);
  EXPECT_EQ(num("Scrap"), 20);
  EXPECT_EQ(text("TempBuyType"), "null");
  EXPECT_EQ(num("TempBuyCost"), 60);
  ms(50);
  EXPECT_EQ(num("BossMovePlus"), 2);
}

TEST_F(StoreOrders, AnOrderEndsByEscapeByARightClickOrByAnotherOfferRestoringEverything) {
  landAt("Weapom", {{"Scrap Bank", 500}});
  openStore();
  struct Case {
    const char* how;
    std::function<void(StoreOrders&)> cancel;
  };
  for (const Case& c : {Case{"escape", [](StoreOrders& t) {
                               t.input->tapControl("ESC QUIT");
                               t.steps(3);
                             }},
                        Case{"a right click", [](StoreOrders& t) { t.rightClickAt(300, 300); }},
                        Case{"another offer", [](StoreOrders& t) { t.click(t.weaponOffer(3)); }}}) {
    SCOPED_TRACE(c.how);
    click(accessoryOffer(1));
    ASSERT_EQ(text("TempBuyType"), "access");
    quiet();
    c.cancel(*this);
    EXPECT_EQ(text("TempBuyType"), "null");
    EXPECT_EQ(text("TempBuy"), "null");
    EXPECT_EQ(num("TempBuyCost"), 0);
    EXPECT_EQ(clip(6), s::DeniedSound);
    EXPECT_EQ(num("Scrap Bank"), 500);
    const rt::Value phantom = field(accessoryOffer(1), "Accessories Shop Buttons", "_PhantomButtonInstance");
    EXPECT_TRUE(phantom.isNull()) << phantom.toString();
    EXPECT_EQ(text("MenuType"), "shop");
  }
}

TEST_F(StoreOrders, ACancelledSwapLeavesNoMarkBehind) {
  landAt("Weapom", {{"Scrap Bank", 500}, {"Event Name", "ejected_ship"}, {"EquipamentChange", "null"}});
  openStore();
  click(weaponOffer(2));
  ASSERT_EQ(text("TempBuyType"), "weapom");
  EXPECT_TRUE(field(weaponOffer(2), "Weapoms Shop Buttons", "_TROCAR").toBool());
  input->tapControl("ESC QUIT");
  steps(3);
  EXPECT_FALSE(field(weaponOffer(2), "Weapoms Shop Buttons", "_TROCAR").toBool());
  // A later release with an item in "EquipamentChange" leaves the offer as it was.
  const std::string item = weaponOffer(2)->getAnimation();
  set({{"EquipamentChange", "Shotgun EMP"}});
  clickAt(300, 300);
  ms(50);
  EXPECT_EQ(weaponOffer(2)->getAnimation(), item);
}

TEST_F(StoreOrders, ASaleRefundsTheLevelSoldIntoTheBank) {
  landAt("UpgradeWeapom", {{"Weapoms Button 1", "Bullet EMP"}, {"Accessories Button 2", "Scanner"},
                           {"ship_basic_attack", 2}, {"Scrap Bank", 0}, {"Scrap", 7}});
  openStore();
  // An equipment slot: half of 40 x 1.5, rounded half up.
  click(first(s::RecycleButton));
  EXPECT_EQ(text("TempBuyType"), "sell");
  clickWeaponSlot(1);
  EXPECT_EQ(text("Weapoms Button 1"), "null");
  EXPECT_EQ(num("Scrap Bank"), 30);
  EXPECT_EQ(num("Scrap"), 7);
  EXPECT_EQ(num("BossMovePlus"), 1);
  EXPECT_EQ(text("TempBuyType"), "null");
  // Selling an empty slot refuses and ends the sale.
  click(first(s::RecycleButton));
  quiet();
  clickWeaponSlot(2);
  EXPECT_EQ(clip(6), s::DeniedSound);
  EXPECT_EQ(text("TempBuyType"), "null");
  EXPECT_EQ(num("Scrap Bank"), 30);
  // The main weapon: a level held is sold for half of its offer's price (floor(530 x 1.5) = 795, level 1's 397),
  // and the line drops to the level below the offer's.
  click(first(s::RecycleButton));
  click(weapon(2));
  EXPECT_EQ(num("ship_basic_attack"), 1);
  EXPECT_EQ(num("Scrap Bank"), 30 + 398);
  EXPECT_EQ(text("TempBuyType"), "null");
  // A level not held is refused, and the sale waits.
  click(first(s::RecycleButton));
  quiet();
  click(weapon(2));
  EXPECT_EQ(clip(6), s::DeniedSound);
  EXPECT_EQ(num("ship_basic_attack"), 1);
  EXPECT_EQ(text("TempBuyType"), "sell");
  click(weapon(1));
  EXPECT_EQ(num("ship_basic_attack"), 0);
  EXPECT_EQ(num("Scrap Bank"), 428 + 199);
  // The level-1 offer of a weapon at level 2 leaves level 0.
  set({{"ship_basic_attack", 2}});
  click(first(s::RecycleButton));
  click(weapon(1));
  EXPECT_EQ(num("ship_basic_attack"), 0);
  EXPECT_EQ(num("Scrap Bank"), 627 + 199);
  // The base level is never sold.
  click(first(s::RecycleButton));
  quiet();
  click(weapon(0));
  EXPECT_EQ(clip(6), s::DeniedSound);
  EXPECT_EQ(num("ship_basic_attack"), 0);
  EXPECT_EQ(num("Scrap Bank"), 826);
}

TEST_F(StoreOrders, TheBankButtonsMoveScrapByTheirSteps) {
  landAt("Upgrade", {{"Scrap Bank", 0}, {"Scrap", 1050}});
  openStore();
  const auto deposit = first(s::BankDepositButton), withdraw = first(s::BankWithdrawButton);
  click(deposit);
  EXPECT_EQ(num("Scrap"), 50);
  EXPECT_EQ(num("Scrap Bank"), 1000);
  click(deposit);
  EXPECT_EQ(num("Scrap"), 40);
  click(withdraw);
  EXPECT_EQ(num("Scrap Bank"), 910);
  EXPECT_EQ(num("Scrap"), 140);
  rightClickAt(deposit->getXCenter(), deposit->getYCenter());
  EXPECT_EQ(num("Scrap"), 0);
  EXPECT_EQ(num("Scrap Bank"), 1050);
  quiet();
  click(deposit);
  EXPECT_EQ(clip(6), s::DeniedSound);
  set({{"Scrap", 3000}});
  rightClickAt(deposit->getXCenter(), deposit->getYCenter());
  EXPECT_EQ(num("Scrap Bank"), 4050);
}

TEST_F(StoreOrders, TheBetsCarouselsStepTheirRows) {
  landAt("Weapom", {{"Game MODE", "bets"}});
  openStore();
  ASSERT_EQ(actorsOf(s::WeaponListForwardArrow).size(), 1u);
  EXPECT_EQ(weaponOffer(2)->getAnimation(), "Bullet PIERCE");
  const auto forward = first(s::WeaponListForwardArrow), back = first(s::AccessoryListBackArrow);
  for (int i = 0; i < 6; ++i) click(forward);
  // Slot 2 (6 items) has wrapped to its first item, slot 4 (33 items) goes on.
  EXPECT_EQ(num("WeapomsName2"), 0);
  EXPECT_EQ(num("WeapomsName4"), 6);
  EXPECT_EQ(num("WeapomsName0"), 6);
  EXPECT_EQ(weaponOffer(4)->getAnimation(), "Alliance Tele Missile EMP");
  EXPECT_EQ(weaponOffer(2)->getAnimation(), "Bullet PIERCE");
  click(back);
  std::vector<double> row;
  for (int k = 0; k < 5; ++k) row.push_back(num("AccessoriesName" + std::to_string(k)));
  EXPECT_EQ(row, (std::vector<double>{0, 0, 1, 2, 3}));
  EXPECT_EQ(accessoryOffer(1)->getAnimation(), "Advanced Jump Landing");
  // With an order pending an arrow refuses.
  click(weaponOffer(0));
  quiet();
  click(forward);
  EXPECT_EQ(num("WeapomsName4"), 6);
}

}  // namespace
