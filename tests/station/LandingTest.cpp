// The station's start: what a landing reads and resets, prices by rank, the rescue rule, the mothership's move by
// difficulty and over landings, the landing shop by route entry, the dialogs it opens and the save it asks for.
#include <cmath>
#include <filesystem>

#include "../support/StationLandingBoot.h"
#include "platform/store/SharedObject.h"
#include "scripts/SceneRoutines.h"
#include "scripts/station/StationIds.h"

namespace st = scripts::station;

// One landing serves all cases, since the price is worked out again by calling the event directly
// after each change of attributes.
TEST_F(StationBoot, PricesFollowTheRankAndNeverMakeGoodsFree) {
  struct Case {
    rt::Value rank, before;
    const char* eventName;
    double price;
  };
  // The price falls by 0.2 a rank, from 1.5 at rank 1 to 0.7 at rank 5, and rank 9 gets no lower.
  // The earlier price of 3 is none of the expected ones, so a price left alone would show. An
  // unset rank keeps the old price, an unreadable rank with no old price gives 1.5, and
  // "ejected_ship" sets 0.
  const Case cases[] = {
      {1, 3, "null", 1.5},     {2, 3, "null", 1.3},          {3, 3, "null", 1.1},         {4, 3, "null", 0.9},
      {5, 3, "null", 0.7},     {9, 3, "null", 0.7},          {rt::Value(), 0.9, "null", 0.9},
      {"x", rt::Value(), "null", 1.5}, {2, 1, "ejected_ship", 0},
      // Any other pending event keeps the price it has.
      {2, 0.8, "malfunction_ship", 0.8}, {5, 1.5, "missile_scrap", 1.5},
  };
  land();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank.toString() + " " + c.eventName);
    set({{"Rank", c.rank}, {"PriceMult", c.before}, {"Event Name", c.eventName}});
    station()._customEvent_RankPrice();
    EXPECT_DOUBLE_EQ(num("PriceMult"), c.price);
  }
  set({{"Event Name", "unofficial_sell"}});
  // The rank is still 5 from the last case, which alone would give 0.7, so the event outweighs the
  // rank. Either of two prices may come up, hence several calls checked against both.
  for (int i = 0; i < 8; ++i) {
    station()._customEvent_RankPrice();
    EXPECT_TRUE(num("PriceMult") == 0.5 || num("PriceMult") == 0.6) << num("PriceMult");
  }
}

TEST_F(StationBoot, LandingResetsAndRules) {
  struct Case {
    Attrs attrs;
    bool canCall;
    double moveValue;
  };
  // A debt rules out calling a ship at rank 4, even a debt of 1, while rank 5 may call at -300; a
  // bank of 0 is no debt. The move grows with the difficulty from 0 at level 2 to 4 at level 40,
  // but level 0 gives 1, not 0.
  const Case cases[] = {
      {{{"Rank", 5}, {"Scrap Bank", -300}, {"Dificulty Level", 2}}, true, 0},
      {{{"Rank", 4}, {"Scrap Bank", -1}, {"Dificulty Level", 3}}, false, 1},
      {{{"Rank", 1}, {"Scrap Bank", 0}, {"Dificulty Level", 8}}, true, 2},
      {{{"Rank", 2}, {"Scrap Bank", 10}, {"Dificulty Level", 9}}, true, 3},
      {{{"Rank", 2}, {"Scrap Bank", 10}, {"Dificulty Level", 40}}, true, 4},
      {{{"Rank", 2}, {"Scrap Bank", 10}, {"Dificulty Level", 0}}, true, 1},
  };
  for (const auto& c : cases) {
    // Reads the difficulty by position, so it has to stay the third attribute of every case.
    SCOPED_TRACE(c.attrs[2].second.toString());
    land(c.attrs);
    EXPECT_EQ(attr("CanCallShip").toBool(), c.canCall);
    EXPECT_DOUBLE_EQ(station()._BossMoveValue, c.moveValue);
    EXPECT_DOUBLE_EQ(station()._BossMoveThreshold, 5);
  }
  // Several resets are checked in one landing, each from a value that differs from the expected
  // one: hull -1 is lifted to 0, energy 1 is filled to the cap of 4, and seven jumps go back to 0.
  land({{"ship hull", -1}, {"Ship Energy Cap", 4}, {"ship energy", 1}, {"CurrentJumpList", 2}, {"JumpNumber", 7},
        {"TempBuyType", "weapom"}, {"Total Scrap", 100}, {"Scrap", 40}, {"BossAmbient", "null"}});
  EXPECT_EQ(num("ship hull"), 0);
  EXPECT_EQ(num("ship energy"), 4);
  EXPECT_EQ(num("Actual Jump List"), 2);
  EXPECT_EQ(num("JumpNumber"), 0);
  EXPECT_EQ(text("TempBuyType"), "null");
  EXPECT_EQ(text("NextShipType"), "null");
  // The scrap in hand is added to the running total: 100 + 40.
  EXPECT_EQ(num("Total Scrap"), 140);
  EXPECT_TRUE(attr("BossCanMove").toBool());
  EXPECT_FALSE(attr("WillJump").toBool());
  // Only a hull below zero is corrected; a fraction above it is neither rounded nor cleared.
  land({{"ship hull", 0.5}});
  EXPECT_DOUBLE_EQ(num("ship hull"), 0.5);
}

