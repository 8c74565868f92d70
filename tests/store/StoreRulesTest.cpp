// The store's number rules as tables: offer prices (weapons rounded up, accessories down), upgrade prices, refunds
// and the scrap bank's transfer bands, whose ranges leave no balance without a rate and never move more than
// the balance holds.
#include <gtest/gtest.h>

#include "scripts/store/BankButton.h"
#include "scripts/store/StoreCommon.h"

namespace s = scripts::store;

TEST(StoreRules, OfferPricesRoundWeaponsUpAndAccessoriesDown) {
  struct Case {
    double cost, mult, weapon, accessory;
  };
  for (const Case& c : {Case{120, 1.3, 156, 156}, Case{120, 1.5, 180, 180}, Case{105, 0.9, 95, 94},
                        Case{110, 1.1, 122, 121}, Case{40, 0.7, 28, 28}, Case{25, 0.5, 13, 12}, Case{50, 0, 0, 0},
                        Case{0, 1.5, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.cost << " x " << c.mult);
    EXPECT_EQ(s::offerPrice(true, c.cost, c.mult), c.weapon);
    EXPECT_EQ(s::offerPrice(false, c.cost, c.mult), c.accessory);
  }
}

TEST(StoreRules, UpgradePricesAndRefunds) {
  struct Case {
    double level, base, mult, price, refund;
  };
  for (const Case& c : {Case{2, 275, 0.7, 385, 193}, Case{2, 275, 1.3, 715, 358}, Case{1, 40, 1.5, 60, 30},
                        Case{3, 185, 1.5, 832, 416}, Case{0, 265, 1.5, 0, 0}, Case{2, 265, 1.1, 583, 292},
                        Case{3, 265, 0.9, 715, 358}}) {
    SCOPED_TRACE(testing::Message() << c.level << " x " << c.base << " x " << c.mult);
    EXPECT_EQ(s::upgradePrice(c.level, c.base, c.mult), c.price);
    EXPECT_EQ(s::refundOf(c.price), c.refund);
  }
}

TEST(StoreRules, DepositBandsCoverEveryBalanceOnce) {
  struct Case {
    rt::Value scrap, bank;
    double rate;
  };
  const rt::Value none;
  for (const Case& c : {Case{10, 0, 0}, Case{11, 0, 10}, Case{99, 0, 10}, Case{100, 0, 100}, Case{999, 0, 100},
                        Case{1000, 0, 1000}, Case{9999, 0, 1000}, Case{10000, 0, 10000}, Case{10.5, 0, 0},
                        Case{99.5, 0, 10}, Case{999.5, 5, 100}, Case{7, -50, 4}, Case{2, -1, 1}, Case{3, -1, 2},
                        Case{1, -50, 0}, Case{7, none, 4}, Case{none, 0, 0}, Case{"abc", 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.scrap.toString() << " / " << c.bank.toString());
    const double rate = s::depositRate(c.scrap, c.bank);
    EXPECT_EQ(rate, c.rate);
    if (c.scrap.isNumber()) {
      EXPECT_LE(rate, c.scrap.toFloat());
    }
  }
  // Every balance on a fine walk has one rate, no larger than itself, and the rate never falls as scrap grows.
  double last = 0;
  for (double scrap = 0; scrap <= 12000; scrap += 0.5) {
    const double rate = s::depositRate(scrap, 0);
    EXPECT_LE(rate, scrap);
    EXPECT_GE(rate, last) << scrap;
    last = rate;
  }
}

TEST(StoreRules, WithdrawBandsNeverDrawTheBankBelowZero) {
  struct Case {
    rt::Value bank;
    double rate;
  };
  for (const Case& c : {Case{10, 0}, Case{11, 10}, Case{99, 10}, Case{99.5, 10}, Case{100, 100}, Case{150, 100},
                        Case{-20, 0}, Case{10.5, 0}, Case{rt::Value(), 0}, Case{"lots", 0}}) {
    SCOPED_TRACE(c.bank.toString());
    EXPECT_EQ(s::withdrawRate(c.bank), c.rate);
  }
  for (double bank = -100; bank <= 1000; bank += 0.5) EXPECT_LE(s::withdrawRate(bank), std::max(bank, 0.0));
}
