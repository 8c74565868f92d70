// The display tree: child lists, stage events, coordinates, bounds, properties by name, hit testing and
// mouse dispatch through Stage::injectMouse.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilesheet.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/tween/Actuate.h"

using namespace platform;

namespace {
// Names do double duty in these tests: order() spells out a child list with them, and the event
// logs use them to say who was called.
SpritePtr named(const std::string& n) {
  auto s = Sprite::create();
  s->setName(n);
  return s;
}
// Joins the names from index 0 upwards, so "dab" means d at 0, a at 1 and b at 2. The result is
// only unambiguous while the children have one-letter names.
std::string order(const DisplayObjectContainer& c) {
  std::string s;
  for (auto& k : c.children()) s += k->name();
  return s;
}
// The rectangle is drawn from the sprite's own origin and the place is set through x and y. Local
// bounds therefore start at (0, 0), and x and y count in the parent's coordinates.
SpritePtr box(const std::string& n, double x, double y, double w, double h) {
  auto s = named(n);
  s->graphics().beginFill(0xFF0000);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  s->setX(x);
  s->setY(y);
  return s;
}
}  // namespace

// Each step works on the list left by the step before it, so inserting or reordering a call
// changes the expected strings that follow.
TEST(DisplayList, ChildIndexOperations) {
  auto c = named("c");
  auto a = named("a"), b = named("b"), d = named("d");
  c->addChild(a);
  c->addChild(b);
  c->addChildAt(d, 0);
  EXPECT_EQ(order(*c), "dab");
  // The index is the place in the finished list: d leaves 0, a and b move down by one, and d lands
  // at 2.
  c->setChildIndex(d, 2);
  EXPECT_EQ(order(*c), "abd");
  // Only the two named children trade places; b keeps index 1.
  c->swapChildren(a, d);
  EXPECT_EQ(order(*c), "dba");
  c->addChild(d);  // already a child: moves to the top
  EXPECT_EQ(order(*c), "bad");
  EXPECT_EQ(c->getChildIndex(a), 1);
  EXPECT_EQ(c->getChildByName("d"), d);
  // The removed child is handed back and loses its parent, while the children above it move down:
  // "bad" becomes "ad".
  EXPECT_EQ(c->removeChildAt(0), b);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(order(*c), "ad");
  EXPECT_EQ(c->numChildren(), 2);
  EXPECT_TRUE(c->contains(a));
  // A container counts as containing itself, which the cycle check on adding also has to reckon
  // with.
  EXPECT_TRUE(c->contains(c.get()));
  EXPECT_FALSE(c->contains(b));
}

// A child sits in one list at a time. Adding it to p2 must take it out of p1 first, or two parents
// would both list it while parent() names just one.
TEST(DisplayList, AddingMovesFromTheOldParent) {
  auto p1 = named("p1"), p2 = named("p2"), k = named("k");
  p1->addChild(k);
  p2->addChild(k);
  EXPECT_EQ(p1->numChildren(), 0);
  EXPECT_EQ(k->parent(), p2.get());
}

// Two kinds of error are told apart: an index outside the list gives std::out_of_range, and an
// object in the wrong relationship gives std::invalid_argument.
TEST(DisplayList, MisuseThrowsTheFrameworkErrors) {
  auto c = named("c"), k = named("k"), stranger = named("s");
  c->addChild(k);
  EXPECT_THROW(c->getChildAt(1), std::out_of_range);
  // With one child, a new one may go in at 0 or 1, so 3 is out of range. For setChildIndex just
  // below, 1 is already too far, because moving a child does not lengthen the list.
  EXPECT_THROW(c->addChildAt(stranger, 3), std::out_of_range);
  EXPECT_THROW(c->setChildIndex(k, 1), std::out_of_range);
  EXPECT_THROW(c->removeChild(stranger), std::invalid_argument);
  // k is a child of c, so putting c under k would close a loop in the tree, and any walk up the
  // parents would not end.
  EXPECT_THROW(k->addChild(c), std::invalid_argument);
  EXPECT_THROW(c->addChild(c), std::invalid_argument);
  // The refused calls must leave the list as it was, with no half-done insertion or removal.
  EXPECT_EQ(order(*c), "k");
}

// The test's own pointer keeps k alive after c is destroyed at the end of the inner block. The
// parent link has to be cleared at that moment, or k would go on pointing at a dead container.
TEST(DisplayList, ChildrenOutliveTheirParentWithoutAParent) {
  auto k = named("k");
  {
    auto c = named("c");
    c->addChild(k);
  }
  EXPECT_EQ(k->parent(), nullptr);
}

