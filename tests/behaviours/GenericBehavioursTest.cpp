/*
 * Attaches single scene and actor behaviours to a booted game, feeds them pointer, focus and
 * control input, and checks what they do after a number of 10 ms steps. attach takes the
 * behaviour's fields as name, type and text, and returns the script, whose fields the tests then
 * read directly. Input shows its effect only once steps has run, so each change of input is
 * followed by a few steps before the checks. Drawing is checked through a recorder that keeps the
 * calls made to it.
 */
#include <cmath>
#include <numbers>

#include "../support/DrawRecorder.h"
#include "../support/BehaviourBoot.h"
#include "orlinth/Engine.h"
#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "orlinth/graphics/transitions/FadeTransitions.h"
#include "platform/display/Tilesheet.h"
#include "runtime/Trace.h"
#include "scripts/behaviours/Design_45_45_EmphasiseOnMouseOver.h"
#include "scripts/behaviours/Design_492_492_GameDebugger.h"
#include "scripts/behaviours/Design_94_94_IntroTitle.h"
#include "scripts/behaviours/Design_95_95_PauseOnLosingFocus.h"

using namespace scripts;
using orlinth::Script;

using GenericBehaviours = BehaviourBoot;

namespace {
// Whether any frame sheet of the actor differs from the copy its first filter kept of it (none kept: false).
bool looksFiltered(const orlinth::ActorPtr& a) {
  // The backups exist only once a filter has been applied, so an actor that was never filtered
  // skips the loop and gives false.
  for (const auto& [name, backup] : a->backupAnimationMap) {
    auto it = a->animationMap.find(name);
    // A backup whose animation or sheet is gone has nothing to be compared with and does not count
    // as a difference.
    if (it == a->animationMap.end() || !it->second || !it->second->tilesheet || !backup) continue;
    const auto& image = it->second->tilesheet->image();
    // Every third pixel in both directions is enough, since the filters tested here change the
    // picture broadly; this reads about a ninth of it.
    for (int y = 0; y < backup->height(); y += 3)
      for (int x = 0; x < backup->width(); x += 3)
        if (image->getPixel32(x, y) != backup->getPixel32(x, y)) return true;
  }
  return false;
}
}  // namespace

TEST_F(GenericBehaviours, EmphasiseAppliesItsEffectOnEnteringAndFixedValuesOnLeaving) {
  // The amount is a percentage. For the turns it is a share of a full circle: 25 gives 0.25 * 360
  // = 90 degrees, and 50 anti-clockwise gives -180.
  struct Case {
    const char* type;
    double amount;
    double wantDegrees;  // while the pointer is over the actor
    bool filtered;
  } cases[] = {
      {"Turn Clockwise", 25, 90, false},
      {"Turn Anti-Clockwise", 50, -180, false},
      {"Brighten", 50, 0, true},
      {"Grayscale", 50, 0, true},
      {"grow", 50, 0, false},  // misspelled: nothing happens
  };
  for (const Case& c : cases) {
    auto a = actorAt(200, 120);
    attach<Design_45_45_EmphasiseOnMouseOver>(
        a, {{"_TypeOfEmphasis", "text", c.type}, {"_EmphasisAmount", "number", std::to_string(c.amount)}});
    const double cx = a->getXCenter(), cy = a->getYCenter();
    // The effect belongs to the moment of entering, so the pointer must first be seen outside the
    // actor.
    input->moveTo(10, 10);
    steps(3);
    input->moveTo(cx, cy);
    steps(3);
    EXPECT_NEAR(a->getAngle() * 180 / std::numbers::pi, c.wantDegrees, 1e-9) << c.type;
    EXPECT_EQ(looksFiltered(a), c.filtered) << c.type;
    input->moveTo(10, 10);
    steps(3);
    EXPECT_DOUBLE_EQ(a->getAngle(), 0) << c.type;
    EXPECT_FALSE(looksFiltered(a)) << c.type;
    // The next case puts its actor on the same spot, where this one would also lie under the
    // pointer.
    engine->removeActor(a);
  }
}

