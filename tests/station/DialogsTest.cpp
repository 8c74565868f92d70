// The station's dialogs: each event kind opens the events box with its exact texts and prices, the event roll
// keeps to its names, and the one-panel rule holds while a dialog is open.
#include <optional>

#include "../support/DrawRecorder.h"
#include "../support/StationLandingBoot.h"
#include "orlinth/models/Font.h"
#include "scripts/ResourceIds.h"
#include "scripts/station/StationIds.h"

namespace st = scripts::station;

namespace {

// Opens station dialogs and reads back the question and the answer captions. Tests either force an
// event and call its text step through open, or land and let the station's timers bring the
// dialog. The readers take the newest actor of a type, so leftovers have to be recycled before a
// forced dialog is read.
struct Dialog : StationBoot {
  // Opens the events box of the event as the offer step does and runs the text step after its 400 ms.
  void open(const char* type, const char* name, void (Station::*textStep)()) {
    // Clears the text and both buttons of an earlier dialog. Without this, a dialog that lacks a
    // button would seem to show the previous one's.
    for (int t : {st::EventsBoxText, st::AnswerButtonZero, st::AnswerButtonOne})
      for (const auto& a : actorsOf(t)) orlinth::Script::recycleActor(a);
    set({{"Event Type", type}, {"Event Name", name}});
    station()._customEvent_CreateEventBox();
    (station().*textStep)();
    // Gives the new actors two steps to take up their texts before a caption is read.
    steps(2);
  }
  std::string question() {
    auto t = actorsOf(st::EventsBoxText);
    return t.empty() ? "<none>" : t.back()->getActorValue("text").toString();
  }
  std::string answer(int type) {
    auto b = actorsOf(type);
    return b.empty() ? "<none>" : caption(b.back());
  }
};

}  // namespace

TEST_F(Dialog, TradeOffersShowTheirItemsAndPrices) {
  land();
  struct Case {
    const char* name;
    std::string question, first, second;
  };
  // Six rounds walk through the four offers and repeat the first two, each with a newly drawn
  // amount.
  for (int round = 0; round < 6; ++round) {
    station()._customEvent_SOS_Event();  // draws N with the text step
    set({{"Event Name", "missile_scrap"}});
    // Lets the event's own delayed text step run out, so that it cannot add a second text after
    // the forced one.
    ms(500);
    // Removes what that step made, since the offer it showed need not be the one checked in this
    // round.
    for (const auto& a : actorsOf(st::EventsBoxText)) orlinth::Script::recycleActor(a);
    for (int t : {st::AnswerButtonZero, st::AnswerButtonOne})
      for (const auto& a : actorsOf(t)) orlinth::Script::recycleActor(a);
    const std::string names[] = {"missile_scrap", "scrap_missile", "mine_scrap", "scrap_mine"};
    set({{"Event Name", names[round % 4]}});
    // Called directly, so the texts are those of the name just set and not of a drawn one.
    station().sosText();
    steps(2);
    // Read after the text step, so that the expected texts use the amount that was in force when
    // the dialog was written.
    const double n = station()._StockEventNumber;
    ASSERT_TRUE(n >= 1 && n <= 3);
    // Each item is worth 25 scrap, so an amount of 2 must read "2" and "50". Formatting through
    // rt::Value keeps decimals out of step with neither side.
    const std::string N = rt::Value(n).toString(), P = rt::Value(25 * n).toString();
    const std::string regain = "As soon as your systems regain life, ";
    const Case cases[] = {
        {"missile_scrap",
         regain + "it notifies you of a message:\n \"Hey! I have many Missiles and little Scrap, want to exchange [" +
             N + " missiles] for [" + P + " scrap]?\"",
         "Sounds good!! [+" + N + " missile] [only scrap on the ship can be used]", "Not right now, thanks."},
        {"scrap_missile",
         regain + "your radar notifies you with a message:\n \"Hi! Do you have [" + N + " missiles] to spare for [" +
             P + " scrap]?\"",
         "Yes, let's align our ships and make the deal. [-" + N + " missile]", "Nope!! [Close communication]"},
        {"mine_scrap",
         regain + "it notifies you of a message:\n \"Hey! I have many Mines and little Scrap, want to exchange [" + N +
             " mines] for [" + P + " scrap]?\"",
         "Sounds good!! [+" + N + " mine] [only scrap on the ship can be used]",
         "Not right now, thanks. [Close communication]"},
        {"scrap_mine",
         regain + "your radar notifies you with a message:\n \"Hi! Do you have [" + N + " mines] to spare for [" + P +
             " scrap]?\"",
         "Yes, let's align our ships and make the deal. [-" + N + " mines]", "Nope!! [Close communication]"},
    };
    // Relies on cases standing in the same order as names above; reorder both together.
    const Case& c = cases[round % 4];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(question(), c.question);
    EXPECT_EQ(answer(st::AnswerButtonZero), c.first);
    EXPECT_EQ(answer(st::AnswerButtonOne), c.second);
  }
}

