// The jump radar: the panel's opening, layout and closing, the destination nodes (what they show, their colours,
// the click rules and the choice they write), the path line, the location marker and the jump confirmation.
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "../support/DrawRecorder.h"
#include "../support/StationSpyBoot.h"
#include "orlinth/Engine.h"
#include "scripts/routes/ActorEvents_546.h"
#include "scripts/routes/ActorEvents_610.h"
#include "scripts/routes/ActorEvents_632.h"
#include "scripts/routes/Design_337_337_RadarInterface.h"

using orlinth::ActorPtr;
using orlinth::Script;
using scripts::ActorEvents_546;
using Radar = scripts::Design_337_337_RadarInterface;

namespace {

constexpr int Panel = 540, Node = 546, Marker = 548, Confirm = 610, PathLine = 632;

// The destination nodes by route (row) and place 1 to 7: the delay after the layout and the position.
struct NodePlace {
  int delay;
  double x, y;
};
// The first index is the route and the second is the place minus one. The side rows run from 30 ms
// to 210 ms in steps of 30, the middle row from 20 ms to 140 ms in steps of 20, so the seventh
// points of the side rows arrive last.
constexpr NodePlace kNodePlaces[3][7] = {
    {{30, 214, 207}, {60, 195, 195}, {90, 214, 167}, {120, 195, 155}, {150, 214, 126}, {180, 195, 112}, {210, 214, 84}},
    {{20, 260, 196}, {40, 268, 175}, {60, 260, 154}, {80, 268, 133}, {100, 260, 112}, {120, 268, 91}, {140, 260, 71}},
    {{30, 314, 207}, {60, 332, 195}, {90, 314, 167}, {120, 332, 155}, {150, 314, 126}, {180, 332, 112}, {210, 314, 84}},
};

// Route r's entry i reads "<kind of r>" except where a test puts a word of its own.
rt::ListPtr routeOf(const char* entry) { return RoutesBoot::route(entry); }

// Starts the station as if the radar were already open: MenuType is "radar" because the tests
// create the panel themselves instead of pressing the button. The range is engines plus energy
// cap, 2 + 5 = 7, and the mothership is 30 away, so all seven places can be chosen unless a test
// changes these values.
struct RadarBoot : StationSpyBoot {
  void SetUp() override {
    StationSpyBoot::SetUp();
    enterStation({{"ship_type", "balista"}, {"Amount of JUMPS", 0}, {"Did Event", true}, {"Event Type", "null"}, {"Jump Point List 0", routeOf("storm")},
                  {"Jump Point List 1", routeOf("meteorsSOS")}, {"Jump Point List 2", routeOf("normalWeapom")},
                  {"Distance To BOSS", 30}, {"Ship_Engines", 2}, {"Ship Energy Cap", 5}, {"Scanner", false},
                  {"Game MODE", "original"}, {"WillJump", false}, {"JumpNumber", 0}, {"CurrentPath", 0},
                  {"CurrentJumpList", 0}, {"Actual Jump List", 0}, {"MenuType", "radar"}, {"TempBuyType", "null"}});
  }
  // Opens the panel as the JUMP button does and runs the opening and the layout.
  ActorPtr open() {
    ActorPtr p = create(Panel, 158, 288, "interface_1");
    if (p) p->moveTo(158, 40, 0.3, platform::tween::Expo::easeOut);
    // 700 ms cover the 400 ms before the layout and the 210 ms until the last node, so a caller
    // finds all 21 nodes in place.
    steps(70);
    return p;
  }
  // Nodes are told apart by the route and place they carry, not by position. The first match wins,
  // so nodes of an earlier panel must be gone before this is used; with no match the result is
  // null.
  ActorPtr node(int route, int place) {
    for (const ActorPtr& n : actorsOf(Node))
      if (n->getActorValue("CurrentJumpList") == rt::Value(route) && n->getActorValue("JumpNumber") == rt::Value(place))
        return n;
    return nullptr;
  }
  ActorEvents_546& sheet(const ActorPtr& n) { return actorScript<ActorEvents_546>(n, "ActorEvents_546"); }
};

}  // namespace