// Only outer is added and removed directly; inner has to hear of it through its ancestor.
TEST(DisplayList, StageEventsReachTheWholeSubtree) {
  auto stage = Stage::create(100, 100);
  auto outer = named("outer"), inner = named("inner");
  outer->addChild(inner);
  std::vector<std::string> log;
  for (auto* o : {outer.get(), inner.get()}) {
    // The name is copied into the closures because n ends with the loop pass, while the listeners
    // run later. The log is taken by reference and outlives the calls.
    std::string n = o->name();
    o->addEventListener(Event::ADDED_TO_STAGE, [&log, n](Event&) { log.push_back("+" + n); });
    o->addEventListener(Event::REMOVED_FROM_STAGE, [&log, n](Event&) { log.push_back("-" + n); });
  }
  stage->addChild(outer);
  EXPECT_EQ(inner->stage(), stage.get());
  stage->removeChild(outer);
  EXPECT_EQ(inner->stage(), nullptr);
  // The parent is told before its child in both directions, on removal as well as on adding.
  EXPECT_EQ(log, (std::vector<std::string>{"+outer", "+inner", "-outer", "-inner"}));
}

TEST(DisplayList, CoordinatesThroughTheTree) {
  auto stage = Stage::create(200, 200);
  auto a = named("a");
  a->setX(10);
  a->setY(20);
  a->setScaleX(2);
  auto b = named("b");
  b->setRotation(90);
  b->setX(5);
  a->addChild(b);
  stage->addChild(a);
  // Worked from the inside out: turning (1, 0) by 90 degrees gives (0, 1), b's x makes it (5, 1),
  // a's scale makes it (10, 1), and a's place makes it (20, 21).
  Point g = b->localToGlobal({1, 0});
  EXPECT_NEAR(g.x, 10 + 2 * 5, 1e-9);
  EXPECT_NEAR(g.y, 20 + 1, 1e-9);
  Point l = b->globalToLocal(g);
  EXPECT_NEAR(l.x, 1, 1e-9);
  EXPECT_NEAR(l.y, 0, 1e-9);
  // A scroll rectangle moves the content by its corner.
  a->setScrollRect(Rectangle(4, 0, 50, 50));
  // The corner is taken off before a's own scale applies, so b's origin at 5 becomes 1, then 2
  // after scaling, and 12 on the stage.
  EXPECT_NEAR(b->localToGlobal({0, 0}).x, 10 + 2 * (5 - 4), 1e-9);
}

// The extents cover the sprite's drawing together with its children. The box spans 0 to 10 and the
// child 12 to 14, so the width is 14 with the gap included, and the height is the larger of 4 and
// 8.
TEST(DisplayList, WidthAndHeightAreDrawnExtents) {
  auto s = box("s", 0, 0, 10, 4);
  auto kid = box("k", 12, 0, 2, 8);
  s->addChild(kid);
  EXPECT_DOUBLE_EQ(s->width(), 14);
  EXPECT_DOUBLE_EQ(s->height(), 8);
  // Setting a width works by changing the scale: 28 over the unscaled 14 gives 2.
  s->setWidth(28);
  EXPECT_DOUBLE_EQ(s->scaleX(), 2);
  // Width and height are measured along the parent's axes, so a quarter turn swaps them: the
  // scaled 28 now runs down and the 8 runs across.
  s->setRotation(90);
  EXPECT_NEAR(s->width(), 8, 1e-9);
  EXPECT_NEAR(s->height(), 28, 1e-9);
  auto empty = named("e");
  empty->setWidth(50);  // nothing to scale
  EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
  EXPECT_DOUBLE_EQ(empty->width(), 0);
}

TEST(DisplayList, PropertiesByName) {
  // One sprite goes through the whole table, so earlier rows affect later ones. Rotation returns
  // to 0 before width and height are set, because those are measured after turning. An alpha of
  // 1.5 is capped at 1, 270 degrees reads back as -90, and an unknown name is ignored and reads as
  // 0.
  auto s = box("s", 0, 0, 10, 10);
  struct Case { const char* name; double value; double readBack; };
  for (auto c : {Case{"x", 3.5, 3.5}, Case{"y", -2, -2}, Case{"scaleX", 2, 2}, Case{"scaleY", 0.5, 0.5},
                 Case{"rotation", 270, -90}, Case{"alpha", 1.5, 1}, Case{"alpha", 0.25, 0.25}, Case{"rotation", 0, 0},
                 Case{"width", 30, 30}, Case{"height", 4, 4}, Case{"unknown", 5, 0}}) {
    s->setProperty(c.name, c.value);
    EXPECT_NEAR(s->getProperty(c.name), c.readBack, 1e-9) << c.name;
  }
}