TEST_F(StationBoot, LandingShopByRouteEntry) {
  struct Case {
    rt::Value entry;
    double jumps;
    const char* shop;
  };
  // The jump count is the index into the route, counted from 0. Entries that name no store give
  // "null", and so does a count of 1000, far past the six entries.
  const Case cases[] = {{"normalUpgrade", 4, "Upgrade"}, {"normalWeapom", 4, "Weapom"},
                        {"normalUpgradeWeapom", 4, "UpgradeWeapom"}, {"normalSOS", 4, "null"},
                        {"meteors", 4, "null"}, {"normalUpgrade", 1000, "null"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.toString() + " at " + std::to_string(c.jumps));
    auto route = list({"normal", "normal", "normal", "normal", c.entry, "normal"});
    // "before" is a shop type that no case expects, so a landing that left the attribute untouched
    // would fail.
    land({{"CurrentJumpList", 1}, {"Jump Point List 1", route}, {"Amount of JUMPS", c.jumps},
          {"Landing Shop Type", "before"}});
    EXPECT_EQ(text("Landing Shop Type"), c.shop);
    EXPECT_EQ(actorsOf(st::ShopMarker).size(), std::string(c.shop) == "null" ? 0u : 1u);
  }
  // The landing's route is the one flown, whatever the last landing's was: none flown keeps the shop.
  land({{"CurrentJumpList", 2}, {"Actual Jump List", 0}, {"Amount of JUMPS", 1},
        {"Jump Point List 0", list({"normal", "normalWeapom"})}, {"Jump Point List 2", list({"normal", "normalUpgrade"})}});
  // Entry 1 of list 2 is "normalUpgrade". Had the old list 0 been read, the shop would be
  // "Weapom".
  EXPECT_EQ(attr("Actual Jump List"), rt::Value(2));
  EXPECT_EQ(text("Landing Shop Type"), "Upgrade");
  land({{"CurrentJumpList", rt::Value()}, {"Actual Jump List", 1}, {"Amount of JUMPS", 1},
        {"Jump Point List 1", list({"normal", "normalUpgradeWeapom"})}, {"Landing Shop Type", "Weapom"}});
  // The unset route is copied too, replacing the old 1. List 1 would have given "UpgradeWeapom",
  // so the unchanged "Weapom" shows that it was not consulted.
  EXPECT_TRUE(attr("Actual Jump List").isNull());
  EXPECT_EQ(text("Landing Shop Type"), "Weapom") << "no route flown keeps the shop";
  land({{"TUTORIAL", true}, {"Jump Point List 0", list({"meteors", "meteors", "meteors", "meteors"})}});
  // Training offers both kinds of store although its route holds nothing but meteors.
  EXPECT_EQ(text("Landing Shop Type"), "UpgradeWeapom");
  EXPECT_EQ(text("MenuType"), "null");
}

TEST_F(StationBoot, BackdropPiecesByAmbience) {
  struct Case {
    const char* entry;
    size_t extra;
  };
  for (const Case& c : {Case{"normal", 0}, Case{"meteors", 14}, Case{"wreckage", 14}, Case{"nebula", 1}}) {
    SCOPED_TRACE(c.entry);
    // The route repeats one entry, so the ambience does not depend on which of the five the
    // landing reads.
    land({{"Jump Point List 0", list({c.entry, c.entry, c.entry, c.entry, c.entry})}});
    EXPECT_EQ(text("Ambient_Type"), c.entry);
    size_t pieces = 0;
    for (int type : {st::AmbientBackdropA, st::AmbientBackdropB, st::AmbientBackdropC, st::AmbientBackdropD,
                     st::AmbientBackdropE, st::AmbientMeteorA, st::AmbientMeteorB, st::AmbientWreckA,
                     st::AmbientWreckB, st::AmbientWreckC, st::AmbientNebula})
      pieces += actorsOf(type).size();
    // 69 pieces are there in any ambience. Meteors and wreckage bring them to 83, a nebula to 70.
    EXPECT_EQ(pieces, 69 + c.extra);
  }
}