TEST_F(RadarBoot, OpeningLaysOutMarkerLineAndTwentyOneNodesOnTime) {
  set({{"Amount of JUMPS", 5}});
  auto l1 = routeOf("storm");
  // Only entry 6 of route 1 differs from the others, so reading one entry too early or too late
  // would show "storm" on the first node.
  l1->items[6] = rt::Value("meteorsSOS");
  set({{"Jump Point List 1", l1}});
  ActorPtr p = create(Panel, 158, 288, "interface_1");
  ASSERT_TRUE(p);
  p->moveTo(158, 40, 0.3, platform::tween::Expo::easeOut);
  EXPECT_EQ(p->getAnimation(), "balista_JumpRadar");
  // 39 steps are 390 ms, one step short of the layout; the single step after the checks completes
  // the 400 ms.
  steps(39);
  EXPECT_TRUE(actorsOf(Marker).empty());
  EXPECT_TRUE(actorsOf(PathLine).empty());
  steps(1);
  ASSERT_EQ(actorsOf(Marker).size(), 1u) << "marker and line come 400 ms after the panel";
  ASSERT_EQ(actorsOf(PathLine).size(), 1u);
  EXPECT_EQ(clip(7), 576);
  EXPECT_DOUBLE_EQ(actorsOf(PathLine)[0]->getX(), p->getX()) << "the line stands where the panel is then";
  EXPECT_DOUBLE_EQ(actorsOf(PathLine)[0]->getY(), p->getY());
  EXPECT_DOUBLE_EQ(actorsOf(Marker)[0]->getX(), 264);
  EXPECT_DOUBLE_EQ(actorsOf(Marker)[0]->getY(), 214);
  EXPECT_TRUE(actorsOf(Node).empty());
  // Each node comes at its own delay after the layout, in 10 ms steps, at its own place.
  std::map<std::pair<int, int>, int> cameAt;
  for (int step = 1; step <= 21; ++step) {
    steps(1);
    // The loop meets the standing nodes again on each step. emplace keeps the value already stored
    // for a key, so the map holds the step at which a node was first seen; a plain assignment
    // would leave 21 everywhere.
    for (const ActorPtr& n : actorsOf(Node))
      cameAt.emplace(std::make_pair(n->getActorValue("CurrentJumpList").toInt(), n->getActorValue("JumpNumber").toInt()),
                     step);
  }
  ASSERT_EQ(actorsOf(Node).size(), 21u) << "the side rows end 210 ms after the layout";
  // This is an upper bound, not an exact step, because the other nodes are measured from this one
  // and not from the layout itself.
  EXPECT_LE(cameAt[std::make_pair(1, 1)], 2);
  // For place 7 of a side row the expected gap is (210 - 20) / 10 = 19 steps after the middle
  // row's first node; for place 7 of the middle row it is (140 - 20) / 10 = 12.
  for (int r = 0; r < 3; ++r)
    for (int k = 1; k <= 7; ++k) {
      SCOPED_TRACE("route " + std::to_string(r) + " place " + std::to_string(k));
      const NodePlace& want = kNodePlaces[r][k - 1];
      ActorPtr n = node(r, k);
      ASSERT_TRUE(n);
      EXPECT_DOUBLE_EQ(n->getX(), want.x);
      EXPECT_DOUBLE_EQ(n->getY(), want.y);
      // Timed from the middle row's first node, 20 ms after the layout.
      EXPECT_EQ(cameAt[std::make_pair(r, k)] - cameAt[std::make_pair(1, 1)], (want.delay - 20) / 10);
      // The jump total a node carries is the jumps already made plus its place, here 6 at place 1
      // up to 12 at place 7.
      EXPECT_EQ(n->getActorValue("JumpAmount").toFloat(), 5 + k);
    }
  EXPECT_EQ(node(1, 1)->getAnimation(), "meteorsSOS") << "place 1 of route 1 after 5 jumps is entry 6";
}

