// game.xml's attribute declarations: kind, initial value, saved or not, bounds; a later declaration of a name
// replaces the earlier one of its kind; a field that cannot be read is a data error naming the attribute.
#include <gtest/gtest.h>

#include <cmath>

#include <pugixml.hpp>

#include "orlinth/io/Xml.h"
#include "orlinth/models/GameAttributeDeclaration.h"

using orlinth::GameAttributeDeclaration;
using orlinth::GameAttributeDeclarations;

namespace {

// Runs the reader on a piece of XML whose root must be `<attributes>`; with another root, child()
// gives an empty node. A DataError from read() passes through to the caller, which the tests of
// faulty declarations rely on.
GameAttributeDeclarations declare(const char* xml) {
  // The document is destroyed on return, so the declarations have to own their names and values
  // and may not point into it.
  pugi::xml_document doc;
  // XML that does not parse is reported here as a failed expectation, which keeps a typing mistake
  // in a test from looking like a data error.
  EXPECT_TRUE(doc.load_string(xml));
  return GameAttributeDeclarations::read(orlinth::Xml::elements(doc.child("attributes")));
}

TEST(GameAttributeDeclarations, EachElementDeclaresItsKindInitialValueAndBounds) {
  const GameAttributeDeclarations d = declare(R"(<attributes>
    <number name="Global Volume" value="100" min="0" max="100"/>
    <text name="Pilot NAME" value="[insert pilot name]" length="19"/>
    <bool name="scratch" value="true" saved="false"/>
    <list name="Rows"><item order="1" value="b"/><item order="0" value="a"/></list>
    <map name="Prices"><item key="k" value="3"/></map>
    <unknown name="skipped"/>
    <number name="Global Volume" value="50"/>
  </attributes>)");
  // Seven elements leave five declarations: the second "Global Volume" takes the place of the
  // first, and the unknown tag is skipped without an error.
  ASSERT_EQ(d.all().size(), 5u);
  const GameAttributeDeclaration* volume = d.find("Global Volume");
  // find() gives null for a name that is not declared, so the pointer is asserted before it is
  // used.
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->initial.toFloat(), 50) << "the later declaration replaces the earlier";
  // The earlier element had min 0 and max 100, the later one has neither. Replacing is not
  // merging: nothing of the earlier declaration remains but its position.
  EXPECT_FALSE(volume->min) << "and its bounds with it";
  EXPECT_EQ(d.all()[0].name, "Global Volume") << "in the place of the first";
  const GameAttributeDeclaration* name = d.find("Pilot NAME");
  EXPECT_EQ(name->kind, GameAttributeDeclaration::Kind::Text);
  EXPECT_EQ(name->length, 19u);
  // This element has no `saved` field, so saving is the default and takes an explicit "false" to
  // turn off, as for "scratch" below.
  EXPECT_TRUE(name->saved);
  EXPECT_FALSE(d.find("scratch")->saved);
  // The items are written with order 1 first, so finding "a" at index 0 shows that `order` decides
  // the position, not the place in the file.
  EXPECT_EQ(d.find("Rows")->initial.asList()->get(0).toString(), "a");
  EXPECT_EQ(d.find("skipped"), nullptr);

  // The initial values are copies: a list changed in the game leaves its declaration as written.
  rt::MapPtr start = d.initialValues();
  // asList() hands out the list held by the start values, not a copy of it, so clear() really
  // empties that one.
  start->get("Rows").asList()->items.clear();
  EXPECT_EQ(d.find("Rows")->initial.asList()->size(), 2u);
  // fault() answers with a description of what is wrong, and an empty text means that the value
  // passes. The tests below use it the same way.
  EXPECT_EQ(d.find("Prices")->fault(start->get("Prices")), "");
}

