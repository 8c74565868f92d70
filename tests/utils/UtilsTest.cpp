/*
 * Exercises the static helpers of Utils: lists and maps of loosely typed values, display
 * containers, the shared sound setting, saved slots, and number, colour and geometry functions.
 * The tests call them directly in C++, and use call() to go through the runtime's class table
 * where defaults or argument lists are worked out at run time. The slot tests keep their data
 * under a temporary directory made by a fixture. The moving helpers act through an x and y
 * adapter, so results are read from the point or sprite behind it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "orlinth/utils/Utils.h"
#include "platform/display/Sprite.h"
#include "platform/store/SharedObject.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"

using orlinth::Utils;
using rt::Value;

namespace {

// Looks the function up by class name and then by its own name, so left-out arguments get their
// defaults from the bound function, not from the C++ declaration. The named vector keeps the
// arguments alive until the call is over.
rt::Value call(const char* name, std::initializer_list<Value> args) {
  const auto* info = rt::Registry::instance().find(Utils::CLASS_NAME);
  std::vector<Value> v(args);
  return info->meta().at(name).call(rt::Args(v));
}

rt::List listOf(std::initializer_list<Value> v) { return rt::List(v); }

}  // namespace

TEST(UtilsLists, SearchAndRemoveUseLooseEquality) {
  rt::List l = listOf({1, "two", 2.0, 1});
  EXPECT_EQ(Utils::indexOf(l, 1), 0);
  EXPECT_EQ(Utils::indexOf(l, 2), 2) << "an integer finds the equal float";
  EXPECT_EQ(Utils::indexOf(l, "two"), 1);
  EXPECT_EQ(Utils::indexOf(l, 3), -1);
  EXPECT_EQ(Utils::indexOf(l, Value()), -1) << "null equals only null";
  EXPECT_TRUE(Utils::contains(l, 2.0));
  EXPECT_FALSE(Utils::contains(l, "Two"));

  // Matches sit at both ends and in the middle, so a removal that stops after the first one leaves
  // the wrong size. The size check is fatal because the items are indexed next.
  rt::List r = listOf({1, 2, 1, 3, 1});
  Utils::removeValueFromArray(r, 1);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r.items[0], 2);
  EXPECT_EQ(r.items[1], 3);

  auto shared = rt::newList({1, 2});
  Utils::clear(*shared);
  EXPECT_TRUE(shared->empty());
}

TEST(UtilsLists, NextPrevAndSwap) {
  rt::List l = listOf({"a", "b", "c"});
  struct Case { const char* op; Value current; bool wrap; const char* expected; };
  // The results for the unknown "x" fit an index of -1. next moves to 0 with or without wrap. prev
  // moves to -2, which wraps to -2 + 3 = 1, "b", and without wrap is held at the first item.
  const Case cases[] = {
      {"next", "a", true, "b"}, {"next", "c", true, "a"}, {"next", "c", false, "c"},
      {"next", "x", true, "a"}, {"next", "x", false, "a"}, {"prev", "a", true, "c"},
      {"prev", "a", false, "a"}, {"prev", "b", true, "a"}, {"prev", "x", true, "b"},
      {"prev", "x", false, "a"},
  };
  for (const Case& c : cases) {
    Value got = std::string(c.op) == "next" ? Utils::next(c.current, l, c.wrap) : Utils::prev(c.current, l, c.wrap);
    EXPECT_EQ(got.toString(), c.expected) << c.op << " " << c.current.toString() << " wrap " << c.wrap;
  }
  rt::List one = listOf({"only"});
  // Here -2 + 1 is still -1, so adding the length once would not reach the single item, yet it
  // must be found.
  EXPECT_EQ(Utils::prev("x", one).toString(), "only");
  rt::List empty;
  EXPECT_TRUE(Utils::next("a", empty).isNull());
  EXPECT_TRUE(Utils::prev("a", empty, false).isNull());
  // swap toggles between two values: given one, it returns the other. 1 matches 1.0, as in
  // indexOf.
  EXPECT_EQ(Utils::swap(1, 1.0, "other").toString(), "other");
  EXPECT_EQ(Utils::swap("other", 1, "other"), 1);
  // By name the wrap flag defaults to true.
  auto shared = rt::newList({"a", "b"});
  EXPECT_EQ(call("next", {"b", Value(shared)}).toString(), "a");
  EXPECT_EQ(call("next", {"b", Value(shared), false}).toString(), "b");
}

TEST(UtilsLists, Frames) {
  struct Case { int first, last, skip; std::vector<int> expected; };
  // skip is the number of frames left out between two picks, so 2 means steps of 3. A first frame
  // above the last counts down, and a negative skip acts like 0.
  const Case cases[] = {
      {1, 10, 2, {1, 4, 7, 10}}, {5, 1, 0, {5, 4, 3, 2, 1}}, {3, 3, 0, {3}}, {0, 3, -5, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    auto got = Utils::frames(c.first, c.last, c.skip);
    std::vector<int> ints;
    for (auto& v : got->items) ints.push_back(v.toInt());
    EXPECT_EQ(ints, c.expected) << c.first << ".." << c.last << " skip " << c.skip;
  }
}

TEST(UtilsMaps, ValuesCopiesAndLists) {
  auto inner = rt::newList();
  rt::Map m;
  m.set("a", 1);
  m.set("b", Value(inner));
  EXPECT_TRUE(Utils::mapContainsValue(m, 1.0));
  EXPECT_FALSE(Utils::mapContainsValue(m, "a")) << "keys are not values";
  EXPECT_EQ(Utils::mapCount(m), 2);
  auto copy = Utils::copyMap(m);
  EXPECT_EQ(copy->size(), 2u);
  EXPECT_TRUE(identical(copy->get("b"), Value(inner))) << "values are shared, not copied";
  EXPECT_EQ(Utils::mapToList(m, "keys")->items.at(0).toString(), "a");
  EXPECT_EQ(Utils::mapToList(m, "Keys")->items.at(0), 1) << "any other kind gives the values";
}

TEST(UtilsText, ToBooleanIsExact) {
  const std::pair<Value, bool> cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {" true", false},
                                          {"true ", false}, {"1", false},  {"", false},       {Value(), false}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(Utils::toBoolean(text), expected) << text.toString();
}

TEST(UtilsDisplay, RemoveAllChildrenAndDemouse) {
  // root holds inner and a childless sprite, and inner holds leaf. The second level shows that
  // both helpers descend into nested containers.
  auto root = std::make_shared<platform::Sprite>();
  auto inner = std::make_shared<platform::Sprite>();
  auto leaf = std::make_shared<platform::Sprite>();
  inner->addChild(leaf);
  root->addChild(inner);
  root->addChild(std::make_shared<platform::Sprite>());

  auto empty = std::make_shared<platform::Sprite>();
  Utils::demouse(*empty);
  EXPECT_TRUE(empty->mouseEnabled());
  EXPECT_TRUE(empty->mouseChildren());

  Utils::demouse(*root);
  EXPECT_FALSE(root->mouseChildren());
  EXPECT_FALSE(inner->mouseEnabled());
  EXPECT_TRUE(leaf->mouseEnabled()) << "a container without children is left alone";

  Utils::removeAllChildren(*root);
  EXPECT_EQ(root->numChildren(), 0);
  EXPECT_EQ(inner->numChildren(), 0) << "inner containers are emptied first";
  EXPECT_EQ(leaf->parent(), nullptr);
}

TEST(UtilsSound, VolumeAndPanAreLimitedAndWrittenOnChange) {
  EXPECT_EQ(Utils::set_volume(-1), 0);
  EXPECT_EQ(Utils::set_volume(2), 2) << "no upper limit";
  EXPECT_EQ(Utils::soundTransform().volume, 2);
  EXPECT_EQ(Utils::set_pan(3), 1);
  EXPECT_EQ(Utils::set_pan(-4), -1);
  EXPECT_EQ(Utils::soundTransform().pan, -1);
  // The transform is shared by the whole process, so volume and pan go back to 1 and 0 for the
  // tests that follow.
  Utils::set_volume(1);
  Utils::set_pan(0);
  // The first result is dropped because it depends on what ran before this test; the second, taken
  // straight after, must be small and not negative.
  Utils::timeFlag();
  const double second = Utils::timeFlag();
  EXPECT_GE(second, 0);
  EXPECT_LT(second, 5);
}

namespace {
// Gives each slot test its own data directory. The process id and test name are part of the path,
// so parallel runs do not read each other's slots.
class UtilsSlots : public ::testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("fd-utils-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers from an interrupted run with the same process id would make a slot look already
    // written.
    std::filesystem::remove_all(root);
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
  }
  void TearDown() override {
    // The probe is static, so a failing one left in place would break the writes of later tests.
    // Resetting it here also covers a test that stopped at a fatal assertion.
    platform::SharedObject::writeProbe = nullptr;
    std::filesystem::remove_all(root);
  }
  // A completion function that records what it was told.
  Value recorder(std::vector<bool>& told) {
    // Captures the vector by reference, so told must outlive the returned function. Recording each
    // call also exposes a completion that fires twice.
    return Value(rt::fn([&told](bool ok) { told.push_back(ok); }));
  }
  std::filesystem::path root;
};
}  // namespace

TEST_F(UtilsSlots, SaveMapKeepsOldFieldsAndLoadMapBringsThemBack) {
  std::vector<bool> told;
  rt::Map m;
  m.set("score", 12);
  m.set("name", "Ada");
  Utils::saveMap(m, "_jc-pad", recorder(told));
  // The second save has no name and a changed score. Saving writes the keys the map has and
  // deletes no others, so loading brings back 13 together with the old name.
  m.remove("name");
  m.set("score", 13);
  Utils::saveMap(m, "_jc-pad", recorder(told));
  rt::Map back;
  back.set("untouched", true);
  Utils::loadMap(back, "_jc-pad", recorder(told));
  EXPECT_EQ(told, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(back.get("score"), 13);
  EXPECT_EQ(back.get("name").toString(), "Ada") << "a field whose key left the map stays in the slot";
  EXPECT_EQ(back.get("untouched"), true);

  auto so = platform::SharedObject::getLocal("_jc-pad");
  EXPECT_EQ(Utils::loadFromSharedObject(*so, "score"), 13);
  EXPECT_TRUE(Utils::loadFromSharedObject(*so, "missing").isNull());
}

TEST_F(UtilsSlots, LoadingASlotNeverWrittenReportsTrueAndChangesNothing) {
  std::vector<bool> told;
  rt::Map m;
  m.set("keep", 1);
  Utils::loadMap(m, "never-written", recorder(told));
  EXPECT_EQ(told, std::vector<bool>{true});
  EXPECT_EQ(m.size(), 1u);
}

TEST_F(UtilsSlots, AFailedFlushIsTracedAndReportedFalseOnce) {
  auto so = platform::SharedObject::getLocal("failing");
  Utils::saveToSharedObject(*so, "x", 1);
  // Installed after the value is stored, so the failure belongs to the flush.
  platform::SharedObject::writeProbe = [](size_t) { throw std::runtime_error("disk full"); };
  std::vector<bool> told;
  rt::TraceCapture traces;
  Utils::flushSharedObject(*so, recorder(told));
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_TRUE(traces.contains("Error: Failed to flush save file: disk full"));
  // Without this the next check could be met by the first flush's message.
  traces.clear();
  Utils::flushSharedObject(*so);
  EXPECT_TRUE(traces.contains("Failed to flush")) << "without a completion function it only traces";
}

TEST(UtilsNumbers, ApproachClampAndScale) {
  // A step never passes the target: 9 + 3 would be 12, so the result is 10.
  EXPECT_EQ(Utils::approach(0, 10, 3), 3);
  EXPECT_EQ(Utils::approach(9, 10, 3), 10);
  EXPECT_EQ(Utils::approach(10, 0, 3), 7);
  EXPECT_EQ(Utils::sign(-0.5), -1);
  EXPECT_EQ(Utils::sign(0), 0);
  EXPECT_EQ(Utils::sign(NAN), 0);
  EXPECT_EQ(Utils::lerp(2, 4, 0.5), 3);
  EXPECT_EQ(call("lerp", {2, 4}), 4.0) << "t defaults to 1";
  // The two bounds may come in either order: 15 between 10 and 0 gives 10 here, whereas
  // Mathematics::clamp gives 0.
  const double clampCases[][4] = {{15, 10, 0, 10}, {-3, 10, 0, 0}, {5, 0, 10, 5}, {12, 0, 10, 10}, {-1, 0, 10, 0}};
  for (const auto& c : clampCases) EXPECT_EQ(Utils::clamp(c[0], c[1], c[2]), c[3]) << c[0];
  EXPECT_EQ(Utils::scale(5, 0, 10, 0, 100), 50);
  EXPECT_EQ(Utils::scale(15, 0, 10, 0, 100), 150);
  EXPECT_EQ(Utils::scaleClamp(15, 0, 10, 0, 100), 100);
  // Without the clamp this would be 100 + (-5 / 10) * (0 - 100) = 150.
  EXPECT_EQ(Utils::scaleClamp(-5, 0, 10, 100, 0), 100) << "reversed target range";
  EXPECT_TRUE(std::isinf(Utils::scale(1, 3, 3, 0, 1))) << "an empty range divides by zero unguarded";
}

TEST(UtilsColours, LerpAndChannels) {
  // Half of 255 is 127.5, cut to 127 = 0x7F.
  EXPECT_EQ(Utils::colorLerp(0xFF000000, 0xFFFFFFFF, 0.5), 0xFF7F7F7Fu);
  EXPECT_EQ(Utils::colorLerp(0xFF000000, 0xFFFFFFFF, 0), 0xFF000000u);
  EXPECT_EQ(Utils::colorLerp(0xFF000000, 0xFFFFFFFF, 2), 0xFFFFFFFFu);
  // The change is what gets cut, not the sum: red falls from 255 by 127.5, cut to 127, and ends at
  // 128 = 0x80. Alpha goes from 128 to 64 = 0x40.
  EXPECT_EQ(Utils::colorLerp(0x80FF0000, 0x00000000, 0.5), 0x40800000u);
  EXPECT_EQ(Utils::getColorRGB(255, 128, 0), 0xFF8000);
  EXPECT_EQ(Utils::getRed(0xAB123456), 0x12);
  EXPECT_EQ(Utils::getGreen(0xAB123456), 0x34);
  EXPECT_EQ(Utils::getBlue(0xAB123456), 0x56);
}

TEST(UtilsGeometry, AnglesAndDistances) {
  EXPECT_NEAR(Utils::angle(0, 0, 0, 10), 90, 1e-9) << "DEG is 180 / 3.1415926535897";
  // Angles run from the positive x axis towards positive y and stay non-negative, so this
  // direction is 270 and not -90.
  EXPECT_NEAR(Utils::angle(0, 0, 0, -1), 270, 1e-9);
  EXPECT_EQ(Utils::angle(0, 0, 0, 0), 0);
  EXPECT_EQ(Utils::distance(0, 0, 3, 4), 5);
  EXPECT_EQ(Utils::distance(3, 4), 5) << "the second point defaults to the origin";
  EXPECT_EQ(Utils::distanceSquared(0, 0, 3, 4), 25);
  // r holds x, y, width and height of one rectangle and then of the other. In the corner case the
  // gaps are 13 - 10 = 3 and 14 - 10 = 4, and the distance is their hypotenuse, 5.
  struct Rects { double r[8]; double expected; const char* what; };
  const Rects rects[] = {
      {{0, 0, 10, 10, 10, 0, 10, 10}, 0, "sharing an edge"},
      {{0, 0, 10, 10, 15, 2, 5, 5}, 5, "apart horizontally"},
      {{0, 20, 10, 10, 0, 0, 10, 12}, 8, "apart vertically"},
      {{0, 0, 10, 10, 13, 14, 5, 5}, 5, "corner gap 3 by 4"},
      {{0, 0, 10, 10, 2, 2, 2, 2}, 0, "overlapping"},
  };
  for (const auto& c : rects)
    EXPECT_DOUBLE_EQ(Utils::distanceRects(c.r[0], c.r[1], c.r[2], c.r[3], c.r[4], c.r[5], c.r[6], c.r[7]), c.expected)
        << c.what;
  struct PointCase { double px, py, expected; };
  // Points on the edge or at a corner count as touching and give 0; (13, 14) lies 3 and 4 beyond
  // the corner and gives 5.
  const PointCase points[] = {{5, 0, 0}, {10, 10, 0}, {5, -4, 4}, {5, 13, 3}, {13, 5, 3}, {-2, 5, 2}, {13, 14, 5}};
  for (const auto& c : points)
    EXPECT_DOUBLE_EQ(Utils::distanceRectPoint(c.px, c.py, 0, 0, 10, 10), c.expected) << c.px << "," << c.py;
  // By name the rectangle operations also take one argument list.
  EXPECT_EQ(call("distanceRects", {Value(rt::newList({0, 0, 10, 10, 15, 2, 5, 5}))}), 5.0);
}

TEST(UtilsMoving, StepAnchorPlaceRotateAndConfine) {
  platform::Point p(0, 0);
  // The adapter reads and writes p itself, so p must outlive it, and each setTo below changes what
  // the next helper starts from.
  auto xy = Utils::xyOf(p);
  Utils::stepTowards(*xy, 10, 0, 3);
  EXPECT_EQ(p, platform::Point(3, 0));
  Utils::stepTowards(*xy, 4, 0, 100);
  EXPECT_EQ(p, platform::Point(4, 0)) << "a step past the target lands on it";

  platform::Point anchor(0, 0);
  auto a = Utils::xyOf(anchor);
  p.setTo(10, 0);
  // The point is 10 away and is pulled in along the same line until it is 4 away. The default
  // distance used further down puts it on the anchor.
  Utils::anchorTo(*xy, *a, 4);
  EXPECT_NEAR(p.x, 4, 1e-12);
  Utils::anchorTo(*xy, *a, 5);
  EXPECT_NEAR(p.x, 4, 1e-12) << "within the distance it stays";
  Utils::anchorTo(*xy, *a);
  EXPECT_EQ(p, anchor);

  // Angle 0 and length 5 from (1, 2) give x = 1 + 5 * cos 0 = 6 and y = 2 + 5 * sin 0 = 2.
  Utils::angleXY(*xy, 0, 5, 1, 2);
  EXPECT_NEAR(p.x, 6, 1e-12);
  EXPECT_NEAR(p.y, 2, 1e-12);

  p.setTo(10, 0);
  Utils::rotateAround(*xy, *a, 90);
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, 10, 1e-6);
  // With false the angle is a direction, not a further turn. Turning (0, 10) by 180 would end at
  // (0, -10); instead the point lands at 180 degrees, (-10, 0), still 10 from the anchor.
  Utils::rotateAround(*xy, *a, 180, false);
  EXPECT_NEAR(p.x, -10, 1e-6);
  EXPECT_NEAR(p.y, 0, 1e-6);

  p.setTo(-50, 500);
  // The margin of 4 narrows the rectangle on each side, so -50 stops at 0 + 4 and 500 at 100 - 4.
  Utils::clampInRect(*xy, 0, 0, 100, 100, 4);
  EXPECT_EQ(p, platform::Point(4, 96));

  // Display objects move through their x and y.
  platform::Sprite s;
  // The cast selects the base type that xyOf accepts for display objects.
  auto sxy = Utils::xyOf(static_cast<platform::tween::TweenTarget&>(s));
  Utils::stepTowards(*sxy, 0, 20, 5);
  EXPECT_EQ(s.y(), 5);
}