TEST_F(RadarBoot, ClosingRemovesThePiecesAt10msAndThePanelAtTheEnd) {
  ActorPtr p = open();
  ASSERT_EQ(actorsOf(Node).size(), 21u);
  actorScript<Radar>(p, Radar::NAME)._customEvent_MenuOUT();
  // The close call removes nothing by itself; the pieces go one step later, when its first timer
  // runs.
  EXPECT_EQ(actorsOf(Node).size(), 21u);
  steps(1);
  EXPECT_TRUE(actorsOf(Node).empty()) << "every member of group 11 goes 10 ms after the close";
  EXPECT_TRUE(actorsOf(Marker).empty());
  EXPECT_TRUE(actorsOf(PathLine).empty());
  EXPECT_TRUE(p->isAlive());
  // The second call must not push back the end: 1 + 38 + 1 steps make the 400 ms counted from the
  // first close.
  actorScript<Radar>(p, Radar::NAME)._customEvent_MenuOUT();  // a second close while the first runs
  steps(38);
  EXPECT_TRUE(p->isAlive());
  steps(1);
  EXPECT_FALSE(p->isAlive()) << "recycled 400 ms after the close, once";
  // A timer started by the second close would fall due at step 41, within these 20 steps, and so
  // before the panel is taken from its pool again.
  steps(20);
  // Opening again takes the panel from its pool and starts over with the ship type of the moment.
  set({{"ship_type", "dagger"}});
  ActorPtr again = open();
  // The same object comes back, so anything it kept from its first life has to be set again on
  // creation; the new ship type in the animation shows that it was.
  EXPECT_EQ(again, p);
  EXPECT_EQ(again->getAnimation(), "dagger_JumpRadar");
  EXPECT_EQ(actorsOf(Node).size(), 21u);
}

TEST_F(RadarBoot, NodesShowTheirKindRangeAndMothership) {
  struct Case {
    const char* entry;
    int place;
    rt::Value distance;
    bool scanner;
    const char* animation;
    const char* label;
    bool tinted;
  };
  // Range 2 + 3 = 5.
  const Case cases[] = {
      {"meteorsSOS", 3, 30, false, "meteorsSOS", "<[3pc] METEORS [SOS SIGNAL]", false},
      {"stormSOS", 6, 9, false, "storm", "<[6pc] STORM", true},
      {"normalWeapom", 6, 9, false, "normal", "<[6pc] EMPTY SPACE [WEAK SIGNAL FROM A SHOP]", true},
      {"normalUpgrade", 7, 30, true, "normalUpgrade", "<[7pc] EMPTY SPACE [UPGRADE SHOP]", true},
      {"wind", 4, 4, false, "boss", "<[4pc] DRAGON MOTHERSHIP [DETECTED]", false},
      {"wind", 7, 7, false, "boss", "<[7pc] DRAGON MOTHERSHIP [DETECTED]", true},
      {"nebulaUnidentifiedSignal", 5, 3, false, "nebulaUnidentifiedSignal", "<[5pc] NEBULA [UNIDENTIFIED SIGNAL]", true},
      {"wreckage", 2, rt::Value(), false, "wreckage", "<[2pc] WRECKAGE", true},
  };
  set({{"Ship_Engines", 2}, {"Ship Energy Cap", 3}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.place));
    set({{"Distance To BOSS", c.distance}, {"Scanner", c.scanner}});
    // The node is made without a panel. Its entry goes in as the animation name, and route and
    // place are set before the two steps, after which the shown kind and label are read.
    ActorPtr n = create(Node, 100, 100, "interface_2");
    n->setAnimation(c.entry);
    n->setActorValue("JumpNumber", c.place);
    n->setActorValue("CurrentJumpList", 0);
    steps(2);
    EXPECT_EQ(n->getAnimation(), c.animation);
    EXPECT_EQ(sheet(n)._descriptiontext, c.label);
    Script::recycleActor(n);
  }
  EXPECT_EQ(ActorEvents_546::labelText(3, ActorEvents_546::kindOf("meteorsSOS").full), "<[3pc] METEORS [SOS SIGNAL]");
  // The lookup minds the case of letters: "normal" is a kind and "Normal" is not.
  EXPECT_TRUE(ActorEvents_546::kindOf("Normal").full.empty()) << "an unknown animation has no kind";
}

