// The answers of the station's dialogs and their effect on the game attributes: a table over the distress-signal,
// unidentified-signal, intro and close-only answers; refusals leave everything as it was; a dialog answers once.
#include <functional>

#include "../support/StationLandingBoot.h"
#include "scripts/station/StationIds.h"

namespace st = scripts::station;

namespace {

// Boots the station for each case, forces the drawn number, calls one answer handler directly
// through a member pointer and compares the game attributes afterwards. Landing, attributes, box,
// number, handler and checks run in that order, because the handler works from the event name, the
// number and the attributes that stand when it is called.
struct Answers : StationBoot {
  using Handler = void (Station::*)();
  struct Case {
    const char* what;
    const char* type;
    const char* name;
    Handler answer;
    // Written over the event's drawn number so that prices are exact: a stock of 3 makes the
    // malfunction cost 8 * 3 = 24 scrap. An answer that draws its own number replaces it, so
    // fake_beacon can pass 0 here.
    double stock;
    // Applied after the common defaults in run, so an entry here replaces the default. An empty
    // rt::Value() stands for an attribute that is unset.
    Attrs before;
    // Only the attributes listed here are compared. A case that must leave something alone has to
    // name it with its old value.
    Attrs after;
    // Closes: the dialog goes away and counts as done. Denied: the denied sound plays and the
    // dialog stays. StaysOpen: the dialog stays without that sound, as after a repeatable purchase
    // or an unknown event name.
    enum { Closes, StaysOpen, Denied } outcome;
  };

  // Lands and resets the common attributes each time, so cases do not build on each other's
  // results. Afterwards callers can still read from station() the numbers that the answer drew.
  void run(const Case& c) {
    SCOPED_TRACE(c.what);
    land();
    set({{"Scrap", 0}, {"Reputation", 0}, {"Missiles in Cargo", 0}, {"Mines in Cargo", 0}, {"ship hull", 2},
         {"ship hull MAX", 3}, {"ship energy", 3}, {"BossMovePlus", 0}, {"Did Event", false}, {"MenuType", "event"}});
    set({{"Event Type", c.type}, {"Event Name", c.name}});
    set(c.before);
    station()._customEvent_CreateEventBox();
    // Has to come before the answer, which prices the deal with this number.
    station().put(station()._StockEventNumber, "_StockEventNumber", c.stock);
    steps(50);
    // Drops the sounds heard so far, so that a denied sound found below belongs to the answer
    // itself.
    quiet();
    (station().*c.answer)();
    // Compared as text and before time moves on, so the handler must have changed the attributes
    // within its own call.
    for (const auto& [name, value] : c.after) EXPECT_EQ(text(name), value.toString()) << name;
    // Compares two truths, so it also fails when an accepted answer plays the denied sound.
    EXPECT_EQ(clip(6) == st::DeniedSound, c.outcome == Case::Denied);
    // Closing takes time, so the menu state is read only after 200 ms.
    ms(200);
    EXPECT_EQ(text("MenuType"), c.outcome == Case::Closes ? "null" : "event");
    EXPECT_EQ(attr("Did Event").toBool(), c.outcome == Case::Closes);
  }
};

}  // namespace