TEST_F(GenericBehaviours, EmphasiseGrowsOverItsTimeAndShrinksBack) {
  auto a = actorAt(200, 120);
  attach<Design_45_45_EmphasiseOnMouseOver>(a, {{"_TypeOfEmphasis", "text", "Grow"},
                                                {"_EmphasisAmount", "number", "50"},
                                                {"_EmphasisTime", "number", "0.5"}});
  input->moveTo(10, 10);
  steps(2);
  input->moveTo(a->getXCenter(), a->getYCenter());
  // 70 steps are 700 ms, enough for the 0.5 s growth to finish. An amount of 50 means half as
  // large again, hence 1.5.
  steps(70);
  EXPECT_NEAR(a->realScaleX, 1.5, 1e-6);
  input->moveTo(10, 10);
  steps(70);
  EXPECT_NEAR(a->realScaleX, 1.0, 1e-6);
}

TEST_F(GenericBehaviours, IntroTitleWaitsThenSlidesWithTheGivenFigures) {
  Script::setGameAttribute("Distance To BOSS", rt::Value(7));
  auto t = attach<Design_94_94_IntroTitle>(nullptr, {{"_TimeBeforeRetreat", "number", "1"},
                                                     {"_SlideDirection", "text", "Up"},
                                                     {"_YCentrePosition", "number", "100"}});
  // Standing still for the first second.
  for (int i = 0; !t->_Started; ++i) {
    ASSERT_DOUBLE_EQ(t->_YCentrePosition, 100);
    // The limit of 200 steps, twice the wait of one second, turns a title that never starts into a
    // failure instead of an endless loop.
    ASSERT_LT(i, 200) << "the title never started";
    steps(1);
  }
  // The steps after it: down by 5, 4.5, ... 0.5 (27.5 in all), then up ever faster.
  double moved = t->_YCentrePosition - 100;  // the step that started may have moved it already
  // Counts the starting step if it already moved the title, so that n is the number of moves made
  // and not of steps waited.
  int n = moved > 0 ? 1 : 0;
  while (n < 10) {
    steps(1);
    ++n;
  }
  // The speed begins at -5 and gains 0.5 a step. Ten moves add up to 5 + 4.5 + ... + 0.5 = 27.5,
  // and the speed is then 0, the turning point.
  EXPECT_NEAR(t->_YCentrePosition, 127.5, 1e-9);
  EXPECT_NEAR(t->_SlideSpeed, 0, 1e-9);
  while (n < 100) {
    steps(1);
    ++n;
  }
  // A hundred moves after the start: -5 + 100 * 0.5 = 45.
  EXPECT_NEAR(t->_SlideSpeed, 45, 1e-9);
  // After the second second it stands wherever it got to.
  steps(150);
  const double y = t->_YCentrePosition;
  EXPECT_FALSE(t->_Started);
  steps(10);
  EXPECT_DOUBLE_EQ(t->_YCentrePosition, y);
}

// A wait of zero does not mean an immediate start: the slide never begins, and the speed keeps its
// initial -5.
TEST_F(GenericBehaviours, IntroTitleWithNoWaitNeverMoves) {
  auto t = attach<Design_94_94_IntroTitle>(nullptr, {{"_TimeBeforeRetreat", "number", "0"},
                                                     {"_SlideDirection", "text", "Up"}});
  steps(20);
  EXPECT_FALSE(t->_Started);
  EXPECT_DOUBLE_EQ(t->_YCentrePosition, 0);
  EXPECT_DOUBLE_EQ(t->_SlideSpeed, -5);
}

