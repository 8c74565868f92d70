// The saved game attributes: the game data's starting values, the reset's values, and a loaded save checked
// against their types.
#include "../support/AchievementBoot.h"

#include <map>
#include <string>
#include <vector>

#include "runtime/Trace.h"
#include "scripts/achievements/SavedAttributes.h"

namespace saved = scripts::saved;

namespace {
struct SavedAttributes : AchievementBoot {};

// Compares by content, not by identity. Lists must agree in length and, place by place, in the
// text of their items; maps must agree in size and in the text stored under each key, whatever the
// order. The kind of an item inside a table is not compared.
bool same(const rt::Value& a, const rt::Value& b) {
  if (a.kind() == rt::Kind::List && b.kind() == rt::Kind::List) {
    auto x = a.asList(), y = b.asList();
    if (x->items.size() != y->items.size()) return false;
    for (std::size_t i = 0; i < x->items.size(); ++i)
      if (x->items[i].toString() != y->items[i].toString()) return false;
    return true;
  }
  if (a.kind() == rt::Kind::Map && b.kind() == rt::Kind::Map) {
    auto x = a.asMap(), y = b.asMap();
    if (x->entries().size() != y->entries().size()) return false;
    // With equal sizes, finding every key of the one map in the other is enough to prove that the
    // key sets match.
    for (const auto& [k, v] : x->entries())
      if (!y->has(k) || y->get(k).toString() != v.toString()) return false;
    return true;
  }
  // Numbers are equal by value, so an integer 100 matches a 100.0, but both sides must be numbers.
  // Everything else needs the same kind as well as the same text, which keeps the flag false apart
  // from the text "false", and a list apart from a map.
  return saved::hasType(a, saved::Type::Number) ? a.toFloat() == b.toFloat() && saved::hasType(b, saved::Type::Number)
                                                : a.kind() == b.kind() && a.toString() == b.toString();
}

// The reset values of the 92 keys as the settings panel's reset writes them; the three tables take copies of the
// default tables (null here).
struct ResetValue {
  const char* name;
  saved::Type type;
  rt::Value value;
};
// The expected values are written out here by hand and not taken from the code under test, so a
// change to a key's type or reset value there shows up as a failure. The table is built on the
// first call and shared by reference afterwards.
const std::vector<ResetValue>& resetValues() {
  using T = saved::Type;
  // The last of these is the text "null", not an empty value. Keys that hold it are of type Text
  // and are checked like other texts, while a real null in the table below marks the three keys
  // whose reset comes from a default table.
  const rt::Value no(false), yes(true), none("null");
  static const std::vector<ResetValue> v = {
      // run and game-state flags
      {"TUTORIAL", T::Flag, no}, {"TUTORIAL DONE", T::Flag, no}, {"On Going GAME", T::Flag, no},
      {"New Game Plus bool", T::Flag, no}, {"BEATED BET", T::Flag, no}, {"JUST FINISHED", T::Flag, no},
      {"Did Event", T::Flag, no}, {"Rank Up", T::Flag, no}, {"SHIP IS DEAD", T::Flag, no},
      {"ship_is_updating", T::Flag, no}, {"ship_stats", T::Flag, no},
      // settings
      {"Fullscreen ON_OFF", T::Flag, no}, {"Shaders on_off", T::Flag, yes}, {"Global Volume", T::Number, 100},
      {"Music Volume", T::Number, 100}, {"Sounds Volume", T::Number, 100}, {"Slow Time", T::Flag, no},
      // unlocked ships
      {"Unlocked dagger", T::Flag, no}, {"Unlocked staff", T::Flag, no}, {"Unlocked knight", T::Flag, no},
      // statistics over all runs
      {"Enemies Killed TOTAL", T::Number, 0}, {"Stopped Motherships", T::Number, 0}, {"Bets Won", T::Number, 0},
      {"Total Shops visited", T::Number, 0}, {"Total scrap COLLECTED", T::Number, 0},
      {"Total Ejections", T::Number, 0}, {"Total JUMPS", T::Number, 0}, {"Total SOS calls", T::Number, 0},
      {"Total Unknown events", T::Number, 0}, {"Dead Pilots", T::Number, 0}, {"Dragons Defeated", T::Number, 0},
      {"Dragons Killed", T::Number, 0}, {"Dragons Defeated on HARD", T::Number, 0},
      // leaderboard, bets and missing-in-action tables
      {"TOP Pilot", T::Text, "Zelvina Quostad [75.000]"}, {"TOP Reputation", T::Number, 75000},
      {"Bet Current Top Rep", T::Number, 3333}, {"Bet Current Name", T::Text, none},
      {"Gamblers Names", T::List, rt::Value()}, {"Last MIA lists", T::List, rt::Value()},
      {"Last MIA map", T::Map, rt::Value()},
      // run progress
      {"Dificulty MODE", T::Text, "normal"}, {"Game MODE", T::Text, none}, {"Amount of JUMPS", T::Number, 0},
      {"COMBO", T::Number, 0}, {"CurrentReputation", T::Number, 1}, {"Current Reptutation", T::Number, 1},
      {"Dificulty Level", T::Number, 1}, {"Dificulty SubLevel", T::Number, 1}, {"Distance To BOSS", T::Number, 33},
      {"Enemies Killed", T::Number, 0}, {"New game Plus", T::Number, 0}, {"Rank", T::Number, 1},
      {"Reputation", T::Number, 1}, {"Ending Type", T::Text, none}, {"Event Name", T::Text, none},
      {"Event Type", T::Text, none}, {"Landing Shop Type", T::Text, none},
      // economy and cargo
      {"Scrap Bank", T::Number, 0}, {"Scrap", T::Number, 0}, {"Total Scrap", T::Number, 0},
      {"Mines in Cargo", T::Number, 0}, {"Missiles in Cargo", T::Number, 0}, {"Extra Batteries", T::Number, 0},
      // ship, pilot and equipment
      {"ship_type", T::Text, "balista"}, {"Ship NAME", T::Text, "[insert ship name]"},
      {"Pilot NAME", T::Text, "[insert pilot name]"}, {"Accessorie Type", T::Text, none},
      {"Accessories Button 1", T::Text, none}, {"Accessories Button 2", T::Text, none},
      {"Accessories Button 3", T::Text, none}, {"Weapom Type", T::Text, none}, {"Weapoms Button 1", T::Text, none},
      {"Weapoms Button 2", T::Text, none}, {"Ship Batteries", T::Number, 1}, {"Ship Energy Cap", T::Number, 1},
      {"ship energy", T::Number, 1}, {"ship hull MAX", T::Number, 1}, {"ship hull", T::Number, 1},
      {"ship_basic_attack", T::Number, 0}, {"Ship_Engines", T::Number, 1},
      // upgrades owned and accessories active
      {"Dash UP", T::Flag, no}, {"Piercing Dash UP", T::Flag, no}, {"Stealth System UP", T::Flag, no},
      {"Shield UP", T::Flag, no}, {"Teleport UP", T::Flag, no}, {"Kinetic EMP", T::Flag, no},
      {"Energy Magnet", T::Flag, no}, {"Advanced Jump Landing", T::Flag, no}, {"Energy Eater", T::Flag, no},
      {"Scanner", T::Flag, no}, {"Spiked Hull", T::Flag, no}, {"Scrap Magnet", T::Flag, no},
  };
  return v;
}

// The value a reset leaves in a key: its reset value, or a copy of its default table.
rt::Value expectedResetOf(const ResetValue& r) {
  const std::string name = r.name;
  if (name == "Gamblers Names") return rt::Value(saved::defaultGamblers());
  if (name == "Last MIA lists") return rt::Value(saved::defaultMIAList());
  if (name == "Last MIA map") return rt::Value(saved::defaultMIAMap());
  return r.value;
}
// A fresh save's top record, below the reset's so that the main menu advises the training.
rt::Value initialOf(const ResetValue& r) {
  const std::string name = r.name;
  if (name == "TOP Reputation") return rt::Value(25000);
  if (name == "TOP Pilot") return rt::Value("Sera Holm [25.000]");
  return expectedResetOf(r);
}
}  // namespace