// One that starts unset is no initial value: the game starts without it, and a save may hold it unset or of its
// kind, but of no other kind.
TEST(GameAttributeDeclarations, OneThatStartsUnsetIsMissingAtTheStartAndMayBeSavedUnset) {
  // "Prices" is the counterexample: a map written without items starts as an empty map, which is
  // not the same as starting unset.
  const GameAttributeDeclarations d = declare(R"(<attributes>
    <map name="Run Before Training" unset="true"/><map name="Prices"/>
    <number name="Best Time" unset="true" min="0"/><text name="Last Rival" unset="true" length="19"/></attributes>)");
  const GameAttributeDeclaration* kept = d.find("Run Before Training");
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->startsUnset);
  EXPECT_FALSE(d.find("Prices")->startsUnset);
  const rt::MapPtr start = d.initialValues();
  // The key itself has to be missing; an entry holding null would make has() true.
  EXPECT_FALSE(start->has(rt::Value("Run Before Training")));
  EXPECT_TRUE(start->has(rt::Value("Prices")));
  // Null passes here only because the declaration starts unset; the same null is a fault for
  // "Prices" below.
  EXPECT_EQ(kept->fault(rt::Value()), "");
  EXPECT_EQ(kept->fault(rt::Value::map()), "");
  // Starting unset loosens nothing about the kind: a number is still refused for a map.
  EXPECT_NE(kept->fault(rt::Value(3)), "");
  EXPECT_TRUE(kept->initialCopy().isNull()) << "what a faulty saved value gives way to";
  EXPECT_NE(d.find("Prices")->fault(rt::Value()), "");
  // A number or a text starts unset the same way, with no value written.
  for (const char* name : {"Best Time", "Last Rival"}) {
    ASSERT_TRUE(d.find(name)) << name;
    EXPECT_FALSE(start->has(rt::Value(name))) << name;
    EXPECT_EQ(d.find(name)->fault(rt::Value()), "") << name;
  }
  // Bounds still hold for a value saved later. Only min is declared, so the message gives the
  // missing upper bound as "any".
  EXPECT_EQ(d.find("Best Time")->fault(rt::Value(-1)), "is -1, outside 0 to any");
}