TEST_F(StationBoot, TheDockedShipIsTheOneFlown) {
  for (const char* ship : {"hammer", "dagger", "balista"}) {
    SCOPED_TRACE(ship);
    land({{"ship_type", ship}});
    const auto docked = actorsOf(st::DockShip);
    // Exactly one, also on the second and third landing, so no dock ship of an earlier landing is
    // left over.
    ASSERT_EQ(docked.size(), 1u);
    EXPECT_EQ(docked[0]->getAnimation(), ship);
  }
}

TEST_F(StationBoot, MothershipMovesAfterBossBoardsByDifficulty) {
  // Each landing after a boss board surges the pursuit by 5, the threshold: one move of the difficulty's size.
  struct Case {
    double level, perLanding;
  };
  for (const Case& c : {Case{2, 0}, Case{4, 1}, Case{7, 2}, Case{10, 3}, Case{12, 4}}) {
    SCOPED_TRACE(c.level);
    set({{"Distance To BOSS", 10}});
    // The distance is set once before this loop and adds up over the landings: level 7 moves 2
    // each time and gives 12, 14 and 16.
    for (int landing = 1; landing <= 3; ++landing) {
      land({{"Dificulty Level", c.level}, {"BossAmbient", "boss"}});
      // The landing uses up the mark of the boss board at once, which is why each round has to set
      // it again.
      EXPECT_EQ(text("BossAmbient"), "null");
      ms(2000 + 100 + 20);
      EXPECT_DOUBLE_EQ(num("Distance To BOSS"), 10 + landing * c.perLanding);
      // The move spends the surge, so the next landing starts again from 0 and its 5 just reaches
      // the threshold once.
      EXPECT_EQ(num("BossMovePlus"), 0);
    }
  }
  // Outside "original" the mothership stays; a quiet landing schedules no surge.
  set({{"Distance To BOSS", 10}, {"BossMovePlus", 0}});
  land({{"Game MODE", "bets"}, {"Dificulty Level", 12}, {"BossAmbient", "final_boss"}});
  ms(2500);
  EXPECT_EQ(num("Distance To BOSS"), 10);
  // The surge is still added in this mode but never spent, so 5 stays behind.
  EXPECT_EQ(num("BossMovePlus"), 5);
  // The 5 left by the landing above is cleared; at the threshold it could cause a move that this
  // landing did not schedule.
  land({{"Dificulty Level", 12}, {"BossMovePlus", 0}});
  ms(2500);
  EXPECT_EQ(num("Distance To BOSS"), 10);
}

TEST_F(StationBoot, TheSaveIsWritten700msAfterItIsAskedAndNeverInTraining) {
  // Reads the stored slot and not the game attribute, so it changes only when a save is really
  // written.
  const auto savedReputation = [] {
    return platform::SharedObject::getLocal("mySave")->data->get(rt::Value("Reputation")).toInt();
  };
  land({{"Reputation", 321}});
  ms(1000);
  EXPECT_EQ(actorsOf(st::SavedIcon).size(), 1u) << "a quiet landing saves";
  EXPECT_EQ(savedReputation(), 321);
  // The first save's icon is removed so that any icon found later belongs to the second save.
  for (const auto& a : actorsOf(st::SavedIcon)) orlinth::Script::recycleActor(a);
  set({{"Reputation", 555}});
  station()._customEvent_save();
  // 690 ms is just short of the delay and the slot still holds the old 321; the further 20 ms
  // below pass the 700.
  ms(690);
  EXPECT_EQ(savedReputation(), 321);
  EXPECT_TRUE(actorsOf(st::SavedIcon).empty());
  ms(20);
  EXPECT_EQ(savedReputation(), 555);
  EXPECT_EQ(actorsOf(st::SavedIcon).size(), 1u);

  // Neither the landing nor the direct request saves in training: the slot keeps 555 and never
  // sees 999.
  land({{"TUTORIAL", true}, {"Reputation", 999}});
  station()._customEvent_save();
  ms(1500);
  EXPECT_TRUE(actorsOf(st::SavedIcon).empty());
  EXPECT_EQ(savedReputation(), 555);
}