TEST_F(RadarBoot, ChoosingANodeWritesTheJumpAndAClickAgainTakesItBack) {
  open();
  set({{"Actual Jump List", 1}, {"CurrentJumpList", 1}});
  // The ship flies route 1 and the choice falls on route 2, so the later return of CurrentJumpList
  // to 1 cannot be mistaken for a value left by the choice.
  ActorPtr n = node(2, 3);
  ASSERT_TRUE(n);
  clickOn(n);
  EXPECT_TRUE(attr("WillJump").toBool());
  EXPECT_EQ(attr("JumpNumber"), rt::Value(3));
  EXPECT_EQ(attr("CurrentJumpList"), rt::Value(2));
  EXPECT_EQ(attr("CurrentPath"), rt::Value(2));
  EXPECT_TRUE(sheet(n)._WillJump);
  EXPECT_EQ(clip(6), 97);
  ASSERT_EQ(actorsOf(Confirm).size(), 1u);
  ActorPtr c = actorsOf(Confirm)[0];
  // The node's x is rounded before the 17 is added: route 2 place 3 stands at 314, which puts the
  // confirmation at 331.
  EXPECT_DOUBLE_EQ(c->getX(), std::round(n->getX()) + 17);
  EXPECT_EQ(c->getActorValue("JumpNumber"), rt::Value(3));
  steps(1);
  EXPECT_EQ(actorsOf(PathLine)[0]->getAnimation(), "23") << "the path line follows within a frame";
  // Every other node is dimmed and refuses.
  quiet();
  // Place 1 is well within the range of 7 and short of the mothership, so what refuses here is the
  // choice already standing on another node.
  clickOn(node(0, 1));
  EXPECT_EQ(clip(6), 574);
  EXPECT_EQ(attr("JumpNumber"), rt::Value(3));
  // A click again on the chosen node takes the choice back.
  clickOn(n);
  EXPECT_FALSE(attr("WillJump").toBool());
  EXPECT_EQ(attr("JumpNumber"), rt::Value(0));
  EXPECT_EQ(attr("CurrentPath"), rt::Value(0));
  EXPECT_EQ(attr("CurrentJumpList"), rt::Value(1)) << "back to the route being flown";
  EXPECT_TRUE(actorsOf(Confirm).empty());
  steps(1);
  EXPECT_EQ(actorsOf(PathLine)[0]->getAnimation(), "00");
}