TEST_F(SavedAttributes, TheResetKeysAreTheNinetyTwoWithTheirTypes) {
  ASSERT_EQ(resetValues().size(), 92u);
  // Checks both directions at once. Each expected key is struck off the declared ones as it is
  // found, so a missing key fails inside the loop and an extra one is left over for the last loop.
  // Duplicate names collapse in the map, which makes its size smaller than the key list's.
  std::map<std::string, saved::Type> declared;
  for (const saved::Key& k : saved::keys()) declared[std::string(k.name())] = k.type;
  EXPECT_EQ(declared.size(), saved::keys().size()) << "a key listed twice";
  for (const ResetValue& r : resetValues()) {
    SCOPED_TRACE(r.name);
    // This has to come before the lookup by index, which would insert an unknown name with a
    // default type. It also catches a name listed twice in the expected table, because the first
    // match has already removed it.
    ASSERT_TRUE(declared.count(r.name));
    EXPECT_EQ(declared[r.name], r.type);
    declared.erase(r.name);
  }
  for (const auto& [name, type] : declared) ADD_FAILURE() << "a key the reset does not restore: " << name;
}

TEST_F(SavedAttributes, TheResetWritesEveryKeysResetValue) {
  for (const ResetValue& r : resetValues()) {
    // The three table keys have no single value to compare here; the second half of the test
    // covers them.
    if (r.value.isNull()) continue;
    SCOPED_TRACE(r.name);
    const saved::Key* k = saved::find(r.name);
    ASSERT_TRUE(k);
    EXPECT_TRUE(same(saved::resetOf(*k), r.value)) << saved::resetOf(*k).toString();
  }
  // Every key away from its reset value, the tables changed; the reset puts each back.
  for (const ResetValue& r : resetValues()) {
    // The new value keeps the key's type but differs from the reset value for each kind: 100
    // becomes 107.5, a flag is flipped, a text gets a prefix, a list shrinks to one foreign row
    // and a map is emptied. A key that the reset skipped therefore can't pass by chance.
    rt::Value changed;
    switch (r.type) {
      case saved::Type::Number: changed = rt::Value(r.value.toFloat() + 7.5); break;
      case saved::Type::Text: changed = rt::Value(std::string("changed ") + r.name); break;
      case saved::Type::Flag: changed = rt::Value(!r.value.toBool()); break;
      case saved::Type::List: changed = rt::Value::list({rt::Value("extra row")}); break;
      case saved::Type::Map: changed = rt::Value(rt::newMap()); break;
    }
    set({{r.name, changed}});
  }
  saved::resetAll(*saved::defaultGamblers(), *saved::defaultMIAList(), *saved::defaultMIAMap());
  for (const ResetValue& r : resetValues()) {
    SCOPED_TRACE(r.name);
    const rt::Value v = attr(r.name);
    // The type is checked apart from the value because the comparison below would accept a wrong
    // kind if the expected value had the same one.
    EXPECT_TRUE(saved::hasType(v, r.type)) << v.toString();
    EXPECT_TRUE(same(v, expectedResetOf(r))) << v.toString();
  }
}