TEST_F(StationBoot, TheFirstStationOfARunOpensTheOpeningDialog) {
  land({{"Amount of JUMPS", 0}, {"Did Event", false}, {"New game Plus", 0}, {"Reputation", 10}});
  // The menu is claimed at once, though the panel comes only between 1800 and 2000 ms after the
  // landing.
  EXPECT_EQ(text("MenuType"), "event");
  ms(1800);
  EXPECT_TRUE(actorsOf(st::EventsBoxPanel).empty());
  ms(200);
  EXPECT_EQ(text("Event Type"), "intro");
  EXPECT_EQ(actorsOf(st::EventsBoxPanel).size(), 1u);
  // The answer buttons follow the panel, so they are looked for after a further wait.
  ms(400);
  ASSERT_EQ(actorsOf(st::AnswerButtonZero).size(), 1u);
  EXPECT_EQ(caption(actorsOf(st::AnswerButtonZero)[0]), "[START THE MISSION] [+50 reputation]");
  station()._customEvent_intro_A_zero();
  // The dialog has not closed yet when the second answer arrives. The 50 is paid once: 10 + 50 =
  // 60, not 110.
  station()._customEvent_intro_A_zero();
  EXPECT_EQ(num("Reputation"), 60) << "a second click changes nothing";
  ms(200);
  EXPECT_EQ(text("MenuType"), "null");
  EXPECT_EQ(text("Event Type"), "null");
  EXPECT_TRUE(attr("Did Event").toBool());
  EXPECT_TRUE(actorsOf(st::AnswerButtonZero).empty());
}

TEST_F(StationBoot, AFailedSaveKeepsThePreviousSlotAndSaysSo) {
  land({{"Reputation", 321}});
  ms(1000);
  ASSERT_EQ(platform::SharedObject::getLocal("mySave")->data->get(rt::Value("Reputation")).toInt(), 321);
  set({{"Reputation", 999}, {"Broken", std::nan("")}});
  // The probe throws during the write, which stands in for a full disk.
  platform::SharedObject::writeProbe = [](size_t) { throw platform::SharedObjectError("mySave: the disk is full"); };
  station()._customEvent_save();
  ms(710);
  // The probe is static and would outlast this test, so it is removed before any assertion can end
  // the test early.
  platform::SharedObject::writeProbe = nullptr;
  auto notices = actorsOf(st::NoticeLabel);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(caption(notices[0]), "[COULD NOT SAVE GAME]");
  EXPECT_EQ(notices[0]->getX(), 380);
  ms(600);
  EXPECT_NEAR(notices[0]->getY(), 35, 0.01);
  // The attribute is already 999, but the failed write left the earlier 321 in the slot.
  EXPECT_EQ(platform::SharedObject::getLocal("mySave")->data->get(rt::Value("Reputation")).toInt(), 321);
  // The next save writes no NaN and no unset value.
  set({{"Unset", rt::Value()}});
  station()._customEvent_save();
  ms(710);
  auto slot = platform::SharedObject::getLocal("mySave");
  EXPECT_EQ(slot->data->get(rt::Value("Reputation")).toInt(), 999);
  // A NaN is stored as 0 under its name, whereas an unset value gets no entry at all.
  EXPECT_EQ(slot->data->get(rt::Value("Broken")).toFloat(), 0);
  EXPECT_FALSE(slot->data->has(rt::Value("Unset")));
}

TEST_F(StationBoot, ASaveThatNeverAnswersCountsAsFailedAfterThreeSeconds) {
  land();
  ms(1000);
  // This saver takes the request and never reports back. It is installed after the landing's own
  // save has had its second, so only the save asked for below meets it.
  scripts::routines::useSaver([](const rt::Value&) {});
  station()._customEvent_save();  // writes 700 ms later
  // Stops 100 ms before the limit runs out, counted from the write at 700 ms. The 200 ms that
  // follow end 100 ms past it.
  ms(700 + static_cast<int>(scripts::routines::SaveAnswerLimitMs) - 100);
  EXPECT_TRUE(actorsOf(st::NoticeLabel).empty()) << "still waiting";
  ms(200);
  auto notices = actorsOf(st::NoticeLabel);
  ASSERT_EQ(notices.size(), 1u) << "the wait ends as a failed save";
  EXPECT_EQ(caption(notices[0]), "[COULD NOT SAVE GAME]");
  EXPECT_EQ(notices[0]->getLayerName(), "ship_stats");
  // A save that timed out must not show the saved icon beside the notice.
  EXPECT_TRUE(actorsOf(st::SavedIcon).empty());
}