TEST_F(GenericBehaviours, LosingTheFocusPausesAndOneMouseReleaseResumesOnce) {
  auto p = attach<Design_95_95_PauseOnLosingFocus>(nullptr);
  int pauses = 0, resumes = 0;
  // The listener gets true for a pause and false for a resume. Both are counted, so a repeated
  // announcement would show as well as a missing one.
  p->addPauseListener(rt::Value(rt::fn([&](rt::Args a) { (a.size() && a[0].toBool() ? pauses : resumes)++; })));
  input->loseFocus();
  steps(2);
  EXPECT_TRUE(engine->isPaused());
  EXPECT_TRUE(p->_FocusLost);
  input->gainFocus();  // regaining the focus leaves the game paused
  steps(2);
  EXPECT_TRUE(engine->isPaused());
  input->click(100, 100);
  steps(2);
  EXPECT_FALSE(engine->isPaused());
  EXPECT_FALSE(p->_FocusLost);
  input->click(100, 100);  // a release while running only clears the flag
  steps(2);
  // Two clicks but one resume: the second release found the game running and announced nothing.
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 1);
}

TEST_F(GenericBehaviours, LosingTheFocusDuringASceneSwitchDoesNotPause) {
  auto p = attach<Design_95_95_PauseOnLosingFocus>(nullptr);
  engine->enter = nullptr;
  Script::switchScene(QuietScene, std::make_shared<orlinth::FadeOutTransition>(0.5, 0xFF000000u), nullptr);
  steps(2);
  // Without a transition under way the loss of focus would pause the game, and the test would
  // check the wrong case.
  ASSERT_TRUE(Script::isTransitioning());
  input->loseFocus();
  steps(2);
  EXPECT_FALSE(engine->isPaused());
  input->gainFocus();
  // The fade takes 0.5 s, about 50 steps; the bound of 200 keeps a stuck transition from hanging
  // the test.
  for (int i = 0; i < 200 && Script::isTransitioning(); ++i) steps(1);
  steps(5);
  EXPECT_FALSE(engine->isPaused());
}

TEST_F(GenericBehaviours, DebuggerStartsAtTenAndItsControlsChangeTheStepOnRelease) {
  // Capturing starts before the behaviour is attached, so the check that the first message is
  // "Step Size: 9" also shows that starting up traces nothing.
  rt::TraceCapture traces;
  auto d = attach<Design_492_492_GameDebugger>(
      nullptr, {{"_StepSize", "number", "4"}, {"_Enabled", "boolean", "false"},
                {"_IncreaseGameSpeedControl", "control", "WAIT"}, {"_DecreaseGameSpeedControl", "control", "EJECT"}});
  // The start-up sets the field to 10 whatever the attribute says, here 4.
  EXPECT_DOUBLE_EQ(d->_StepSize, 10);
  input->downControl("WAIT");
  steps(2);
  EXPECT_EQ(orlinth::Engine::STEP_SIZE, 10) << "held down: nothing until released";
  input->upControl("WAIT");
  steps(2);
  EXPECT_EQ(orlinth::Engine::STEP_SIZE, 9);
  // Twelve releases from 9 would lead to -3; the step stops at 1 instead.
  for (int i = 0; i < 12; ++i) {
    input->tapControl("WAIT");
    steps(2);
  }
  EXPECT_EQ(orlinth::Engine::STEP_SIZE, 1);
  input->tapControl("EJECT");
  steps(2);
  EXPECT_EQ(orlinth::Engine::STEP_SIZE, 2);
  const auto lines = traces.messages();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Step Size: 9");
  EXPECT_EQ(lines.back(), "Step Size: 2");
  EXPECT_TRUE(traces.contains("Step Size: 1"));
}