TEST_F(Dialog, PricedSignalsCaptionTheirPrice) {
  land();
  struct Case {
    const char* type;
    const char* name;
    int low, high;
    std::string prefix, suffix;
  };
  // The bounds apply to the drawn number, not always to the price: the malfunction draws 3 to 9
  // and asks 8 times that, 24 to 72 scrap. For the other rows the number is the price.
  const Case cases[] = {
      {"sos", "malfunction_ship", 3, 9, "Give him some scrap to fix his ship. [-", " scrap]"},
      {"unsignal", "try_fix", 25, 30, "Let him try to fix the hull. [-", " scrap] [only scrap on the ship can be used]"},
      {"unsignal", "lowprice_fix", 32, 40, "Fix one hull point. [-", " scrap] [only scrap on the ship can be used]"},
      {"unsignal", "cheap_missile", 20, 25, "Buy one unsigned missile. [-", " scrap] [only scrap on the ship can be used]"},
      {"unsignal", "cheap_mine", 20, 25, "Buy one unsigned mine. [-", " scrap] [only scrap on the ship can be used]"},
      {"unsignal", "reinforce_hull", 142, 164, "Reinforce the hull. [-", " scrap] [only scrap on the ship can be used]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool sos = std::string(c.type) == "sos";
    // The two signal kinds have separate text steps, so the step has to match the event type.
    open(c.type, c.name, sos ? &Station::sosText : &Station::unsignalText);
    const double n = station()._StockEventNumber;
    EXPECT_GE(n, c.low);
    EXPECT_LE(n, c.high);
    const double price = sos ? 8 * n : n;
    EXPECT_EQ(answer(st::AnswerButtonZero), c.prefix + rt::Value(price).toString() + c.suffix);
  }
  // Depends on open having recycled the first button of the case before.
  open("unsignal", "unofficial_sell", &Station::unsignalText);
  EXPECT_EQ(answer(st::AnswerButtonZero), "<none>") << "the seller shows only the second answer";
  open("sos", "start_engine", &Station::sosText);
  const double n = station()._StockEventNumber;
  // Here the number appears in the question as a reward: a draw of 2 must promise 105 * 2 = 210
  // scrap.
  EXPECT_NE(question().find("[" + rt::Value(105 * n).toString() + " scrap]"), std::string::npos) << question();
}

TEST_F(Dialog, SignalLandingsOpenTheirDialogAfterTheEventTimer) {
  struct Case {
    const char* entry;
    const char* type;
    std::vector<std::string> names;
  };
  // Pairs a jump point entry with the event type it must lead to and the names the roll may give.
  // A new event name has to be added here, or the test fails whenever it is drawn.
  const Case cases[] = {
      {"meteorsSOS", "sos", {"nothing_shows", "fake_beacon", "repeats_message", "strangely_conserved",
                             "malfunction_ship", "missile_scrap", "scrap_missile", "mine_scrap", "scrap_mine",
                             "dagger", "staff", "knight", "ejected_ship"}},
      {"windUnidentifiedSignal", "unsignal", {"nothing_shows", "try_fix", "lowprice_fix", "cheap_missile",
                                              "cheap_mine", "unofficial_sell", "reinforce_hull"}},
  };
  for (const auto& c : cases) {
    // The name is drawn at random, so each entry is landed on several times.
    for (int landing = 0; landing < 4; ++landing) {
      SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(landing));
      // The same entry fills the whole list, so the landing is of this kind whichever position is
      // used. The call counter starts at 0 for each landing.
      land({{"Jump Point List 0", list({c.entry, c.entry, c.entry, c.entry, c.entry})}, {"Total SOS calls", 0}});
      // Type and menu state are set by the landing itself, while the box and its texts are checked
      // only after the timer.
      EXPECT_EQ(text("Event Type"), c.type);
      EXPECT_EQ(text("MenuType"), "event");
      ms(2500);
      EXPECT_EQ(actorsOf(st::EventsBoxPanel).size(), 1u);
      EXPECT_NE(std::find(c.names.begin(), c.names.end(), text("Event Name")), c.names.end()) << text("Event Name");
      EXPECT_EQ(actorsOf(st::EventsBoxText).size(), 1u);
      // While the dialog is open the store button refuses.
      auto shop = actorsOf(st::ComShopButton);
      ASSERT_EQ(shop.size(), 1u);
      // Presses the button by its event name, without a pointer; MenuType must stay "event" and
      // not pass to the store.
      shop[0]->shout(rt::Name("_customEvent_PressButton"), {});
      EXPECT_EQ(text("MenuType"), "event");
      // Only distress signals raise this counter, and by one for each landing.
      EXPECT_EQ(num("Total SOS calls"), std::string(c.type) == "sos" ? 1 : 0);
    }
  }
}