// Reads the attributes as the boot leaves them, before this test sets, loads or resets anything,
// so it checks the game data itself against the same table as the reset.
TEST_F(SavedAttributes, TheGameDataStartsEveryKeyAtItsResetValueButTheTopRecord) {
  EXPECT_EQ(saved::keys().size(), 92u);
  for (const ResetValue& r : resetValues()) {
    SCOPED_TRACE(r.name);
    const rt::Value v = attr(r.name);
    EXPECT_TRUE(saved::hasType(v, r.type));
    EXPECT_TRUE(same(v, initialOf(r))) << v.toString();
  }
}

// The reset writes a whole number as an integer, whatever form the game data wrote it in (a save keeps "100",
// not "100.0").
TEST_F(SavedAttributes, TheResetWritesWholeNumbersAsIntegers) {
  for (const saved::Key& k : saved::keys()) {
    if (k.type != saved::Type::Number) continue;
    SCOPED_TRACE(std::string(k.name()));
    // The comparison used in the other tests treats 100 and 100.0 as equal, so the integer form
    // needs this check of its own.
    EXPECT_TRUE(saved::resetOf(k).isInt());
  }
  EXPECT_EQ(saved::resetOf(*saved::find("Global Volume")).toInt(), 100);
  EXPECT_EQ(saved::resetOf(*saved::find("TOP Reputation")).toInt(), 75000);
  EXPECT_EQ(saved::resetOf(*saved::find("TOP Pilot")).toString(), "Zelvina Quostad [75.000]");
  // A table key has no reset value by itself: its contents reach the full reset as arguments, and
  // asking for the single key gives null.
  EXPECT_TRUE(saved::resetOf(*saved::find("Last MIA map")).isNull());
}

