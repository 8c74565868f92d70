#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/EngineHarness.h"
#include "../support/InputDriver.h"
#include "app/ExtraMouseButtons.h"
#include "platform/SdlInput.h"

using app::ExtraMouseButtons;
using orlinth::Engine;
using orlinth::Input;
using platform::SdlInput;

namespace {

// The buttons as letters per step: for left, right and middle, 'd' down, 'p' pressed, 'r' released.
std::string buttons() {
  auto one = [](bool d, bool p, bool r) {
    return std::string{d ? 'd' : '-', p ? 'p' : '-', r ? 'r' : '-'};
  };
  return one(Input::mouseDown, Input::mousePressed, Input::mouseReleased) + " " +
         one(ExtraMouseButtons::isRightMouseDown(), ExtraMouseButtons::isRightMousePressed(),
             ExtraMouseButtons::isRightMouseReleased()) +
         " " +
         one(ExtraMouseButtons::isMiddleMouseDown(), ExtraMouseButtons::isMiddleMousePressed(),
             ExtraMouseButtons::isMiddleMouseReleased());
}

constexpr int LEFT = 1, MIDDLE = 2, RIGHT = 3, SIDE1 = 4, SIDE2 = 5;

}  // namespace

TEST(Mouse, ButtonsIncludingTheExtraOnesArePressedAndReleasedInTheirSteps) {
  EngineHarness h;
  InputDriver input;
  input.frame(20);
  EXPECT_EQ(buttons(), "--- --- ---");
  EXPECT_TRUE(Input::mouseUp && Input::rightMouseUp && Input::middleMouseUp);
  StepProbe<std::string> probe(*h, buttons);
  const std::vector<std::pair<std::function<void()>, std::string>> frames = {
      {[] { SdlInput::click(5, 5); }, "-pr --- ---"},  // down and up between two steps
      {[] {}, "--- --- ---"},
      {[] { SdlInput::mouseButton(RIGHT, true, 5, 5); }, "--- dp- ---"},
      {[] { SdlInput::mouseButton(RIGHT, true, 5, 5); }, "--- d-- ---"},  // a second down is no new press
      {[] { SdlInput::mouseButton(MIDDLE, true, 5, 5); SdlInput::mouseButton(RIGHT, false, 5, 5); },
       "--- --r dp-"},
      {[] { SdlInput::mouseButton(MIDDLE, false, 5, 5); }, "--- --- --r"},
      {[] { SdlInput::mouseButton(SIDE1, true, 5, 5); SdlInput::mouseButton(SIDE2, true, 5, 5); }, "--- --- ---"},
      {[] { SdlInput::mouseButton(LEFT, false, 5, 5); }, "--r --- ---"},  // an up without a down still releases
      {[] { SdlInput::mouseButton(LEFT, true, 5, 5); }, "dp- --- ---"},
      {[] {}, "d-- --- ---"},
  };
  std::vector<std::string> expected;
  for (const auto& [act, step] : frames) {
    act();
    input.frame();
    expected.push_back(step);
  }
  EXPECT_EQ(probe.samples, expected);
}

TEST(Mouse, TheWheelsLatestDeltaStandsForOneStep) {
  EngineHarness h;
  InputDriver input;
  input.frame(20);
  StepProbe<int> probe(*h, [] { return Input::mouseWheelDelta; });
  StepProbe<std::string> dir(*h, [] {
    return std::string(ExtraMouseButtons::mouseWheelUp() ? "up" : "") +
           (ExtraMouseButtons::mouseWheelDown() ? "down" : "");
  });
  EXPECT_FALSE(Input::mouseWheel);
  input.wheel(3);
  input.wheel(-1);  // the latest stands, they do not add up
  input.frame();
  input.frame();
  SdlInput::wheel(-2, true);  // a flipped wheel's reading is turned back the user's way
  input.frame();
  input.wheel(4);
  input.frame();
  EXPECT_EQ(probe.samples, (std::vector<int>{-1, 0, -2, 4}));
  EXPECT_EQ(dir.samples, (std::vector<std::string>{"down", "", "down", "up"}));
  EXPECT_EQ(Input::mouseWheelDelta, 0);
  EXPECT_TRUE(Input::mouseWheel);  // never cleared
}

TEST(Mouse, PositionInRootAndGamePixelsAtEveryScaleAndLetterbox) {
  struct Case {
    double scale;           // Engine::SCALE, game pixels to root pixels
    double rootScale;       // the root sprite's scale on the stage
    int offsetX, offsetY;   // the root sprite's letterbox offset on the stage
    double stageX, stageY;  // where the mouse is on the stage
    double rootX, rootY;    // Input::mouseX, mouseY
    int gameX, gameY;       // what the engine's mouse listeners read
  };
  const Case cases[] = {
      {2, 1, 0, 0, 200, 100, 200, 100, 100, 50},         // the game's window
      {2, 2, 32, 16, 132, 216, 50, 100, 25, 50},         // root at (32, 16), scaled 2
      {2, 1.5, 96, 0, 396, 300, 200, 200, 100, 100},     // full screen, letterboxed at the sides
      {1, 1, 0, 0, 37, 41, 37, 41, 37, 41},
      {2, 1, 0, 0, 201, 103, 201, 103, 100, 51},         // game pixels are whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stageX) + "," + std::to_string(c.stageY));
    EngineHarness h;
    InputDriver input;
    Engine::SCALE = c.scale;
    Engine::screenScaleX = Engine::screenScaleY = c.rootScale;
    Engine::screenOffsetX = c.offsetX;
    Engine::screenOffsetY = c.offsetY;
    int gameX = -1, gameY = -1;
    h->tables.whenMouseMovedListeners->push(rt::Value(rt::fn([&](rt::Args) {
      gameX = static_cast<int>(h->mx);
      gameY = static_cast<int>(h->my);
    })));
    input.frame(20);
    SdlInput::mouseMove(c.stageX, c.stageY);
    input.frame();  // the move reaches the stage; the end of this step reads it
    EXPECT_DOUBLE_EQ(Input::mouseX, c.rootX);
    EXPECT_DOUBLE_EQ(Input::mouseY, c.rootY);
    input.frame();
    EXPECT_EQ(gameX, c.gameX);
    EXPECT_EQ(gameY, c.gameY);
    // The driver's game pixels land on the same point.
    input.moveTo(c.gameX, c.gameY);
    input.frames(2);
    EXPECT_EQ(static_cast<int>(Input::mouseX / Engine::SCALE), c.gameX);
    EXPECT_EQ(static_cast<int>(Input::mouseY / Engine::SCALE), c.gameY);
    Engine::screenScaleX = Engine::screenScaleY = 0;
    Engine::screenOffsetX = Engine::screenOffsetY = 0;
  }
}