TEST_F(Dialog, TheRankUpOfferAtAShopStation) {
  land({{"Jump Point List 0", list({"normalUpgrade", "normalUpgrade", "normalUpgrade", "normalUpgrade"})},
        {"Rank Up", true}, {"Rank", 1}, {"Scrap Bank", 0}});
  EXPECT_EQ(text("Event Type"), "shop");
  // Waits past the event timer and the text step, so that the name, the medals and the button
  // exist.
  ms(2600);
  EXPECT_EQ(text("Event Name"), "rank_up");
  EXPECT_EQ(num("Rank"), 2);
  // The offer uses up the flag while it raises the rank from 1 to 2, so one promotion is not
  // granted twice.
  EXPECT_FALSE(attr("Rank Up").toBool());
  EXPECT_EQ(actorsOf(st::RankMedal).size(), 5u);
  EXPECT_EQ(answer(st::AnswerButtonZero), "[ACCEPT THE NEW RANK]");
  // The medal of rank 2 writes the rank line at (108, 176); the answer stands on the row below it.
  auto rec = DrawRecorder::installOn(*engine);
  steps(3);
  // Keeps the last matching line of the recorded steps; it stays empty if none was drawn, and the
  // assertion below then stops the test before it is read.
  std::optional<DrawRecorder::Call> line;
  for (const auto& c : rec->of("text"))
    if (c.text.rfind("Rank [2]. ", 0) == 0) line = c;
  ASSERT_TRUE(line) << "no rank line drawn";
  EXPECT_EQ(line->x, 108);
  EXPECT_EQ(line->y, 176);
  // The font height is divided by the engine's scale to bring it into the same units as the
  // actor's position.
  const double lineBottom = 176 + orlinth::Script::getFont(737)->getHeight() / orlinth::Engine::SCALE;
  ASSERT_EQ(actorsOf(st::AnswerButtonZero).size(), 1u);
  EXPECT_GE(actorsOf(st::AnswerButtonZero)[0]->getY(), lineBottom) << "the answer is drawn over the rank line";
  station()._customEvent_shop_A_zero();
  // The second press must pay nothing: the bank holds 999, not twice that.
  station()._customEvent_shop_A_zero();
  EXPECT_EQ(num("Scrap Bank"), 999);
  ms(200);
  EXPECT_DOUBLE_EQ(num("PriceMult"), 1.3);
  // The medals belong to the dialog and have to go when it closes.
  EXPECT_TRUE(actorsOf(st::RankMedal).empty());
  // Without a rank-up the shop station opens no dialog.
  land({{"Jump Point List 0", list({"normalWeapom", "normalWeapom", "normalWeapom", "normalWeapom"})},
        {"Rank Up", false}});
  EXPECT_EQ(text("Event Type"), "null");
  EXPECT_EQ(text("MenuType"), "null");
}