TEST(DisplayList, MatrixRoundTripsThroughTheProperties) {
  auto s = named("s");
  Matrix m;
  // The negative x scale mirrors the object. Splitting the matrix into scale and rotation has to
  // keep that mirroring, or the rebuilt matrix would show the object unflipped.
  m.scale(-2, 3);
  m.rotate(0.3);
  m.translate(7, 8);
  s->transform().setMatrix(m);
  Matrix back = s->transform().matrix();
  s->setRotation(s->rotation());  // rebuilds from scale and rotation
  Matrix rebuilt = s->transform().matrix();
  // Only the four linear terms go through the split and back, hence the tolerance. The matrix read
  // before the rebuild must equal the one that was set.
  for (auto [x, y] : {std::pair{back.a, rebuilt.a}, {back.b, rebuilt.b}, {back.c, rebuilt.c}, {back.d, rebuilt.d}})
    EXPECT_NEAR(x, y, 1e-9);
  EXPECT_EQ(back, m);
}

TEST(DisplayList, GraphicsHitTestFollowsTheEvenOddFill) {
  Graphics g;
  g.beginFill(0);
  // Both rectangles belong to one fill, so a point in the inner one lies within two outlines, an
  // even number, and is not filled. (5, 5) therefore misses while (8, 5), inside the outer one
  // only, hits.
  g.drawRect(0, 0, 10, 10);
  g.drawRect(3, 3, 4, 4);  // a hole
  g.endFill();
  g.beginFill(0);
  // The second fill is a separate figure. (27, 2) lies within its bounding box but in the notch,
  // so a test against the box alone would wrongly report a hit; (27, 8) is in the foot.
  g.moveTo(20, 0);  // a concave L
  g.lineTo(24, 0);
  g.lineTo(24, 6);
  g.lineTo(30, 6);
  g.lineTo(30, 10);
  g.lineTo(20, 10);
  g.endFill();
  struct Case { double x, y; bool hit; };
  for (auto c : {Case{1, 1, true}, Case{5, 5, false}, Case{8, 5, true}, Case{11, 5, false}, Case{22, 2, true},
                 Case{27, 2, false}, Case{27, 8, true}}) {
    EXPECT_EQ(g.hitTest({c.x, c.y}), c.hit) << c.x << "," << c.y;
  }
  // The bounds join both fills, including the empty strip from 10 to 20 where (11, 5) misses.
  EXPECT_EQ(g.bounds(), Rectangle(0, 0, 30, 10));
  g.clear();
  EXPECT_TRUE(g.bounds().isEmpty());
  EXPECT_FALSE(g.hitTest({1, 1}));
}

TEST(DisplayList, StrokesDrawnDuringAFillGoOverIt) {
  Graphics g;
  // The line style is set before the fill begins, yet the outline must come out on top, or the red
  // would hide the inner half of the green stroke.
  g.lineStyle(2, 0x00FF00);
  g.beginFill(0xFF0000);
  g.drawRect(0, 0, 10, 10);
  g.endFill();
  // The checks take the first vertex of the first item and the last vertex of the last, so they
  // hold whether fill and outline share an item or not.
  ASSERT_GE(g.items().size(), 1u);
  // The fill's vertices come first, the outline's after (items are merged when both are solid).
  const auto& first = g.items().front().vertices.front();
  EXPECT_EQ(first.r, 0xFF);
  const auto& last = g.items().back().vertices.back();
  EXPECT_EQ(last.g, 0xFF);
  EXPECT_EQ(last.r, 0);
}

