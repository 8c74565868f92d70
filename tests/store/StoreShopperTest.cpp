// The automated shopper: at a station of each kind of store, seeded random clicks on the store's pieces and the
// ship's slots (buy, sell, bank, cancel, turn the page), with the ship's attributes checked after every click:
// no number turns NaN or goes missing, no count of items goes negative or past its hold, the scrap never goes
// below zero and the bank never below where it started; and the store still closes and opens again at the end.
#include <cmath>
#include <random>

#include "StoreBoot.h"

namespace s = scripts::store;

namespace {

struct StoreShopper : StoreBoot, ::testing::WithParamInterface<int> {
  // Every number the store writes or guards.
  static constexpr const char* Numbers[] = {"Scrap",          "Scrap Bank",        "TempBuyCost",    "ship hull",
                                            "ship hull MAX",  "Ship_Engines",      "Ship Batteries", "Ship Energy Cap",
                                            "ship energy",    "ship_basic_attack", "Missiles in Cargo",
                                            "Mines in Cargo", "Reputation",        "BossMovePlus",   "PriceMult"};
  static constexpr const char* Slots[] = {"Weapoms Button 1", "Weapoms Button 2", "Accessories Button 1",
                                          "Accessories Button 2", "Accessories Button 3"};

  void check(double bankFloor, const std::string& what) {
    SCOPED_TRACE(what);
    for (const char* n : Numbers) {
      const rt::Value v = attr(n);
      ASSERT_TRUE(v.isNumber()) << n << " is " << v.toString();
      ASSERT_TRUE(std::isfinite(v.toFloat())) << n;
    }
    EXPECT_GE(num("Scrap"), 0);
    EXPECT_GE(num("Scrap Bank"), bankFloor);
    for (const char* n : {"Missiles in Cargo", "Mines in Cargo"}) {
      EXPECT_GE(num(n), 0) << n;
      EXPECT_LE(num(n), 9) << n;
    }
    EXPECT_LE(num("ship hull"), num("ship hull MAX"));
    for (const char* n : {"Ship_Engines", "Ship Batteries", "ship hull MAX"}) EXPECT_GE(num(n), 1) << n;
    EXPECT_GE(num("ship_basic_attack"), 0);
    for (const char* n : Slots) EXPECT_TRUE(attr(n).isText()) << n;
    const std::string order = text("TempBuyType");
    EXPECT_TRUE(order == "null" || order == "weapom" || order == "access" || order == "sell") << order;
  }
};

TEST_P(StoreShopper, BuysSellsAndBanksAtRandomWithoutFault) {
  const int seed = GetParam();
  std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 17u);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char* shops[] = {"UpgradeWeapom", "Upgrade", "Weapom"};
  const double bank = static_cast<double>(pick(5)) * 400 - 400;
  landAt(shops[seed % 3], {{"Rank", 1 + seed % 5},
                           {"Scrap", static_cast<double>(pick(3000))},
                           {"Scrap Bank", bank},
                           {"Game MODE", seed % 4 == 0 ? "bets" : "original"},
                           {"Weapoms Button 1", seed % 2 ? "Bullet EMP" : "null"},
                           {"Accessories Button 1", seed % 3 ? "Dash" : "null"},
                           {"ship hull", 1},
                           {"ship hull MAX", 2}});
  orlinth::Script::seedRandom(static_cast<uint64_t>(seed));
  openStore();
  const double bankFloor = std::min(bank, 0.0);
  check(bankFloor, "opened");
  const int pieces[] = {s::UpgradeLevelButton1, s::UpgradeLevelButton2, s::UpgradeLevelButton3,
                        s::MainWeaponLevelButton, s::SideOfferButton1,   s::SideOfferButton2,
                        s::SideOfferButton3,     s::WeaponOfferButton,   s::AccessoryOfferButton,
                        s::StorePageTabLeft,     s::StorePageTabRight,   s::BankDepositButton,
                        s::BankWithdrawButton,   s::RecycleButton,       s::WeaponListForwardArrow,
                        s::AccessoryListBackArrow};
  for (int i = 0; i < 30; ++i) {
    const int roll = pick(10);
    std::string what;
    if (roll < 6) {
      const int type = pieces[pick(static_cast<int>(std::size(pieces)))];
      const auto all = actorsOf(type);
      if (all.empty()) continue;
      const auto a = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
      what = "click on type " + std::to_string(type);
      click(a);
    } else if (roll < 8) {
      const int slot = pick(5);
      what = "click on slot " + std::to_string(slot);
      clickAt(498 + 16, 17 + 34 * slot + 16);
    } else if (roll == 8) {
      what = "right click";
      rightClickAt(pick(2) ? 16 + 32 : 300, pick(2) ? 193 + 11 : 200);
    } else {
      what = "escape";
      input->tapControl("ESC QUIT");
      steps(3);
    }
    check(bankFloor, what + " at " + std::to_string(i));
    if (HasFatalFailure()) return;
    // Escape with no order pending closes the store: the shopper waits and opens it again.
    if (!s::panelOpen()) {
      ms(600);
      EXPECT_EQ(text("MenuType"), "null") << what;
      openStore();
    }
  }
  // Whatever is pending ends with Escape; the store closes and opens again.
  if (text("TempBuyType") != "null") {
    input->tapControl("ESC QUIT");
    steps(3);
  }
  EXPECT_EQ(text("TempBuyType"), "null");
  ms(500);
  if (s::panelOpen()) closeStore();
  EXPECT_EQ(text("MenuType"), "null");
  EXPECT_TRUE(actorsOf(s::WeaponOfferButton).empty());
  openStore();
  EXPECT_EQ(text("MenuType"), "shop");
  EXPECT_TRUE(s::panelOpen());
  check(bankFloor, "reopened");
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoreShopper, ::testing::Range(0, 20));

}  // namespace