TEST_F(RadarBoot, RefusedClicksWriteNothing) {
  struct Case {
    const char* what;
    Attrs attrs;
    int route, place;
  };
  // Each row breaks one rule. Range 1 + 2 = 3 does not reach place 4; a null in Ship_Engines gives
  // no range, so even place 1 refuses; place 3 lies past a mothership at 2; a null distance
  // refuses as well; and bets refuses place 5 because it is not the seventh point.
  const Case cases[] = {
      {"out of range", {{"Ship_Engines", 1}, {"Ship Energy Cap", 2}}, 0, 4},
      {"no jump range", {{"Ship_Engines", rt::Value()}}, 0, 1},
      {"beyond the mothership", {{"Distance To BOSS", 2}}, 1, 3},
      {"no mothership distance", {{"Distance To BOSS", rt::Value()}}, 1, 1},
      {"bets, not a seventh point", {{"Game MODE", "bets"}, {"ach_jump_seven_bool", true}}, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set({{"Ship_Engines", 4}, {"Ship Energy Cap", 4}, {"Distance To BOSS", 30}, {"Game MODE", "original"}});
    set(c.attrs);
    // The shared values were written first and the row's own after them, so a row overrides just
    // what it names, and its range, distance or mode does not carry into the next row. The panel
    // opens after both.
    open();
    quiet();
    clickOn(node(c.route, c.place));
    EXPECT_EQ(clip(6), 574);
    EXPECT_FALSE(attr("WillJump").toBool());
    EXPECT_EQ(attr("JumpNumber"), rt::Value(0));
    EXPECT_TRUE(actorsOf(Confirm).empty());
    // Looks for a label that begins with "bets". That row puts the flag in as true, and it must
    // read false once the click has been refused.
    if (std::string(c.what).rfind("bets", 0) == 0) {
      EXPECT_FALSE(attr("ach_jump_seven_bool").toBool());
    }
    // The panel is closed through its own script, and 500 ms outlast the 400 ms close. Otherwise
    // node() could return a node of this row's panel in the next row.
    for (const ActorPtr& p : actorsOf(Panel)) actorScript<Radar>(p, Radar::NAME)._customEvent_MenuOUT();
    steps(50);
  }
}

TEST_F(RadarBoot, BetsTakeOnlyTheSeventhPointAndPulseThem) {
  set({{"Game MODE", "bets"}, {"Distance To BOSS", 30}, {"Ship_Engines", 4}, {"Ship Energy Cap", 4}});
  open();
  // A refused click on place 2 in bets makes the seventh points grow: 100 ms later they are past
  // 1.1, and after another 600 ms they are back at 1, within a small tolerance for the tween's
  // arithmetic.
  clickOn(node(1, 2));
  steps(10);
  EXPECT_GT(node(0, 7)->realScaleX, 1.1) << "the seventh points pulse";
  steps(60);
  EXPECT_NEAR(node(0, 7)->realScaleX, 1.0, 1e-6);
  // Range 4 + 4 = 8 reaches place 7 and the mothership is far beyond it, so the seventh point is
  // accepted.
  clickOn(node(1, 7));
  EXPECT_TRUE(attr("WillJump").toBool());
  EXPECT_EQ(attr("JumpNumber"), rt::Value(7));
}

TEST_F(RadarBoot, PathLineNamesTheChoice) {
  struct Case {
    rt::Value path, number;
    const char* name;
  };
  // The name is the path and the number joined as text. The double 3.0 reads as "3", giving "23"
  // and not "23.0", and a null path reads as the word "null".
  const Case cases[] = {{0, 0, "00"}, {1, 7, "17"}, {0, 1, "01"}, {2, 3.0, "23"}, {rt::Value(), 4, "null4"}};
  for (const Case& c : cases) {
    set({{"CurrentPath", c.path}, {"JumpNumber", c.number}});
    EXPECT_EQ(scripts::ActorEvents_632::pathName(), c.name);
  }
}

TEST_F(RadarBoot, ConfirmationStartsOneJumpToTheCombatBoard) {
  set({{"Ship_Engines", 4}, {"Ship Energy Cap", 4}, {"ach_jump_seven_bool", false}, {"JumpNow", false}});
  open();
  clickOn(node(1, 7));
  ActorPtr c = actorsOf(Confirm).at(0);
  steps(40);
  clickOn(c);
  EXPECT_TRUE(attr("ach_jump_seven_bool").toBool()) << "seven route points in original";
  EXPECT_TRUE(attr("JumpNow").toBool());
  EXPECT_EQ(count("_customEvent_StormCloudOut"), 1);
  EXPECT_TRUE(Script::isTransitioning());
  EXPECT_EQ(attr("MenuType").toString(), "radar") << "the jump leaves the panel's value";
  // Clicks during the fade change nothing and start no second jump.
  clickAt(node(1, 7) ? node(1, 7)->getX() + 8 : 268, 76);
  // The click just before lands 8 right of and 5 below node 1, 7 at 260, 71, or on that same spot,
  // 268, 76, if the node is already gone. With this second one, both the node and the confirmation
  // are tried during the fade.
  clickOn(c);
  EXPECT_EQ(count("_customEvent_StormCloudOut"), 1);
  EXPECT_TRUE(attr("WillJump").toBool());
  // Waits until the combat scene is in and the leave transition is over. The bound of 400 steps,
  // or 4 s, ends the loop if the scene never arrives, and the next line then reports it.
  for (int i = 0; i < 400 && !(engine->scene && engine->scene->ID == CombatScene && !engine->leave); ++i) steps(1);
  EXPECT_EQ(engine->scene->ID, CombatScene);
  EXPECT_EQ(attr("CurrentJumpList"), rt::Value(1));
}

TEST_F(RadarBoot, ConfirmationGoesWhenTheChoiceChanges) {
  set({{"Ship_Engines", 4}, {"Ship Energy Cap", 4}});
  open();
  clickOn(node(0, 3));
  ActorPtr c = actorsOf(Confirm).at(0);
  c->setActorValue("JumpNumber", 3.0);
  steps(5);
  EXPECT_TRUE(c->isAlive()) << "3.0 is the same choice as 3";
  set({{"JumpNumber", 0}});
  // The attribute is changed directly, with no click on the node, so the confirmation has to
  // notice by itself that the choice no longer matches its own number, and does so within one
  // step.
  steps(1);
  EXPECT_FALSE(c->isAlive());
}

TEST_F(RadarBoot, EveryNodeTipAndTheJumpButtonStayInsideThePanel) {
  // The longest tips: every point a shop of both kinds, seen whole with the Scanner, or out of range as a weak shop
  // signal without it.
  struct Case {
    const char* what;
    const char* entry;
    bool scanner;
    int engines, cap;
  };
  // Range 4 + 4 = 8 puts all places in reach for the first row, and 0 + 0 puts even place 1 out of
  // reach for the second, so each row gives its kind of tip on all 21 nodes.
  const Case cases[] = {{"seen whole", "normalUpgradeWeapom", true, 4, 4},
                        {"out of range", "normalWeapom", false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set({{"Jump Point List 0", routeOf(c.entry)}, {"Jump Point List 1", routeOf(c.entry)},
         {"Jump Point List 2", routeOf(c.entry)}, {"Scanner", c.scanner}, {"Ship_Engines", c.engines},
         {"Ship Energy Cap", c.cap}, {"WillJump", false}});
    ActorPtr p = open();
    ASSERT_TRUE(p);
    const DrawRecorder::Box panel{p->getX(), p->getY(), p->getX() + p->getWidth(), p->getY() + p->getHeight()};
    // The edges count as inside: a box that ends exactly on the panel's border passes.
    const auto inPanel = [&](const DrawRecorder::Box& b) {
      return b.x0 >= panel.x0 && b.y0 >= panel.y0 && b.x1 <= panel.x1 && b.y1 <= panel.y1;
    };
    auto rec = DrawRecorder::installOn(*engine);
    for (int route = 0; route < 3; ++route)
      for (int place = 1; place <= 7; ++place) {
        SCOPED_TRACE("route " + std::to_string(route) + " place " + std::to_string(place));
        ActorPtr n = node(route, place);
        ASSERT_TRUE(n);
        pointAt(n->getX() + n->getWidth() / 2, n->getY() + n->getHeight() / 2);
        // What the recorder kept from the node before is dropped, so the one step that follows
        // leaves only this frame's drawing and the single round box expected below is this node's
        // tip.
        rec->calls.clear();
        steps(1);
        const std::string label = sheet(n)._descriptiontext;
        const auto* text = rec->text(label);
        const auto boxes = rec->of("roundRect");
        // This has to stop the test and not just report, since the lines below read boxes[0] and
        // dereference the text.
        ASSERT_TRUE(text && boxes.size() == 1u) << "the tip shows: " << label;
        // The box is recorded relative to an origin, and the panel's box is in stage coordinates,
        // so the origin is added to both corners: a box at x 4 drawn from origin 260 starts at
        // 264.
        const DrawRecorder::Box tip{boxes[0].x + boxes[0].originX, boxes[0].y + boxes[0].originY,
                                    boxes[0].x + boxes[0].originX + boxes[0].w,
                                    boxes[0].y + boxes[0].originY + boxes[0].h};
        const DrawRecorder::Box ink = DrawRecorder::stageBox(*text);
        EXPECT_TRUE(ink.x0 >= tip.x0 && ink.x1 <= tip.x1 && ink.y0 >= tip.y0 && ink.y1 <= tip.y1)
            << "\"" << label << "\" runs past its box";
        EXPECT_TRUE(inPanel(tip)) << "\"" << label << "\" runs past the radar, to x " << tip.x1 << " of "
                                  << panel.x1;
        // Only the Scanner row has a range that lets a node be chosen. The second click takes the
        // choice back; left standing, it would make the next node refuse its click.
        if (c.scanner) {
          clickOn(n);
          ASSERT_EQ(actorsOf(Confirm).size(), 1u);
          const ActorPtr j = actorsOf(Confirm)[0];
          EXPECT_TRUE(inPanel({j->getX(), j->getY(), j->getX() + j->getWidth(), j->getY() + j->getHeight()}))
              << "the JUMP button runs past the radar, to x " << j->getX() + j->getWidth();
          clickOn(n);
          ASSERT_TRUE(actorsOf(Confirm).empty());
        }
      }
    Script::recycleActor(p);
    steps(2);
  }
}