TEST(DisplayList, DrawTilesRecordLayouts) {
  auto sheet = Tilesheet::create(BitmapData::create(32, 16, true, 0));
  sheet->addTileRect({0, 0, 16, 16});
  // This tile becomes id 1, starts at x 16 of 32, hence u 0.5, and has its centre at (8, 8). The
  // first tile has id 0 and no centre given.
  sheet->addTileRect({16, 0, 16, 16}, Point(8, 8));
  Graphics g;
  // x, y, id, scale, rotation, r, g, b, alpha.
  const int all = Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA;
  // The flags set the record length: three values for place and id, one for scale, one for
  // rotation, three for colour and one for alpha make nine, so these eighteen values are two
  // records.
  sheet->drawTiles(g, {100, 50, 1, 0.5, 0, 1, 0.5, 0, 0.25, /* bad id */ 0, 0, 7, 1, 0, 1, 1, 1, 1}, false, all);
  ASSERT_EQ(g.items().size(), 1u);
  const auto& it = g.items()[0];
  ASSERT_EQ(it.vertices.size(), 4u) << "the record with a bad id is skipped";
  // Centred on (100, 50) at half size: 96..104.
  EXPECT_FLOAT_EQ(it.vertices[0].x, 96);
  // The third vertex is on the lower edge: 50 plus the 8 pixels below the centre at half size
  // gives 54.
  EXPECT_FLOAT_EQ(it.vertices[2].y, 54);
  EXPECT_FLOAT_EQ(it.vertices[0].u, 0.5f);
  // Colours are rounded to bytes, not cut off: 0.5 becomes 127.5 and then 128, and 0.25 becomes
  // 63.75 and then 64.
  EXPECT_EQ(it.vertices[0].g, 128);
  EXPECT_EQ(it.vertices[0].a, 64);
  // Count limits the tiles; an incomplete trailing record is ignored.
  Graphics h;
  // Without flags a record is three values, so seven values are two tiles and one left over. The
  // last argument, 1, stops after the first tile, which has four vertices.
  sheet->drawTiles(h, {0, 0, 0, 20, 0, 0, 40}, false, 0, 1);
  EXPECT_EQ(h.items()[0].vertices.size(), 4u);
  Graphics k;
  sheet->drawTiles(k, {0, 0, 0, 20, 0, 0, 40}, false, 0);
  EXPECT_EQ(k.items()[0].vertices.size(), 8u);
  // Blend flags reach the item.
  Graphics add;
  // A blend flag chooses how the item is drawn and adds no value to the record, so three numbers
  // still make a whole tile.
  sheet->drawTiles(add, {0, 0, 0}, false, Tilesheet::TILE_BLEND_ADD);
  EXPECT_EQ(add.items()[0].blend, BlendMode::ADD);
}

TEST(DisplayList, BlendModeNames) {
  // Names are upper case and matched exactly. An unknown name gives an empty optional, not a
  // default mode.
  EXPECT_EQ(blendModeName(BlendMode::SCREEN), "SCREEN");
  EXPECT_EQ(blendModeFromName("MULTIPLY"), BlendMode::MULTIPLY);
  EXPECT_EQ(blendModeFromName("multiply"), std::nullopt);
}

// Mouse dispatch.

class MouseDispatch : public ::testing::Test {
protected:
  // The fixture is built anew for each test, so a test may move, hide or destroy these objects
  // without affecting the next.
  StagePtr stage = Stage::create(200, 200);
  SpritePtr panel = box("panel", 10, 10, 100, 100);
  SpritePtr button = box("button", 20, 20, 30, 30);  // inside panel: stage 30..60
  std::vector<std::string> log;

  void SetUp() override {
    panel->addChild(button);
    stage->addChild(panel);
    // The casts give the list one element type, which the loop needs because the stage and the
    // sprites come from different pointer types.
    for (auto* o : {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(panel.get()),
                    static_cast<DisplayObject*>(button.get())}) {
      std::string n = o == stage.get() ? "stage" : o->name();
      for (const char* t : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::MOUSE_OVER,
                            MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT,
                            MouseEvent::RIGHT_MOUSE_DOWN, MouseEvent::MOUSE_WHEEL}) {
        std::string type = t;
        // An entry reads type@listener<target, with the delta added for the wheel. While an event
        // bubbles the listener changes and the target stays, so "mouseDown@panel<button" is the
        // panel hearing of a press on the button.
        o->addEventListener(type, [this, n, type](Event& e) {
          auto& me = static_cast<MouseEvent&>(e);
          auto* target = dynamic_cast<DisplayObject*>(e.target());
          std::string tn = target == stage.get() ? "stage" : target->name();
          log.push_back(type + "@" + n + "<" + tn + (type == "mouseWheel" ? ":" + std::to_string(me.delta) : ""));
        });
      }
    }
  }
};