TEST_F(Answers, EachAnswerChangesTheAttributesAsItSays) {
  const auto A0 = &Station::_customEvent_SOS_A_zero, A1 = &Station::_customEvent_SOS_A_one;
  const auto U0 = &Station::_customEvent_unsignal_A_zero, U1 = &Station::_customEvent_unsignal_A_one;
  const auto I0 = &Station::_customEvent_intro_A_zero;
  using C = Case;
  // Several rows pair an exact price with one just short of it: at stock 3, 24 scrap pays for the
  // malfunction and 23 does not. The traded missiles and mines cost 25 each and the cargo stops at
  // 9, so 8 + 3 missiles end at 9 while the full 75 scrap is paid. The cheap fix takes 40 scrap
  // and 400 reputation, 1000 to 600. An engine start at stock 2 gives 105 * 2 = 210 scrap and as
  // much reputation for one energy.
  const Case cases[] = {
      {"sos nothing", "sos", "nothing_shows", A0, 0, {}, {{"Scrap", 0}}, C::Closes},
      {"sos black box", "sos", "repeats_message", A0, 0, {}, {{"Reputation", 0}}, C::Closes},
      {"malfunction exact", "sos", "malfunction_ship", A0, 3, {{"Scrap", 24}}, {{"Scrap", 0}, {"Reputation", 300}}, C::Closes},
      {"malfunction short", "sos", "malfunction_ship", A0, 3, {{"Scrap", 23}}, {{"Scrap", 23}, {"Reputation", 0}}, C::Denied},
      {"malfunction no scrap", "sos", "malfunction_ship", A0, 3, {{"Scrap", rt::Value()}}, {{"Reputation", 0}}, C::Denied},
      {"dagger plans", "sos", "dagger", A0, 0, {{"Unlocked dagger", false}}, {{"Unlocked dagger", true}, {"Reputation", 300}}, C::Closes},
      {"knight plans", "sos", "knight", A0, 0, {{"Unlocked knight", false}}, {{"Unlocked knight", true}, {"Reputation", 500}}, C::Closes},
      {"buy missiles to the cap", "sos", "missile_scrap", A0, 3, {{"Scrap", 75}, {"Missiles in Cargo", 8}},
       {{"Scrap", 0}, {"Missiles in Cargo", 9}, {"BossMovePlus", 1}}, C::Closes},
      {"buy missiles short", "sos", "missile_scrap", A0, 3, {{"Scrap", 74}}, {{"Scrap", 74}, {"Missiles in Cargo", 0}}, C::Denied},
      {"buy missiles, scrap unset", "sos", "missile_scrap", A0, 1, {{"Scrap", rt::Value()}}, {{"Missiles in Cargo", 0}}, C::Denied},
      {"sell missiles", "sos", "scrap_missile", A0, 2, {{"Missiles in Cargo", 5}}, {{"Missiles in Cargo", 3}, {"Scrap", 50}}, C::Closes},
      {"sell missiles short", "sos", "scrap_missile", A0, 2, {{"Missiles in Cargo", 1}}, {{"Missiles in Cargo", 1}, {"Scrap", 0}}, C::Denied},
      {"buy a mine", "sos", "mine_scrap", A0, 1, {{"Scrap", 30}}, {{"Mines in Cargo", 1}, {"Scrap", 5}}, C::Closes},
      {"sell mines", "sos", "scrap_mine", A0, 3, {{"Mines in Cargo", 3}}, {{"Mines in Cargo", 0}, {"Scrap", 75}}, C::Closes},
      {"sell mines, cargo unset", "sos", "scrap_mine", A0, 1, {{"Mines in Cargo", rt::Value()}}, {{"Scrap", 0}}, C::Denied},
      {"abandoned ship", "sos", "ejected_ship", A0, 0, {}, {{"Reputation", 100}, {"BossMovePlus", 1}}, C::Closes},
      {"engine start", "sos", "start_engine", A0, 2, {{"BossMovePlus", 4}},
       {{"ship energy", 2}, {"Scrap", 210}, {"Reputation", 210}, {"BossMovePlus", 0}}, C::Closes},
      {"unknown name", "sos", "null", A0, 0, {}, {{"Scrap", 0}}, C::StaysOpen},
      {"decline a beacon", "sos", "fake_beacon", A1, 0, {}, {{"Reputation", 0}}, C::Closes},
      {"fix with a full hull", "unsignal", "try_fix", U0, 25, {{"ship hull", 3}, {"Scrap", 100}}, {{"Scrap", 100}}, C::Denied},
      {"fix, hull unset", "unsignal", "try_fix", U0, 25, {{"ship hull", rt::Value()}, {"Scrap", 100}}, {{"Scrap", 100}}, C::Denied},
      {"cheap fix", "unsignal", "lowprice_fix", U0, 40, {{"ship hull", 1}, {"Scrap", 80}, {"Reputation", 1000}},
       {{"ship hull", 2}, {"Scrap", 40}, {"Reputation", 600}, {"BossMovePlus", 1}}, C::StaysOpen},
      {"cheap missile costs all the reputation", "unsignal", "cheap_missile", U0, 25, {{"Scrap", 30}, {"Reputation", 100}},
       {{"Reputation", 0}, {"Missiles in Cargo", 1}, {"Scrap", 5}, {"BossMovePlus", 1}}, C::StaysOpen},
      {"cheap mine to the cap", "unsignal", "cheap_mine", U0, 20, {{"Scrap", 100}, {"Mines in Cargo", 8}},
       {{"Mines in Cargo", 9}, {"Scrap", 80}}, C::StaysOpen},
      {"cheap mine, full cargo", "unsignal", "cheap_mine", U0, 20, {{"Scrap", 100}, {"Mines in Cargo", 9}},
       {{"Mines in Cargo", 9}, {"Scrap", 100}}, C::Denied},
      {"reinforce short", "unsignal", "reinforce_hull", U0, 150, {{"Scrap", 149}}, {{"Scrap", 149}, {"ship hull", 2}}, C::Denied},
      {"black market nothing", "unsignal", "nothing_shows", U0, 0, {}, {{"Scrap", 0}}, C::Closes},
      {"leave the black market", "unsignal", "cheap_mine", U1, 20, {{"Scrap", 100}}, {{"Scrap", 100}}, C::Closes},
      {"intro", "intro", "intro", I0, 0, {{"New game Plus", 0}}, {{"Reputation", 50}}, C::Closes},
      {"intro game plus", "intro", "intro", I0, 0, {{"New game Plus", 2}}, {{"Reputation", 1000}}, C::Closes},
  };
  for (const auto& c : cases) run(c);
}