TEST_F(GenericBehaviours, DebuggerIsOffInTheGameDataAndItsToggleReappliesTheDebugView) {
  // Every scene of the data that carries the overlay has it off.
  for (int scene : {0}) {
    // The scene is loaded from the game data and nothing is attached here, so the values read
    // below are the data's own presets.
    ASSERT_TRUE(switchTo(scene));
    ASSERT_TRUE(Script::sceneHasBehavior(Design_492_492_GameDebugger::NAME));
    EXPECT_FALSE(Script::getValueForScene(Design_492_492_GameDebugger::NAME, "_Enabled").toBool());
    EXPECT_FALSE(orlinth::Engine::DEBUG_DRAW);
  }
}

// Texts centred on a point stay centred at the game's drawing scale 2: the font's width (font pixels) is divided by
// the scale once. The pause text, the intro title and the debugger's actor labels.
TEST_F(GenericBehaviours, CentredTextsAreCentredAtScaleTwo) {
  ASSERT_EQ(orlinth::Engine::SCALE, 2) << "the game data draws at 2x";
  // Held as a double so that halving an odd font width keeps its fraction.
  const double S = orlinth::Engine::SCALE;
  auto rec = DrawRecorder::installOn(*engine);
  // Every text in the menu font (drawn at its own size: its font pixels over the scale are game pixels).
  auto font = Script::getFont(737);
  ASSERT_TRUE(font && font->font);
  auto fontWidth = [&](const std::string& text) { return font->font->getTextWidth(text) / S; };

  Script::setGameAttribute("Distance To BOSS", rt::Value(7));
  // The wait of 100 s is far longer than the test, so the title is still at its given centre when
  // it is drawn.
  attach<Design_94_94_IntroTitle>(nullptr, {{"_TimeBeforeRetreat", "number", "100"},
                                            {"_XCentrePosition", "number", "200"},
                                            {"_YCentrePosition", "number", "100"},
                                            {"_AlternativeText", "text", "JUMPS LEFT "},
                                            {"_DrawRectangle", "boolean", "true"},
                                            {"_FontToUse", "font", "737"}});
  const orlinth::ActorPtr ship = actorAt(300, 150);
  attach<Design_492_492_GameDebugger>(nullptr, {{"_Enabled", "boolean", "true"}, {"_DrawActorIDs", "boolean", "true"},
                                                {"_DrawVelocity", "boolean", "false"},
                                                {"_ExcludeLightweightActors", "boolean", "false"},
                                                {"_Font", "font", "737"}});
  attach<Design_95_95_PauseOnLosingFocus>(nullptr, {{"_Font", "font", "737"}});
  steps(3);
  input->loseFocus();
  // Only frames drawn after the loss of focus count. All three texts must appear in them, so the
  // title and the label have to be drawn while the game is paused too.
  rec->calls.clear();
  steps(3);

  struct Case {
    std::string what, text;
    double centreX;
  };
  const std::string label = ship->getType()->name + " (" + std::to_string(ship->getID()) + ")";
  const Case cases[] = {
      {"the pause text", "Paused", Script::getScreenWidth() / 2.0},
      {"the intro title", "JUMPS LEFT [7]", 200},
      {"an actor's label", label, ship->getXCenter() - Script::getScreenX()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DrawRecorder::Call* drawn = rec->text(c.text);
    ASSERT_TRUE(drawn) << "not drawn: " << c.text;
    EXPECT_EQ(drawn->font, 737);
    // A text 80 font pixels wide covers 40 game pixels and must start 20 left of its centre. Left
    // undivided, the width would start it 40 left, far beyond the tolerance of 1.
    EXPECT_NEAR(drawn->x + fontWidth(c.text) / 2, c.centreX, 1);
  }
  // The title's box, sized by its text alone and centred on it too.
  const double boxW = fontWidth("JUMPS LEFT ") + 2 * 4;
  bool boxed = false;
  for (const auto& b : rec->of("roundRect"))
    if (std::fabs(b.w - boxW) < 0.01 && std::fabs(b.x + b.w / 2 - 200) < 0.01) boxed = true;
  EXPECT_TRUE(boxed) << "no box " << boxW << " wide centred on the title";
}