TEST_F(SavedAttributes, TheDefaultTablesHaveTheirRowsAndEntries) {
  auto mia = saved::defaultMIAList();
  ASSERT_EQ(mia->items.size(), 12u);
  EXPECT_EQ(mia->items[0].toString(), "Zelvina Quostad............................75.000");
  // Rows have a fixed width of 49 characters, with dots filling the space between name and score.
  // The first has a name of 15 and a score of 6, which leaves 28 dots. A six-character score
  // therefore starts at index 43, as the next check uses.
  for (const rt::Value& row : mia->items) EXPECT_EQ(row.toString().size(), 49u) << row.toString();
  EXPECT_EQ(mia->items[9].toString().substr(43), "01.010");
  auto map = saved::defaultMIAMap();
  EXPECT_EQ(map->entries().size(), 12u);
  EXPECT_EQ(map->get(rt::Value("Zelvina Quostad")).toString(), "75000");
  // The map keeps the score as text with its leading zero, so this entry reads "01010" and not
  // "1010".
  EXPECT_EQ(map->get(rt::Value("Corvo Lindqvist")).toString(), "01010");
  auto gamblers = saved::defaultGamblers();
  ASSERT_EQ(gamblers->items.size(), 8u);
  EXPECT_EQ(gamblers->items[7].toString(), "Capt. Zelvina Quostad");

  // The rows' scores in order, each row's name keyed to its score without separators; the gamblers' titles.
  const char* scores[] = {"75.000", "64.737", "8.181", "14.677", "7.777", "8.221",
                          "8.042",  "1.986",  "2.256", "01.010", "69",    "999"};
  for (std::size_t i = 0; i < 12; ++i) {
    const std::string row = mia->items[i].toString(), score = scores[i];
    SCOPED_TRACE(row);
    // Guards the subtraction below: the sizes are unsigned, and a row no longer than its score
    // would wrap round to a huge index.
    ASSERT_GT(row.size(), score.size());
    // Searches backwards from the character just before the score, since the score can contain a
    // dot itself. For the first row that is 49 - 6 - 1 = 42, and the search passes over the
    // filling to index 14, the last letter of the name, so the name is the first 15 characters.
    const std::size_t dots = row.find_last_not_of('.', row.size() - score.size() - 1);
    ASSERT_NE(dots, std::string::npos);
    EXPECT_EQ(row.substr(row.size() - score.size()), score);
    const std::string name = row.substr(0, dots + 1);
    std::string plain;
    // Dropping the separators turns "75.000" into "75000", the form the map stores; "69" and "999"
    // stay as they are.
    for (char c : score)
      if (c != '.') plain += c;
    EXPECT_EQ(map->get(rt::Value(name)).toString(), plain);
  }
  const char* titles[] = {"Major ", "Capt. ", "Capt. ", "Major ", "Capt. ", "Major ", "Major ", "Capt. "};
  // A reverse search limited to position 0 finds the title only at the very start of the text, so
  // a title further along does not count.
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(gamblers->items[i].toString().rfind(titles[i], 0), 0u) << i;
}