// What each kind may hold beyond its kind: whole numbers, texts counted in characters and of a set of values,
// lists and maps of a most size with texts of a most length. The initial value always passes.
TEST(GameAttributeDeclarations, ASavedValueIsHeldToWhatItsDeclarationAllows) {
  // The attributes share no names, so each row below is held to exactly one declaration. "Route"
  // and "Times" are written without items and start empty.
  const GameAttributeDeclarations d = declare(R"(<attributes>
    <number name="Rank" value="1" min="1" max="5" whole="true"/>
    <number name="PriceMult" value="1.5" min="0" max="1.5"/>
    <text name="Pilot NAME" value="[pilot name]" length="17"/>
    <text name="ship_type" value="balista" oneOf="null|balista|dagger"/>
    <list name="Rows" length="3" itemLength="4"><item order="0" value="a"/></list>
    <list name="Route" oneOf="normal|storm"/>
    <map name="Times" length="2" itemLength="5"/>
  </attributes>)");
  // These two helpers build list and map values from braces, so that a row can show its whole
  // value inline.
  const auto list = [](std::initializer_list<rt::Value> items) { return rt::Value::list(items); };
  const auto map = [](std::initializer_list<std::pair<const char*, rt::Value>> entries) {
    auto m = rt::newMap();
    for (const auto& [k, v] : entries) m->set(k, v);
    return rt::Value(m);
  };
  // The fault is compared as a whole text, unlike a prefix check, so a change of wording in
  // fault() has to be followed here.
  struct Case {
    const char* attribute;
    rt::Value value;
    const char* fault;  // empty: the value passes
  };
  const Case cases[] = {
      {"Rank", 3, ""},
      {"Rank", 5.0, ""},
      {"Rank", 3.5, "is 3.5, not a whole number"},
      {"Rank", 6, "is 6, outside 1 to 5"},
      {"PriceMult", 0.7, ""},
      {"Pilot NAME", "\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9", ""},
      {"Pilot NAME", "\u00c9LODIE \u00c5STR\u00d6M-BJ\u00d8", ""},
      {"Pilot NAME", "\u00c9LODIE \u00c5STR\u00d6M-BJ\u00d8R", "is a text of 18 characters, longer than 17"},
      {"Pilot NAME", "[pilot name]", ""},
      {"Pilot NAME", std::string(17, '\xff'), ""},
      {"ship_type", "dagger", ""},
      {"ship_type", "zzz", "is the text \"zzz\", none of its 3 values"},
      {"ship_type", std::string(1u << 20, 'z'), "is the text \"zzzzzzzzzzzzzzzzzzzzzzzz...\", none of its 3 values"},
      {"Rows", list({"abcd", "\u00e9\u00e9\u00e9\u00e9", 7}), ""},
      {"Rows", list({"a", "b", "c", "d"}), "is a list of 4 items, more than 3"},
      {"Rows", list({"abcde"}), "has an item of 5 characters, longer than 4"},
      {"Route", list({"storm", "normal"}), ""},
      {"Route", list({"storm", "lava"}), "has the item \"lava\", none of its 2 values"},
      {"Route", list({1}), "has a number among its items, where a text is expected"},
      {"Times", map({{"Vesk", "1m2s"}, {"Holm", 75000}}), ""},
      {"Times", map({{"a", 1}, {"b", 2}, {"c", 3}}), "is a map of 3 entries, more than 2"},
      {"Times", map({{"Vesk Holm", "1m2s"}}), "has a key of 9 characters, longer than 5"},
      {"Times", map({{"Vesk", "123m45s"}}), "has a value of 7 characters, longer than 5"},
      {"Times", map({{"Vesk", 1.7976931348623157e308}}),
       "has a value that is 1.79769313486232e+308, too large for a count"},
      {"Rows", list({std::nan("")}), "has an item that is NaN"},
  };
  for (const Case& c : cases) {
    // The cut to 40 characters keeps the row with the very long text from flooding the output when
    // it fails.
    SCOPED_TRACE(std::string(c.attribute) + " " + c.value.toString().substr(0, 40));
    // The result of find() is used unchecked, so a row may name only attributes declared above.
    EXPECT_EQ(d.find(c.attribute)->fault(c.value), c.fault);
  }
  // This covers the empty start values as well: "Route" has a oneOf set, yet its list without
  // items must pass, because there is no item to compare.
  for (const GameAttributeDeclaration& each : d.all()) EXPECT_EQ(each.fault(each.initialCopy()), "") << each.name;
}