TEST_F(MouseDispatch, EventsBubbleFromTheDeepestTarget) {
  // The first position the stage receives is also an entry, so the over events precede the press.
  // Roll-over goes from the outside in and names each object as its own target, while mouse-over
  // goes to the button and bubbles. The click follows the release, since both fell on the button
  // although the point moved.
  stage->injectMouse(MouseEvent::MOUSE_DOWN, 35, 35);
  stage->injectMouse(MouseEvent::MOUSE_UP, 36, 36);
  std::vector<std::string> want = {
      "rollOver@panel<panel",     "rollOver@button<button",  "mouseOver@button<button", "mouseOver@panel<button",
      "mouseOver@stage<button",   "mouseDown@button<button", "mouseDown@panel<button",  "mouseDown@stage<button",
      "mouseUp@button<button",    "mouseUp@panel<button",    "mouseUp@stage<button",    "click@button<button",
      "click@panel<button",       "click@stage<button"};
  EXPECT_EQ(log, want);
}

TEST_F(MouseDispatch, ReleaseElsewhereGivesNoClick) {
  stage->injectMouse(MouseEvent::MOUSE_DOWN, 35, 35);
  log.clear();
  // The panel ends at 110, so the release falls on the stage. Press and release have different
  // targets, and that alone rules out a click.
  stage->injectMouse(MouseEvent::MOUSE_UP, 150, 150);
  for (auto& l : log) EXPECT_EQ(l.find("click"), std::string::npos) << l;
  EXPECT_EQ(log.back(), "mouseUp@stage<stage");
}

TEST_F(MouseDispatch, MovingOutSendsOutAndRollOut) {
  stage->injectMouse(MouseEvent::MOUSE_MOVE, 35, 35);
  log.clear();
  // The panel is under the pointer before and after, so it gets neither roll-out nor roll-over. It
  // still hears mouseOut and mouseOver, because those bubble up from the old and the new target.
  stage->injectMouse(MouseEvent::MOUSE_MOVE, 80, 80);  // still in the panel, out of the button
  std::vector<std::string> want = {"mouseOut@button<button", "mouseOut@panel<button", "mouseOut@stage<button",
                                   "rollOut@button<button", "mouseOver@panel<panel", "mouseOver@stage<panel"};
  EXPECT_EQ(log, want);
}

TEST_F(MouseDispatch, TargetingRules) {
  struct Case { const char* setup; double x, y; const char* target; };
  const Case cases[] = {
      {"", 35, 35, "button"},
      {"", 15, 15, "panel"},
      {"", 150, 150, "stage"},
      {"noChildren", 35, 35, "panel"},  // panel.mouseChildren = false
      {"buttonOff", 35, 35, "panel"},   // button not mouse-enabled: the panel below gets it
      {"hidden", 35, 35, "panel"},      // invisible button
      {"scroll", 35, 35, "stage"},      // panel clipped to its top-left 10 x 10
  };
  for (const auto& c : cases) {
    // All the switches are set anew on each pass, so the setting of one case does not carry over
    // into the next.
    panel->setMouseChildren(std::string(c.setup) != "noChildren");
    button->setMouseEnabled(std::string(c.setup) != "buttonOff");
    button->setVisible(std::string(c.setup) != "hidden");
    // The clip leaves the panel visible at 10 to 20 on the stage. (35, 35) is outside it, and the
    // button is cut off along with the panel's own drawing.
    if (std::string(c.setup) == "scroll") panel->setScrollRect(Rectangle(0, 0, 10, 10));
    else panel->setScrollRect(std::nullopt);
    DisplayObject* t = stage->hitTarget(c.x, c.y);
    std::string n = t == stage.get() ? "stage" : t->name();
    EXPECT_EQ(n, c.target) << c.setup;
  }
}

TEST_F(MouseDispatch, ShapesAndBitmapsPassEventsToTheirSprite) {
  auto holder = named("holder");
  auto shape = Shape::create();
  shape->graphics().beginFill(0);
  shape->graphics().drawRect(0, 0, 10, 10);
  shape->graphics().endFill();
  holder->addChild(shape);
  auto bmp = Bitmap::create(BitmapData::create(10, 10));
  bmp->setX(20);
  holder->addChild(bmp);
  holder->setX(150);
  stage->addChild(holder);
  // On the stage the shape covers x 150 to 160 and the bitmap 170 to 180. Neither can be a mouse
  // target itself, so the sprite holding them is returned; 165 falls in the gap and reaches the
  // stage.
  EXPECT_EQ(stage->hitTarget(155, 5), holder.get());
  EXPECT_EQ(stage->hitTarget(175, 5), holder.get());
  EXPECT_EQ(stage->hitTarget(165, 5), stage.get());
  // hitTestPoint asks about the object itself in stage coordinates, so it can be true for a bitmap
  // that hitTarget never returns.
  EXPECT_TRUE(bmp->hitTestPoint(175, 5, true));
  EXPECT_FALSE(shape->hitTestPoint(165, 5, true));
}

