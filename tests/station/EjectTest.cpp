// The landing after an ejection: the dialog, the bankruptcy that ends the run in scene 3, and the rescue that
// renews the ship, charges the bank and calls the rescue ship.
#include "../support/StationLandingBoot.h"
#include "orlinth/models/actor/ActorType.h"
#include "scripts/station/StationIds.h"

namespace st = scripts::station;

TEST_F(StationBoot, AnEjectedPilotWhoCannotCallAShipGoesBankrupt) {
  land({{"Event Type", "eject"}, {"Event Name", "eject"}, {"Scrap Bank", -50}, {"Rank", 2}, {"Total Ejections", 1}});
  EXPECT_FALSE(attr("CanCallShip").toBool());
  EXPECT_EQ(text("MenuType"), "event");
  ms(2600);
  EXPECT_EQ(num("Total Ejections"), 2);
  EXPECT_EQ(actorsOf(st::EventsBoxPanel).size(), 1u);
  auto first = actorsOf(st::AnswerButtonZero);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(caption(first[0]), "[CALL RESCUE AND END MISSION]");
  station()._customEvent_eject_A_zero();
  EXPECT_EQ(text("Ending Type"), "bankruptcy");
  for (int i = 0; i < 600 && engine->scene->ID != 3; ++i) platform::Lib::advance(16);
  EXPECT_EQ(engine->scene->ID, 3);
}

TEST_F(StationBoot, TheRescueRenewsTheShipAndChargesTheBank) {
  land({{"Event Type", "eject"}, {"Event Name", "eject"}, {"Scrap Bank", 500}, {"Rank", 3}, {"ship_type", "balista"},
        {"ship hull", 0}, {"ship hull MAX", 5}, {"Missiles in Cargo", 4}, {"Weapoms Button 1", "Bullet HULL"},
        {"SHIP IS DEAD", true}});
  ms(2600);
  ASSERT_EQ(actorsOf(st::EventsBoxPanel).size(), 1u);
  // No ship chosen yet: refused.
  station()._customEvent_eject_A_zero();
  station()._customEvent_eject_A_one();
  EXPECT_EQ(text("MenuType"), "event");
  set({{"NextShipType", "hammer"}, {"ship_type", "hammer"}});
  station()._customEvent_eject_A_zero();
  station()._customEvent_eject_A_zero();
  ms(300);
  EXPECT_EQ(text("MenuType"), "null");
  // The landing's 1.5: the rank's price is not set while the eject event is pending.
  EXPECT_DOUBLE_EQ(num("Scrap Bank"), 500 - 300 * 1.5) << "charged once";
  EXPECT_EQ(num("ship hull MAX"), 3);
  EXPECT_EQ(num("ship hull"), 3);
  EXPECT_EQ(num("Ship_Engines"), 1);
  EXPECT_EQ(num("Missiles in Cargo"), 0);
  EXPECT_EQ(text("Weapoms Button 1"), "null");
  EXPECT_EQ(text("Accessories Button 1"), "Scanner");
  EXPECT_FALSE(attr("SHIP IS DEAD").toBool()) << "the ejection's self-destruct left the new ship dead";
  EXPECT_EQ(actorsOf(st::RescueShip).size(), 1u);
  EXPECT_EQ(text("Event Type"), "null");
  // The pilot gets out: the dock ship shows the new type and the game is saved.
  station()._customEvent_GetOut_Ship();
  ms(1800);
  for (const auto& dock : actorsOf(st::DockShip)) EXPECT_EQ(dock->getAnimation(), "hammer");
  EXPECT_EQ(actorsOf(st::SavedIcon).size(), 1u);
}

// What the station shows while the rescue ship comes and goes (its three pursuit steps move the mothership and show
// the distance notice): no label left at its default text, and the landing's hull warning (the ship was ejected
// with hull 0) gone once the new ship is aboard.
TEST_F(StationBoot, TheRescueShowsNoDefaultLabelAndTheHullWarningGoes) {
  land({{"Event Type", "eject"}, {"Event Name", "eject"}, {"Scrap Bank", 500}, {"Rank", 3}, {"ship_type", "balista"},
        {"ship hull", 0}, {"ship hull MAX", 2}, {"SHIP IS DEAD", true}});
  ms(2600);
  ASSERT_EQ(actorsOf(st::EventsBoxPanel).size(), 1u);
  set({{"NextShipType", "hammer"}, {"ship_type", "hammer"}});
  station()._customEvent_eject_A_zero();
  std::vector<std::string> defaults;
  for (int t = 0; t < 120; ++t) {
    ms(100);
    for (const auto& a : engine->tables.allActors->values()) {
      if (!a || a->isDead() || a->recycled) continue;
      const rt::Value text = a->getValue("Label", "_Text"), shown = a->getValue("Label", "_Visible");
      if (text.isText() && text.text() == "Replace Me" && shown.toBool())
        defaults.push_back(a->getType()->name + " at " + std::to_string(t * 100) + " ms");
    }
  }
  EXPECT_TRUE(defaults.empty()) << defaults.front();
  EXPECT_EQ(num("ship hull"), 3);
  EXPECT_TRUE(actorsOf(st::HullNoticeLabel).empty()) << "[HULL LOW] stays over a mended ship";
}
