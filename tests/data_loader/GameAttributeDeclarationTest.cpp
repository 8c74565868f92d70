// game.xml's attribute declarations: kind, initial value, saved or not, bounds; a later declaration of a name
// replaces the earlier one; a bound that is no number is a data error naming the attribute.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "orlinth/io/Xml.h"
#include "orlinth/models/GameAttributeDeclaration.h"

using orlinth::GameAttributeDeclaration;
using orlinth::GameAttributeDeclarations;

namespace {

GameAttributeDeclarations declare(const char* xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml));
  return GameAttributeDeclarations::read(orlinth::Xml::elements(doc.child("attributes")));
}

TEST(GameAttributeDeclarations, EachElementDeclaresItsKindInitialValueAndBounds) {
  const GameAttributeDeclarations d = declare(R"(<attributes>
    <number name="Global Volume" value="100" min="0" max="100"/>
    <text name="Pilot NAME" value="[insert pilot name]" length="17"/>
    <bool name="scratch" value="true" saved="false"/>
    <list name="Rows"><item order="1" value="b"/><item order="0" value="a"/></list>
    <map name="Prices"><item key="k" value="3"/></map>
    <unknown name="skipped"/>
    <number name="Global Volume" value="50"/>
  </attributes>)");
  ASSERT_EQ(d.all().size(), 5u);
  const GameAttributeDeclaration* volume = d.find("Global Volume");
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->initial.toFloat(), 50) << "the later declaration replaces the earlier";
  EXPECT_FALSE(volume->min) << "and its bounds with it";
  EXPECT_EQ(d.all()[0].name, "Global Volume") << "in the place of the first";
  const GameAttributeDeclaration* name = d.find("Pilot NAME");
  EXPECT_EQ(name->kind, GameAttributeDeclaration::Kind::Text);
  EXPECT_EQ(name->length, 17u);
  EXPECT_TRUE(name->saved);
  EXPECT_FALSE(d.find("scratch")->saved);
  EXPECT_EQ(d.find("Rows")->initial.asList()->get(0).toString(), "a");
  EXPECT_EQ(d.find("skipped"), nullptr);

  // The initial values are copies: a list changed in the game leaves its declaration as written.
  rt::MapPtr start = d.initialValues();
  start->get("Rows").asList()->items.clear();
  EXPECT_EQ(d.find("Rows")->initial.asList()->size(), 2u);
  EXPECT_EQ(d.find("Prices")->fault(start->get("Prices")), "");
}

// One that starts unset is no initial value: the game starts without it, and a save may hold it unset or of its
// kind, but of no other kind.
TEST(GameAttributeDeclarations, OneThatStartsUnsetIsMissingAtTheStartAndMayBeSavedUnset) {
  const GameAttributeDeclarations d = declare(R"(<attributes>
    <map name="Run Before Training" unset="true"/><map name="Prices"/></attributes>)");
  const GameAttributeDeclaration* kept = d.find("Run Before Training");
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->startsUnset);
  EXPECT_FALSE(d.find("Prices")->startsUnset);
  const rt::MapPtr start = d.initialValues();
  EXPECT_FALSE(start->has(rt::Value("Run Before Training")));
  EXPECT_TRUE(start->has(rt::Value("Prices")));
  EXPECT_EQ(kept->fault(rt::Value()), "");
  EXPECT_EQ(kept->fault(rt::Value::map()), "");
  EXPECT_NE(kept->fault(rt::Value(3)), "");
  EXPECT_TRUE(kept->initialCopy().isNull()) << "what a faulty saved value gives way to";
  EXPECT_NE(d.find("Prices")->fault(rt::Value()), "");
}

TEST(GameAttributeDeclarations, ABoundThatIsNoNumberIsADataErrorNamingTheAttribute) {
  for (const char* xml : {R"(<attributes><number name="Rank" value="1" min="one"/></attributes>)",
                          R"(<attributes><text name="Pilot NAME" value="" length="-3"/></attributes>)"}) {
    try {
      declare(xml);
      ADD_FAILURE() << xml;
    } catch (const orlinth::DataError& e) {
      EXPECT_NE(std::string(e.what()).find("game attribute \""), std::string::npos) << e.what();
    }
  }
}

}  // namespace