TEST_F(Answers, DrawnOutcomesStayInTheirRanges) {
  // The outcomes are random, so several rounds run and the expected values are built from the
  // numbers really drawn.
  for (int i = 0; i < 4; ++i) {
    run({"fake beacon", "sos", "fake_beacon", &Station::_customEvent_SOS_A_zero, 0, {{"Scrap", 10}},
         {{"Reputation", 300}}, Case::Closes});
    // The handler has replaced the 0 passed in with its own draw; a draw of 18 must leave 10 + 18
    // = 28 scrap.
    const double n = station()._StockEventNumber;
    EXPECT_TRUE(n >= 16 && n <= 20) << n;
    EXPECT_EQ(num("Scrap"), 10 + n);

    run({"salvaged trap", "sos", "strangely_conserved", &Station::_customEvent_SOS_A_zero, 0, {{"ship hull", 1}},
         {{"ship hull", 0}}, Case::Closes});
    // One draw pays both scrap and reputation. The hull goes from 1 to 0, which does not yet end
    // the run.
    const double salvage = station()._StockEventNumber;
    EXPECT_TRUE(salvage >= 111 && salvage <= 333) << salvage;
    EXPECT_EQ(num("Reputation"), salvage);
    EXPECT_EQ(num("Scrap"), salvage);
    // The 200 ms at the end of run and these 20 make 220, just past the flash's time.
    ms(20);
    EXPECT_FALSE(station()._Explosionflash) << "the flash lasts 210 ms";

    run({"reinforce", "unsignal", "reinforce_hull", &Station::_customEvent_unsignal_A_zero, 150,
         {{"Scrap", 200}, {"ship hull", 3}}, {{"Scrap", 50}}, Case::Closes});
    // The hull points gained are a number of their own, apart from the price of 150. With 3 drawn,
    // the hull goes from 3 to 6.
    const double a = station()._StockANumber;
    EXPECT_TRUE(a >= 1 && a <= 3) << a;
    EXPECT_EQ(num("ship hull"), 3 + a) << "beyond the maximum";
    EXPECT_EQ(num("BossMovePlus"), 1 + a);

    run({"try a fix", "unsignal", "try_fix", &Station::_customEvent_unsignal_A_zero, 25,
         {{"Scrap", 30}, {"ship hull", 1}}, {{"Scrap", 5}}, Case::Closes});
    const double fix = station()._StockANumber;
    // Unlike the reinforcement, this repair stops at the maximum of 3: a draw of 1 gives 2, a draw
    // of 2 gives 3, and more still gives 3.
    EXPECT_EQ(num("ship hull"), std::min(3.0, 1 + fix));
  }
}

TEST_F(Answers, ADialogAnswersOnceAndOpenOffersTakeEveryClick) {
  land();
  set({{"Event Type", "sos"}, {"Event Name", "scrap_mine"}, {"Mines in Cargo", 3}, {"Scrap", 0}});
  station()._customEvent_CreateEventBox();
  station().put(station()._StockEventNumber, "_StockEventNumber", 1.0);
  // Answers twice at once and again after 50 ms, then asks for a close, all before the box is
  // gone. One sale must count: 3 - 1 = 2 mines and 25 scrap, where two would leave 1 and 50.
  station()._customEvent_SOS_A_zero();
  station()._customEvent_SOS_A_zero();
  ms(50);
  station()._customEvent_SOS_A_zero();
  station()._customEvent_CloseEvent();
  EXPECT_EQ(num("Mines in Cargo"), 2);
  EXPECT_EQ(num("Scrap"), 25);
  ms(200);
  EXPECT_EQ(text("Event Name"), "null");

  // The cheap fix stays open: each click repairs one more point until the hull is full.
  set({{"Event Type", "unsignal"}, {"Event Name", "lowprice_fix"}, {"ship hull", 1}, {"ship hull MAX", 3},
       {"Scrap", 80}, {"Reputation", 1000}, {"MenuType", "event"}});
  station()._customEvent_CreateEventBox();
  station().put(station()._StockEventNumber, "_StockEventNumber", 40.0);
  // Two calls take the scrap from 80 to 40 to 0, the hull from 1 to 3 and the reputation from 1000
  // to 600 to 200. The third must change nothing.
  for (int i = 0; i < 3; ++i) station()._customEvent_unsignal_A_zero();
  EXPECT_EQ(num("ship hull"), 3);
  EXPECT_EQ(num("Scrap"), 0);
  EXPECT_EQ(num("Reputation"), 200);
}

TEST_F(Answers, TheTrapKillsAShipWithoutHull) {
  land();
  set({{"Event Type", "sos"}, {"Event Name", "strangely_conserved"}, {"ship hull", 0}, {"Reputation", 0},
       {"Ending Type", "null"}});
  station()._customEvent_CreateEventBox();
  steps(50);
  station()._customEvent_SOS_A_zero();
  // The same point of damage that leaves a hull of 1 at 0 takes this one to -1, which sets the
  // ending and pays no reputation.
  EXPECT_EQ(num("ship hull"), -1);
  EXPECT_EQ(text("Ending Type"), "death_strangely_conserved");
  EXPECT_EQ(num("Reputation"), 0);
  EXPECT_TRUE(station()._Explosionflash);
  // Gives the scene change at most 600 advances of 16 and stops as soon as it happens. If it never
  // comes, the check below fails instead of the test hanging.
  for (int i = 0; i < 600 && engine->scene->ID != 3; ++i) platform::Lib::advance(16);
  EXPECT_EQ(engine->scene->ID, 3);
}