TEST_F(Dialog, TheBetsRunOpensWithTheGamblersRecord) {
  land({{"Amount of JUMPS", 0}, {"Did Event", false}, {"Game MODE", "bets"}, {"Dificulty MODE", "normal"},
        {"Dragons Defeated", 1}, {"Gamblers Names", list({"Major Vex"})}, {"New game Plus", 1},
        {"Reputation", 0}, {"Scrap Bank", 0}});
  ms(2500);
  EXPECT_EQ(text("Event Type"), "introbets");
  EXPECT_EQ(text("Bet Current Name"), "Major Vex");
  // The record is held as the plain number 6666, while the caption writes it with a dot between
  // the thousands and the name in capitals.
  EXPECT_EQ(num("Bet Current Top Rep"), 6666);
  EXPECT_EQ(answer(st::AnswerButtonZero), "[BEAT MAJOR VEX: 6.666]");
  EXPECT_EQ(answer(st::AnswerButtonOne), "[ACCEPT THE BET]");
  station()._customEvent_introBets_A();
  EXPECT_EQ(num("Reputation"), 500);
  EXPECT_EQ(num("Scrap Bank"), 500);
  // Accepting again must not pay again: the reputation stays at 500 instead of reaching 1000.
  station()._customEvent_introBets_A();
  EXPECT_EQ(num("Reputation"), 500);
}

TEST_F(Dialog, EscapeDeclinesASignalAndTheClockStopsInTheOptions) {
  land({{"Jump Point List 0", list({"stormSOS", "stormSOS", "stormSOS", "stormSOS", "stormSOS"})},
        {"game clock sec", 0}, {"game clock min", 0}});
  ms(2600);
  ASSERT_EQ(text("MenuType"), "event");
  const double seconds = num("game clock sec");
  // The clock runs on while the dialog is open, so the 2600 ms waited must show as at least 2
  // seconds.
  EXPECT_GE(seconds, 2);
  station().escapePressed();
  ms(200);
  EXPECT_EQ(text("MenuType"), "null");
  EXPECT_EQ(text("Event Type"), "null");
  set({{"MenuType", "options"}});
  const double before = num("game clock sec");
  // Three seconds would show clearly on a running clock, so an equal reading proves that it stands
  // still under the options menu.
  ms(3000);
  EXPECT_EQ(num("game clock sec"), before);
}

