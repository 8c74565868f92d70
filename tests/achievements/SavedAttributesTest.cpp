// The saved game attributes: the game data's starting values, the reset's values, and a loaded save checked
// against their types.
#include "../support/AchievementBoot.h"

#include "runtime/Trace.h"
#include "scripts/achievements/SavedAttributes.h"

namespace saved = scripts::saved;

namespace {
struct SavedAttributes : AchievementBoot {};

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
    for (const auto& [k, v] : x->entries())
      if (!y->has(k) || y->get(k).toString() != v.toString()) return false;
    return true;
  }
  return saved::hasType(a, saved::Type::Number) ? a.toFloat() == b.toFloat() && saved::hasType(b, saved::Type::Number)
                                                : a.kind() == b.kind() && a.toString() == b.toString();
}

rt::Value expectedResetOf(const saved::Key& k) {
  if (k.name() == "Gamblers Names") return rt::Value(saved::defaultGamblers());
  if (k.name() == "Last MIA lists") return rt::Value(saved::defaultMIAList());
  if (k.name() == "Last MIA map") return rt::Value(saved::defaultMIAMap());
  return saved::resetOf(k);
}
// A fresh save's top record, below the reset's so that the main menu advises the training.
rt::Value initialOf(const saved::Key& k) {
  if (k.name() == "TOP Reputation") return rt::Value(25000);
  if (k.name() == "TOP Pilot") return rt::Value("Sera Holm [25.000]");
  return expectedResetOf(k);
}
}  // namespace

TEST_F(SavedAttributes, TheGameDataStartsEveryKeyAtItsResetValueButTheTopRecord) {
  EXPECT_EQ(saved::keys().size(), 92u);
  for (const saved::Key& k : saved::keys()) {
    SCOPED_TRACE(std::string(k.name()));
    const rt::Value v = attr(std::string(k.name()));
    EXPECT_TRUE(saved::hasType(v, k.type));
    EXPECT_TRUE(same(v, initialOf(k)));
  }
}

// The reset writes a whole number as an integer, whatever form the game data wrote it in (a save keeps "100",
// not "100.0").
TEST_F(SavedAttributes, TheResetWritesWholeNumbersAsIntegers) {
  for (const saved::Key& k : saved::keys()) {
    if (k.type != saved::Type::Number) continue;
    SCOPED_TRACE(std::string(k.name()));
    EXPECT_TRUE(saved::resetOf(k).isInt());
  }
  EXPECT_EQ(saved::resetOf(*saved::find("Global Volume")).toInt(), 100);
  EXPECT_EQ(saved::resetOf(*saved::find("TOP Reputation")).toInt(), 75000);
  EXPECT_EQ(saved::resetOf(*saved::find("TOP Pilot")).toString(), "Zelvina Quostad [75.000]");
  EXPECT_TRUE(saved::resetOf(*saved::find("Last MIA map")).isNull());
}

TEST_F(SavedAttributes, TheDefaultTablesHaveTheirRowsAndEntries) {
  auto mia = saved::defaultMIAList();
  ASSERT_EQ(mia->items.size(), 12u);
  EXPECT_EQ(mia->items[0].toString(), "Zelvina Quostad............................75.000");
  for (const rt::Value& row : mia->items) EXPECT_EQ(row.toString().size(), 49u) << row.toString();
  EXPECT_EQ(mia->items[9].toString().substr(43), "01.010");
  auto map = saved::defaultMIAMap();
  EXPECT_EQ(map->entries().size(), 12u);
  EXPECT_EQ(map->get(rt::Value("Zelvina Quostad")).toString(), "75000");
  EXPECT_EQ(map->get(rt::Value("Corvo Lindqvist")).toString(), "01010");
  auto gamblers = saved::defaultGamblers();
  ASSERT_EQ(gamblers->items.size(), 8u);
  EXPECT_EQ(gamblers->items[7].toString(), "Capt. Zelvina Quostad");
}

// A save whose values have the wrong types: those keys take their defaults, every other value of the save is kept,
// and the save file itself is left as it was.
TEST_F(SavedAttributes, AWronglyTypedSaveValueGivesWayToItsDefault) {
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
  EXPECT_TRUE(attr("Shaders on_off").toBool());
  EXPECT_EQ(attr("Pilot NAME").toString(), "[insert pilot name]");
  EXPECT_EQ(attr("Reputation").toInt(), 5120);
  EXPECT_EQ(attr("Dead Pilots").toFloat(), 3);
  EXPECT_EQ(attr("Ship NAME").toString(), "Tern");
  EXPECT_TRUE(attr("ach_trap").toBool());
  EXPECT_EQ(attr("legend_drunk_number").toInt(), 4);
  EXPECT_EQ(readSave()->get(rt::Value("Scrap")).toString(), "lots") << "the file is not rewritten by the load";
}

// The run a training keeps is declared starting unset: a save holding it kept, or cleared to null, loads as it was,
// with no fault reported, and a fresh game has none.
TEST_F(SavedAttributes, ASavedKeptRunLoadsAsItWasKeptOrCleared) {
  EXPECT_FALSE(orlinth::Engine::engine->gameAttributes()->has(rt::Value("Run Before Training")));
  auto kept = rt::newMap();
  kept->set(rt::Value("Scrap"), rt::Value(40));
  std::vector<std::string> traced;
  const rt::TraceSink old = rt::setTraceSink([&](const rt::TraceRecord& r) { traced.push_back(r.message); });
  writeSave({{"Run Before Training", rt::Value(kept)}});
  orlinth::Script::loadGame("mySave");
  ASSERT_TRUE(attr("Run Before Training").isMap());
  EXPECT_EQ(attr("Run Before Training").asMap()->get(rt::Value("Scrap")).toInt(), 40);
  writeSave({{"Run Before Training", rt::Value()}});
  orlinth::Script::loadGame("mySave");
  EXPECT_TRUE(attr("Run Before Training").isNull());
  rt::setTraceSink(old);
  for (const std::string& t : traced) EXPECT_EQ(t.find("Run Before Training"), std::string::npos) << t;
}