// A save whose values have the wrong types: those keys take their defaults, every other value of the save is kept,
// and the save file itself is left as it was.
TEST_F(SavedAttributes, AWronglyTypedSaveValueGivesWayToItsDefault) {
  // The first five values have the wrong type, among them a 0 for a flag and a 12 for a text,
  // which a loose conversion would accept. The next three are well typed, and the last two belong
  // to names outside the 92 keys, so no type is checked for them here.
  writeSave({{"Scrap", "lots"},
             {"Last MIA lists", 7},
             {"Last MIA map", rt::Value::list({rt::Value("x")})},
             {"Shaders on_off", 0},
             {"Pilot NAME", 12},
             {"Reputation", 5120},
             {"Dead Pilots", 3},
             {"Ship NAME", "Tern"},
             {"ach_trap", true},
             {"legend_drunk_number", 4}});
  orlinth::Script::loadGame("mySave");
  EXPECT_EQ(attr("Scrap").toInt(), 0);
  EXPECT_TRUE(same(attr("Last MIA lists"), rt::Value(saved::defaultMIAList())));
  EXPECT_TRUE(same(attr("Last MIA map"), rt::Value(saved::defaultMIAMap())));
  // The default is true, so this tells the default apart from a 0 that was merely read as false.
  EXPECT_TRUE(attr("Shaders on_off").toBool());
  EXPECT_EQ(attr("Pilot NAME").toString(), "[insert pilot name]");
  EXPECT_EQ(attr("Reputation").toInt(), 5120);
  EXPECT_EQ(attr("Dead Pilots").toFloat(), 3);
  EXPECT_EQ(attr("Ship NAME").toString(), "Tern");
  EXPECT_TRUE(attr("ach_trap").toBool());
  EXPECT_EQ(attr("legend_drunk_number").toInt(), 4);
  // The wrong text must still be in the file: the defaults go into the running game only.
  EXPECT_EQ(readSave()->get(rt::Value("Scrap")).toString(), "lots") << "the file is not rewritten by the load";
}

// The run a training keeps is declared starting unset: a save holding it kept, or cleared to null, loads as it was,
// with no fault reported, and a fresh game has none.
TEST_F(SavedAttributes, ASavedKeptRunLoadsAsItWasKeptOrCleared) {
  // A fresh game doesn't hold the attribute at all, which is different from holding it with a null
  // value as in the second load below.
  EXPECT_FALSE(orlinth::Engine::engine->gameAttributes()->has(rt::Value("Run Before Training")));
  auto kept = rt::newMap();
  kept->set(rt::Value("Scrap"), rt::Value(40));
  std::vector<std::string> traced;
  // Collects the messages traced during both loads, so that they can be searched for the key's
  // name at the end.
  const rt::TraceSink old = rt::setTraceSink([&](const rt::TraceRecord& r) { traced.push_back(r.message); });
  writeSave({{"Run Before Training", rt::Value(kept)}});
  orlinth::Script::loadGame("mySave");
  ASSERT_TRUE(attr("Run Before Training").isMap());
  EXPECT_EQ(attr("Run Before Training").asMap()->get(rt::Value("Scrap")).toInt(), 40);
  // The file now holds the key with an explicit null. It must load as null, neither replaced by a
  // default nor left at the map that the first load brought in.
  writeSave({{"Run Before Training", rt::Value()}});
  orlinth::Script::loadGame("mySave");
  EXPECT_TRUE(attr("Run Before Training").isNull());
  rt::setTraceSink(old);
  // Only a message that names this key fails the test; others traced during the loads are allowed.
  for (const std::string& t : traced) EXPECT_EQ(t.find("Run Before Training"), std::string::npos) << t;
}