// The events box blinks as it opens and as it closes: it stops drawing for a moment about six times within its
// 0.2 s and clicks on channel 9 at each return; between the two it stands still.
TEST_F(Dialog, TheEventsBoxFlickersWithAClickWhenItOpensAndCloses) {
  land();
  set({{"Event Type", "sos"}, {"Event Name", "nothing_shows"}});
  station()._customEvent_CreateEventBox();
  auto boxes = actorsOf(st::EventsBoxPanel);
  ASSERT_EQ(boxes.size(), 1u);
  // Holds on to the actor, so the same box is watched through opening, rest and closing.
  const orlinth::ActorPtr box = boxes[0];
  // Counts the steps the box is hidden and the clicks that start on channel 9 over a span.
  const auto watch = [&](int stepsToRun) {
    std::pair<int, int> seen{0, 0};
    for (int i = 0; i < stepsToRun; ++i) {
      // Cleared before each single step, so a click is counted in the step where it starts and not
      // again in later ones.
      quiet();
      steps(1);
      if (!box->drawsImage()) ++seen.first;
      if (clip(9) == st::ClickSound) ++seen.second;
    }
    return seen;
  };
  // Nineteen steps end just short of the 200 ms after which the flicker begins.
  const auto [hiddenBefore, clicksBefore] = watch(19);
  EXPECT_EQ(hiddenBefore, 0) << "the flicker starts 200 ms in";
  EXPECT_EQ(clicksBefore, 0);
  // The span covers the whole flicker. With a period of 0.03 s, 0.2 s holds about 6.7 periods,
  // hence some six clicks with one more or less allowed.
  const auto [hidden, clicks] = watch(25);
  EXPECT_GE(clicks, 5) << "one click per return";
  EXPECT_LE(clicks, 7);
  EXPECT_GE(hidden, 5);
  EXPECT_TRUE(box->drawsImage()) << "the box shows again after its flicker";
  EXPECT_EQ(watch(100), std::make_pair(0, 0)) << "an open box stands still";
  // Closing flickers once more.
  box->say("Events Box Code", rt::Name("_customEvent_MenuOUT"), {});
  // Counted from the moment the closing is asked for, with no quiet span before it as there is at
  // the opening.
  const auto [hiddenClosing, clicksClosing] = watch(25);
  EXPECT_GE(clicksClosing, 5);
  EXPECT_GE(hiddenClosing, 5);
  // Its attributes: the flicker's period of its own and the store panel's name lists.
  EXPECT_DOUBLE_EQ(box->getValue("Events Box Code", "_FlickerLength").toFloat(), 0.03);
  // The fields are looked up by these exact strings, so the spelling has to match the script's.
  // The four weapon groups add up to the full list: 10 + 8 + 6 + 9 = 33.
  const std::pair<const char*, size_t> lists[] = {{"_WeapomsNameEMP", 10}, {"_WeapomsNameHULL", 8},
                                                  {"_WeapomsNamePIERCE", 6}, {"_WeapomsNameTOXIC", 9},
                                                  {"_WeapomsName", 33}, {"_AccessoriesNames", 15}};
  for (const auto& [field, size] : lists) {
    const rt::Value held = box->getValue("Events Box Code", field);
    // Stops here if the field is not a list, before its items are reached for.
    ASSERT_TRUE(held.isList()) << field;
    EXPECT_EQ(held.asList()->items.size(), size) << field;
  }
}

// The events box has the store panel's bank routines, reachable by name: the bank's three buttons come 200 ms
// after the picture, and the flicker runs once at a time.
TEST_F(Dialog, TheEventsBoxAnswersTheBankAndFlickerEventsByName) {
  land();
  set({{"Event Type", "sos"}, {"Event Name", "nothing_shows"}});
  station()._customEvent_CreateEventBox();
  // Lets the opening flicker finish first, since a flicker still running would keep the one asked
  // for below from starting.
  ms(700);
  const orlinth::ActorPtr box = actorsOf(st::EventsBoxPanel).at(0);
  box->say("Events Box Code", rt::Name("_customEvent_CreateBank"), {});
  // Half of the 200 ms delay: no button may be there yet. The 150 ms that follow bring the total
  // to 250, past the delay.
  ms(100);
  EXPECT_TRUE(actorsOf(scripts::res::actor::BankWithdrawButton).empty());
  ms(150);
  EXPECT_EQ(actorsOf(scripts::res::actor::BankWithdrawButton).size(), 1u);
  EXPECT_EQ(actorsOf(scripts::res::actor::BankDepositButton).size(), 1u);
  EXPECT_EQ(actorsOf(st::RecycleButton).size(), 1u);
  box->say("Events Box Code", rt::Name("_customEvent_MoveBank"), {});
  box->say("Events Box Code", rt::Name("_customEvent_Flicker"), {});
  // The flag must be up as soon as the event returns, because it is what holds off a second
  // flicker.
  EXPECT_TRUE(box->getValue("Events Box Code", "_Flickering").toBool());
  // Longer than the flicker's 0.2 s, so the flag must be down again and the box left visible.
  ms(300);
  EXPECT_FALSE(box->getValue("Events Box Code", "_Flickering").toBool());
  EXPECT_TRUE(box->drawsImage());
}
