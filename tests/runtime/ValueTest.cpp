/*
 * Pins down how the dynamic value type prints, compares, converts, shares its contents and is
 * called as a function. Each test builds its own values and depends on no other. The parsing
 * helpers for data files are tested beside the conversions, because they treat unusable text
 * differently.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/ScriptError.h"
#include "runtime/Function.h"
#include "runtime/Value.h"

using rt::Value;

// Floats print with at most fifteen significant digits, which hides rounding noise: 0.1 + 0.2 is
// slightly above 0.3 as a double but prints as 0.3. A whole float loses its decimal point and
// negative zero its sign.
TEST(Value, TextForms) {
  struct Case {
    Value v;
    const char* text;
  } cases[] = {
      {Value(), "null"},
      {Value(true), "true"},
      {Value(false), "false"},
      {Value(42), "42"},
      {Value(-7), "-7"},
      {Value(3.0), "3"},
      {Value(-0.0), "0"},
      {Value(0.1), "0.1"},
      {Value(0.1 + 0.2), "0.3"},
      {Value(1.0 / 3.0), "0.333333333333333"},
      {Value(123456789012.0), "123456789012"},
      {Value(1e21), "1e+21"},
      {Value(std::nan("")), "NaN"},
      {Value(INFINITY), "Infinity"},
      {Value(-INFINITY), "-Infinity"},
      {Value("abc"), "abc"},
      {Value::list({1, 2.5, "x"}), "[1,2.5,x]"},
  };
  for (auto& c : cases) EXPECT_EQ(c.v.toString(), c.text);
}

// Division gives a float even when it comes out even, as 6 / 3 does. Integer addition wraps:
// 2147483647 + 1 becomes the lowest int, written as a subtraction because 2147483648 does not fit
// in an int literal.
TEST(Value, IntStaysIntAndNumbersCompareByValue) {
  EXPECT_TRUE(Value(3).isInt());
  EXPECT_TRUE((Value(3) + Value(4)).isInt());
  EXPECT_TRUE((Value(3) + Value(4.0)).isFloat());
  EXPECT_TRUE((Value(6) / Value(3)).isFloat());
  EXPECT_EQ(Value(1), Value(1.0));
  EXPECT_NE(Value(1), Value("1"));
  EXPECT_EQ((Value(2147483647) + Value(1)).toInt(), -2147483647 - 1);
  EXPECT_EQ((Value("a") + Value(1)).toString(), "a1");
  EXPECT_TRUE(Value(1) < Value(1.5));
  EXPECT_TRUE(Value("a") < Value("b"));
  EXPECT_FALSE(Value() < Value(1));
}

// Text converts by its leading number and floats are cut towards zero, so -2.9 gives -2. Text
// without a number gives 0 as an int but NaN as a float.
TEST(Value, Conversions) {
  EXPECT_EQ(Value("12abc").toInt(), 12);
  EXPECT_EQ(Value("0x1F").toInt(), 31);
  EXPECT_EQ(Value("abc").toInt(), 0);
  EXPECT_EQ(Value(2.9).toInt(), 2);
  EXPECT_EQ(Value(-2.9).toInt(), -2);
  EXPECT_EQ(Value(std::nan("")).toInt(), 0);
  EXPECT_DOUBLE_EQ(Value("2.5px").toFloat(), 2.5);
  EXPECT_TRUE(std::isnan(Value("px").toFloat()));
  EXPECT_TRUE(Value("true").toBool());
  EXPECT_FALSE(Value("True").toBool());
  EXPECT_FALSE(Value().toBool());
  EXPECT_TRUE(Value(2).toBool());
  EXPECT_FALSE(Value(0.0).toBool());
}

// Text with no leading integer gives an empty optional here, so a caller can tell it from a real
// 0, which Value::toInt cannot. A bare "0x" counts as no number, and "2e" drops its unfinished
// exponent and gives 2.
TEST(Value, DataFileNumberRules) {
  struct IntCase {
    const char* text;
    std::optional<int> v;
  } ints[] = {{"12", 12}, {"12abc", 12}, {"-5", -5}, {" 7", 7}, {"0x1F", 31}, {"0xff", 255},
              {"abc", std::nullopt}, {"", std::nullopt}, {"0x", std::nullopt}, {"3.9", 3}};
  for (auto& c : ints) EXPECT_EQ(rt::parseLeadingInt(c.text), c.v) << c.text;

  struct FloatCase {
    const char* text;
    double v;
  } floats[] = {{"1.5", 1.5}, {"-0.25x", -0.25}, {"3", 3}, {".5", 0.5}, {"1e3", 1000}, {"2e", 2}};
  for (auto& c : floats) EXPECT_DOUBLE_EQ(rt::parseLeadingFloat(c.text), c.v) << c.text;
  EXPECT_TRUE(std::isnan(rt::parseLeadingFloat("x1")));
  EXPECT_TRUE(std::isnan(rt::parseLeadingFloat("")));

  EXPECT_TRUE(rt::parseFlag("true"));
  // The match is exact: other case, a leading space or a 1 all read as false.
  for (auto* f : {"TRUE", "1", "yes", " true", ""}) EXPECT_FALSE(rt::parseFlag(f)) << f;
}

TEST(Value, ListsAndMapsAreShared) {
  Value attrs = Value::map();
  Value l = Value::list({1, 2});
  attrs.asMap()->set("Scores", l);
  // The push comes after the list was stored in the map, so seeing the 3 there proves that both
  // hold one list.
  l.asList()->push(3);
  EXPECT_EQ(attrs.get("Scores").toString(), "[1,2,3]");
  EXPECT_EQ(attrs.get("Scores").get("length").toInt(), 3);
  EXPECT_TRUE(attrs.get("missing").isNull());
  EXPECT_EQ(l.at(1).toInt(), 2);
  EXPECT_TRUE(l.at(9).isNull());

  auto m = rt::newMap();
  m->set("b", 1);
  m->set("a", 2);
  m->set("c", 3);
  m->remove("a");
  m->set(5, "five");
  EXPECT_EQ(Value(m).toString(), "{b => 1, c => 3, 5 => five}");
  EXPECT_EQ(m->get(5.0).toString(), "five");  // 5 and 5.0 are one key
}

// A typed callable gets its arguments converted to its parameter types, while one taking rt::Args
// sees them as passed, with their count. A missing argument arrives as null, which is what adds 1
// to called.
TEST(Value, FunctionsFromCallables) {
  auto add = rt::fn([](int a, double b) { return a + b; });
  EXPECT_DOUBLE_EQ(Value(add)(2, 0.5).toFloat(), 2.5);
  auto raw = rt::fn([](rt::Args a) { return Value(static_cast<int>(a.size())); });
  EXPECT_EQ(Value(raw)(1, 2, 3).toInt(), 3);
  int called = 0;
  auto missing = rt::fn([&](const Value& a, const Value& b) { called += b.isNull(); });
  Value{missing}(1);
  EXPECT_EQ(called, 1);
  EXPECT_THROW(Value()(1), rt::ScriptError);
}