// A declaration that says two things at once is damaged data: its initial value against its own bounds, its bounds
// against each other, a bound of another kind's (read and never held to), a name declared of two kinds; so is one
// that cannot be read (a yes/no field that is neither, a count that is none, a missing field). The error names the
// attribute, which part of the declaration and what is wrong.
TEST(GameAttributeDeclarations, ADeclarationThatContradictsItselfIsADataErrorNamingTheAttributeAndTheFault) {
  // `element` is the inside of `<attributes>` and may hold several elements, which the rows about
  // one name declared of two kinds need. `error` is the complete message.
  struct Case {
    const char* element;
    const char* error;
  };
  // Where a declaration has more than one fault, the row also fixes which is reported. With value
  // 0.5, whole="true", min 0.2 and max 0.8, neither the value nor the range is whole, and the
  // error is about the range, since no value could satisfy it. Counts are judged before they
  // become sizes, because 1e20 is above the largest 64-bit integer, about 1.8e19. An order can
  // leave a gap: a single item of order 1 leaves place 0 empty, which oneOf does not accept.
  const Case cases[] = {
      {R"(<number name="Global Volume" value="100" min="100" max="0"/>)",
       R"(game attribute "Global Volume": min 100 is above max 0)"},
      {R"(<number name="Best Time" unset="true" min="5" max="1"/>)", R"(game attribute "Best Time": min 5 is above max 1)"},
      {R"(<number name="Global Volume" value="150" min="0" max="100"/>)",
       R"(game attribute "Global Volume": value 150 is above max 100)"},
      {R"(<number name="Rank" value="0" min="1" max="5"/>)", R"(game attribute "Rank": value 0 is below min 1)"},
      {R"(<number name="Rank" value="1.5" whole="true"/>)",
       R"(game attribute "Rank": value 1.5 is not a whole number, but whole is true)"},
      {R"(<number name="Scrap Bank" value="1e300"/>)", R"(game attribute "Scrap Bank": value is 1e+300, too large for a count)"},
      {R"(<text name="Pilot NAME" value="[insert pilot name]" length="17"/>)",
       R"(game attribute "Pilot NAME": value "[insert pilot name]" is 19 characters, longer than length 17)"},
      {R"(<text name="ship_type" value="zzz" oneOf="null|balista|dagger"/>)",
       R"(game attribute "ship_type": value "zzz" is none of oneOf's 3 values)"},
      {R"(<text name="Boss Type" value="a" oneOf="a|bbbb" length="3"/>)",
       R"(game attribute "Boss Type": oneOf value "bbbb" is 4 characters, longer than length 3)"},
      {R"(<list name="Rows" length="1"><item order="0" value="a"/><item order="1" value="b"/></list>)",
       R"(game attribute "Rows": its 2 items are more than length 1)"},
      {R"(<list name="Rows" itemLength="4"><item order="0" value="abcde"/></list>)",
       R"(game attribute "Rows": item "abcde" is 5 characters, longer than itemLength 4)"},
      {R"(<list name="Route" oneOf="normal|storm"><item order="0" value="lava"/></list>)",
       R"(game attribute "Route": item "lava" is none of oneOf's 2 values)"},
      {R"(<list name="Route" oneOf="normal|storm"><item order="1" value="storm"/></list>)",
       R"(game attribute "Route": no item of order 0, where oneOf asks every item for one of its values)"},
      {R"(<list name="Route" oneOf="storm|stormy" itemLength="5"/>)",
       R"(game attribute "Route": oneOf value "stormy" is 6 characters, longer than itemLength 5)"},
      {R"(<map name="Times" length="1"><item key="a" value="1"/><item key="b" value="2"/></map>)",
       R"(game attribute "Times": its 2 entries are more than length 1)"},
      {R"(<map name="Times" itemLength="5"><item key="Vesk Holm" value="1m2s"/></map>)",
       R"(game attribute "Times": key "Vesk Holm" is 9 characters, longer than itemLength 5)"},
      {R"(<map name="Times" itemLength="5"><item key="Vesk" value="123m45s"/></map>)",
       R"(game attribute "Times": key "Vesk": value "123m45s" is 7 characters, longer than itemLength 5)"},
      {R"(<number name="Best Time" unset="true" value="0"/>)",
       R"(game attribute "Best Time": unset="true" with a value: one that starts unset has none)"},
      {R"(<map name="Run Before Training" unset="true"><item key="a" value="b"/></map>)",
       R"(game attribute "Run Before Training": unset="true" with items: one that starts unset has none)"},
      {R"(<text name="Pilot NAME" value="" min="0"/>)", R"(game attribute "Pilot NAME": min is for a number)"},
      {R"(<list name="Rows" max="3"/>)", R"(game attribute "Rows": max is for a number)"},
      {R"(<bool name="TUTORIAL DONE" value="false" whole="true"/>)",
       R"(game attribute "TUTORIAL DONE": whole is for a number)"},
      {R"(<number name="Rank" value="1" length="5"/>)", R"(game attribute "Rank": length is for a text, a list or a map)"},
      {R"(<text name="Pilot NAME" value="" itemLength="5"/>)",
       R"(game attribute "Pilot NAME": itemLength is for a list or a map)"},
      // One name of two kinds: no later declaration takes the earlier one's place.
      {R"(<number name="Global Volume" value="100"/><text name="Global Volume" value="loud"/>)",
       R"(game attribute "Global Volume": declared a number, then a text)"},
      {R"(<list name="Rows"/><number name="Rank" value="1"/><map name="Rows"/>)",
       R"(game attribute "Rows": declared a list, then a map)"},
      {R"(<bool name="TUTORIAL DONE" value="false"/><list name="TUTORIAL DONE"/>)",
       R"(game attribute "TUTORIAL DONE": declared a boolean, then a list)"},
      // A count that no size holds, checked before it becomes one.
      {R"(<text name="Pilot NAME" value="null" length="1e20"/>)",
       R"(game attribute "Pilot NAME": length 1e+20 is too large for a count)"},
      {R"(<list name="Rows" length="1e300"/>)", R"(game attribute "Rows": length 1e+300 is too large for a count)"},
      {R"(<map name="Times" itemLength="-1e20"/>)", R"(game attribute "Times": itemLength -1e+20 is no count)"},
      {R"(<text name="Pilot NAME" value="" length="-1"/>)", R"(game attribute "Pilot NAME": length -1 is no count)"},
      {R"(<list name="Rows" itemLength="2.5"/>)", R"(game attribute "Rows": itemLength 2.5 is no count)"},
      {R"(<text name="Pilot NAME" value="" length="nan"/>)",
       R"(game attribute "Pilot NAME": length "nan" is not a number)"},
      // A yes/no field is "true" or "false", and nothing else.
      {R"(<number name="Rank" value="1" whole="yes"/>)",
       R"(game attribute "Rank": whole "yes" is neither true nor false)"},
      {R"(<number name="Rank" value="1" whole="1"/>)",
       R"(game attribute "Rank": whole "1" is neither true nor false)"},
      {R"(<number name="Best Time" unset="TRUE"/>)",
       R"(game attribute "Best Time": unset "TRUE" is neither true nor false)"},
      {R"(<text name="Pilot NAME" value="" saved="no"/>)",
       R"(game attribute "Pilot NAME": saved "no" is neither true nor false)"},
      {R"(<map name="Times" saved=""/>)", R"(game attribute "Times": saved "" is neither true nor false)"},
      {R"(<bool name="TUTORIAL DONE" value="TRUE"/>)",
       R"(game attribute "TUTORIAL DONE": value "TRUE" is neither true nor false)"},
      // A field the declaration lacks names the attribute too.
      {R"(<number name="Best Time"/>)", R"(game attribute "Best Time": number is missing attribute value)"},
      {R"(<bool name="TUTORIAL DONE"/>)", R"(game attribute "TUTORIAL DONE": bool is missing attribute value)"},
      {R"(<list name="Rows"><item value="a"/></list>)", R"(game attribute "Rows": item is missing attribute order)"},
      {R"(<map name="Times"><item key="a"/></map>)", R"(game attribute "Times": item is missing attribute value)"},
      {R"(<list name="Rows"><item order="99999999" value="a"/></list>)",
       R"(game attribute "Rows": item attribute order is 99999999, beyond the limit -2147483648..65535)"},
      {R"(<number value="1"/>)", R"(a game attribute's <number> is missing attribute name)"},
      // Bounds that hold no number the game can save, also for one that starts unset.
      {R"(<number name="Rank" unset="true" whole="true" min="0.2" max="0.8"/>)",
       R"(game attribute "Rank": min 0.2 and max 0.8 hold no whole number, but whole is true)"},
      {R"(<number name="Rank" value="0.5" whole="true" min="0.2" max="0.8"/>)",
       R"(game attribute "Rank": min 0.2 and max 0.8 hold no whole number, but whole is true)"},
      {R"(<number name="Best Time" unset="true" min="1e300"/>)",
       R"(game attribute "Best Time": min 1e+300 is above every number of the game's, 2^53)"},
      {R"(<number name="Best Time" unset="true" max="-1e300"/>)",
       R"(game attribute "Best Time": max -1e+300 is below every number of the game's, -2^53)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    try {
      // The joined string is a temporary that lives until the end of this statement, so the
      // pointer from c_str() stays valid throughout the call.
      declare((std::string("<attributes>") + c.element + "</attributes>").c_str());
      // Reached only when nothing was thrown, so a declaration that loads counts as a failure.
      // Only DataError is caught below; another exception type ends the test and leaves the
      // remaining rows unrun.
      ADD_FAILURE() << "loaded";
    } catch (const orlinth::DataError& e) {
      // The whole message is compared, so it must hold the attribute's name and the fault and
      // nothing more, such as a file name in front.
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }

  // The edges of the same bounds: a value on them is no contradiction.
  for (const char* element : {
           R"(<number name="Global Volume" value="100" min="100" max="100" whole="true"/>)",
           R"(<number name="Rank" value="2.0" min="1" max="5" whole="true"/>)",
           R"(<number name="PriceMult" value="1.5" min="0" max="1.5"/>)",
           R"(<number name="Scrap Bank" value="9007199254740992"/>)",
           R"(<text name="Pilot NAME" value="ÉLODIE ÅSTRÖM-BJØ" length="17"/>)",
           R"(<text name="Game MODE" value="" oneOf="|original|bets" length="8"/>)",
           R"(<list name="Rows" length="2" itemLength="3"><item order="1" value="abc"/><item order="0" value="ÉÉÉ"/></list>)",
           R"(<list name="Rows" length="3"><item order="2" value="c"/></list>)",
           R"(<list name="Route" length="0" oneOf="normal|storm"/>)",
           R"(<map name="Times" length="1" itemLength="4"><item key="Vesk" value="1m2s"/></map>)",
           R"(<text name="Pilot NAME" value="" length="9007199254740992"/>)",
           R"(<number name="Rank" unset="true" whole="true" min="0.5" max="1"/>)",
           R"(<number name="Rank" unset="false" value="1" whole="false" saved="true"/>)",
           R"(<number name="Best Time" unset="true" min="9007199254740992"/>)",
           // the same kind again: the later takes the earlier's place; bool and boolean are one kind
           R"(<map name="Weapoms Descriptions" itemLength="64"/><map name="Weapoms Descriptions"><item key="a" value="b"/></map>)",
           R"(<bool name="TUTORIAL DONE" value="false"/><boolean name="TUTORIAL DONE" value="true" saved="false"/>)",
       }) {
    // Naming the element tells which of the many edge cases failed, since the check below is the
    // same line for each.
    SCOPED_TRACE(element);
    // Loading without an exception is all that is asked here. Among the edges, min 0.5 and max 1
    // still hold the whole number 1, 9007199254740992 is 2^53 itself and thus not above it, and
    // one item of order 2 makes a list of three places, 0 to 2, which length 3 allows.
    EXPECT_NO_THROW(declare((std::string("<attributes>") + element + "</attributes>").c_str()));
  }
}

TEST(GameAttributeDeclarations, ABoundThatIsNoNumberIsADataErrorNamingTheAttribute) {
  // These cover different refusals: a word where a number belongs, a negative count, a fractional
  // count, and a field that does not belong to a number. Each text brings its own `<attributes>`
  // root, so it goes to declare() unchanged.
  for (const char* xml : {R"(<attributes><number name="Rank" value="1" min="one"/></attributes>)",
                          R"(<attributes><text name="Pilot NAME" value="" length="-3"/></attributes>)",
                          R"(<attributes><list name="Rows" itemLength="2.5"/></attributes>)",
                          R"(<attributes><number name="Rank" value="1" oneOf="1|2"/></attributes>)"}) {
    try {
      declare(xml);
      // As above, getting past declare() means that the faulty field was accepted.
      ADD_FAILURE() << xml;
    } catch (const orlinth::DataError& e) {
      // Only the naming is checked, not the full wording. The opening quote in the searched text
      // matters: the message for an element without a name reads "a game attribute's <number>" and
      // would not match.
      EXPECT_NE(std::string(e.what()).find("game attribute \""), std::string::npos) << e.what();
    }
  }
}

}  // namespace