TEST_F(MouseDispatch, RightButtonAndWheel) {
  stage->injectMouse(MouseEvent::MOUSE_DOWN, 35, 35, Stage::MouseButton::Right);
  stage->injectMouse(MouseEvent::MOUSE_WHEEL, 35, 35, Stage::MouseButton::Left, {}, -3);
  // The first injection also logs the over events, so only the last six entries are compared:
  // three for the right press and three for the wheel.
  std::vector<std::string> tail(log.end() - 6, log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"rightMouseDown@button<button", "rightMouseDown@panel<button",
                                            "rightMouseDown@stage<button", "mouseWheel@button<button:-3",
                                            "mouseWheel@panel<button:-3", "mouseWheel@stage<button:-3"}));
  // Only the left button counts here; a right press does not mark the mouse as down.
  EXPECT_FALSE(stage->mouseButtonDown());
  EXPECT_DOUBLE_EQ(button->mouseX(), 35 - 30);
}

TEST_F(MouseDispatch, ListenerRemovingItsTargetDoesNotBreakTheDispatch) {
  // Priority 10 runs this ahead of the logging listener on the same button. It drops the panel's
  // reference and the fixture's, yet the later listeners still ask the target for its name, so the
  // dispatch has to keep the target and the path to the stage alive until it ends.
  button->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { panel->removeChild(button); button.reset(); },
                           false, 10);
  stage->injectMouse(MouseEvent::MOUSE_DOWN, 35, 35);
  EXPECT_EQ(panel->numChildren(), 0);
  EXPECT_EQ(log.back(), "mouseDown@stage<button");
}

TEST(Keyboard, KeysGoToTheFocusAndBubble) {
  auto stage = Stage::create(10, 10);
  auto s = named("s");
  stage->addChild(s);
  std::vector<std::string> log;
  s->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
    log.push_back("s" + std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
  });
  stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
    auto& k = static_cast<KeyboardEvent&>(e);
    log.push_back("stage" + std::to_string(k.keyCode) + (k.shiftKey ? "S" : ""));
  });
  // With no focus set, the key goes to the stage itself, so the sprite logs nothing for 65.
  stage->injectKey(KeyboardEvent::KEY_DOWN, 65, 'a');
  stage->setFocus(s);
  // The second of the three modifiers is shift, seen as the S in the log. The sprite with the
  // focus hears the key first, then the stage by bubbling.
  stage->injectKey(KeyboardEvent::KEY_DOWN, 37, 0, {false, true, false});
  EXPECT_EQ(log, (std::vector<std::string>{"stage65", "s37", "stage37S"}));
}

TEST(DisplayList, TweenKitMovesDisplayObjectsByName) {
  // The tween kit keeps its state outside the test, so leftovers are cleared and the clock is
  // replaced before a tween starts.
  tween::Actuate::reset();
  double now = 0;
  tween::Actuate::setClock([&] { return now; });
  auto s = box("s", 0, 0, 10, 10);
  tween::Actuate::tween(s.get(), 1.0, {{"x", 100}, {"alpha", 0}}).ease(tween::Linear::easeNone);
  // The duration is in seconds and the clock in milliseconds, so 500 is half way. With linear
  // easing, x is 50 of 100 and alpha is down to 0.5.
  now = 500;
  tween::Actuate::update();
  EXPECT_NEAR(s->x(), 50, 1e-6);
  EXPECT_NEAR(s->alpha(), 0.5, 1e-6);
  // The tween was given a bare pointer, which does not keep the sprite alive. It must be gone
  // before the next update, or that update would write to freed memory.
  s.reset();  // a destroyed object stops its tweens
  now = 1000;
  tween::Actuate::update();
  EXPECT_EQ(tween::Actuate::tweenCount(), 0u);
  // The clock closure refers to the local variable now, so it has to be taken out before the test
  // returns.
  tween::Actuate::setClock(nullptr);
}
