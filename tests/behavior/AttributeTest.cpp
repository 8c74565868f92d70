/*
 * Checks how a stored attribute value becomes a typed runtime value when getRealValue is called.
 * The plain kinds run through one table of inputs and results, while lists, resources and scenes
 * have tests of their own because their results depend on caching or on process-wide state. That
 * state is the lookup table and the current game model: the tests that replace them save the old
 * value first and put it back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <pugixml.hpp>

#include "orlinth/behavior/Attribute.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Scene.h"

using orlinth::Attribute;

namespace {

// Builds a fresh Attribute for every call, so no cached result passes from one conversion to the
// next.
rt::Value convert(const char* type, rt::Value v) { return Attribute(1, "f", "F", std::move(v), type).getRealValue(); }

struct Case {
  const char* type;
  rt::Value value;
  rt::Value expected;  // compared by kind and value
};

TEST(Attribute, ConvertsStoredTextsByKind) {
  // In the colour rows the fourth number lands in the top byte and counts as 0 when left out, so
  // "255,0,0" gives 0x00ff0000. In "0,0,300,0" the 300 is 0x12C, whose upper bit falls in the
  // green byte. A blank or null text gives opaque black.
  const Case cases[] = {
      {"int", "12abc", 12},
      {"int", "0x1F", 31},
      {"int", " -7", -7},
      {"int", "abc", {}},
      {"int", {}, {}},
      {"actorgroup", "4", 4},
      {"number", "2.5", 2.5},
      {"float", "1e3x", 1000.0},
      {"bool", "true", true},
      {"boolean", "TRUE", false},
      {"bool", {}, false},
      {"color", "255,0,0,255", static_cast<int32_t>(0xffff0000u)},
      {"color", "255,0,0", 0x00ff0000},
      {"color", "0,0,300,0", 300},  // not masked: spills into green
      {"color", "", static_cast<int32_t>(0xff000000u)},
      {"color", {}, static_cast<int32_t>(0xff000000u)},
      {"text", "hello", "hello"},
      {"control", "left", "left"},
      {"actor", "thisactor", {}},  // the attribute's parent is never set
      {"actor", "5", 5},
      {"region", "x", {}},
      {"joint", "2", 2},
      {"no-such-kind", "1", {}},
  };
  for (const Case& c : cases) {
    rt::Value got = convert(c.type, c.value);
    SCOPED_TRACE(std::string(c.type) + " of " + c.value.toString());
    // The kind is compared on its own, so an int where a float is expected fails even if == would
    // accept the pair.
    EXPECT_EQ(got.kind(), c.expected.kind());
    EXPECT_TRUE(got == c.expected || identical(got, c.expected)) << got.toString();
  }
  // NaN is unequal to itself, so this result cannot be a row of the table above.
  EXPECT_TRUE(std::isnan(convert("number", "abc").toFloat()));
  EXPECT_TRUE(convert("number", "abc").isFloat());
}

TEST(Attribute, ListsAndMapsAreMadeOnceAndCached) {
  Attribute list(1, "f", "F", "", "list");
  rt::Value first = list.getRealValue();
  ASSERT_TRUE(first.isList());
  EXPECT_TRUE(identical(first, list.getRealValue()));
  EXPECT_TRUE(Attribute(1, "f", "F", {}, "map").getRealValue().isMap());
  // A null result is worked out again: a lookup installed later is used.
  Attribute sound(1, "f", "F", "7", "sound");
  EXPECT_TRUE(sound.getRealValue().isNull());
}

TEST(Attribute, ResourcesOfAnotherKindGiveNull) {
  // Takes a copy, not a reference; a reference would see the stub too and the last line would
  // restore nothing.
  auto saved = Attribute::lookups();
  Attribute::lookups().resource = [](int32_t id, std::string_view kind) -> rt::Value {
    // Answers for one id and one kind only, so asking for the same id as a sound shows that the
    // kind reaches the lookup.
    return id == 7 && kind == "font" ? rt::Value("font 7") : rt::Value();
  };
  EXPECT_EQ(convert("font", "7").toString(), "font 7");
  EXPECT_TRUE(convert("sound", "7").isNull());
  EXPECT_TRUE(convert("font", "null").isNull());
  EXPECT_TRUE(convert("font", "").isNull());
  Attribute::lookups() = saved;
}

TEST(Attribute, AScenesIdGivesTheSceneOfTheGameModel) {
  pugi::xml_document doc;
  doc.load_string("<game name=\"t\" width=\"640\" height=\"480\" awidth=\"640\" aheight=\"480\" scale=\"1\"><collisions/><atlases/><autotileFormats/><attributes/><groups/><cgroups/></game>");
  auto model = std::make_shared<orlinth::GameModel>(doc.document_element(), false);
  auto first = std::make_shared<orlinth::Scene>(0, "Logo");
  auto fourth = std::make_shared<orlinth::Scene>(4, "Station");
  model->scenes = {{0, first}, {4, fourth}};
  auto saved = orlinth::GameModel::instance;
  orlinth::GameModel::instance = model;
  EXPECT_EQ(convert("scene", "4").as<orlinth::Scene>(), fourth);
  // A fractional id is cut to a whole number: 4.9 finds scene 4, not 5.
  EXPECT_EQ(convert("scene", 4.9).as<orlinth::Scene>(), fourth);
  EXPECT_EQ(convert("scene", {}).as<orlinth::Scene>(), first);  // no value counts as id 0
  EXPECT_TRUE(convert("scene", "99").isNull());
  EXPECT_EQ(convert("scene", "4").asObject()->getField(rt::Name("name")).toString(), "Station");
  orlinth::GameModel::instance = saved;
}

}  // namespace
