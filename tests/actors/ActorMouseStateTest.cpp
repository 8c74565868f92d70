// The mouse-over state of actors and regions: each step's state from the last one, whether the pointer is over the
// actor and the button's edges in that step; the listeners hear it as the numbers -1 to 5.
#include <gtest/gtest.h>

#include "orlinth/Input.h"
#include "orlinth/models/Actor.h"

using orlinth::Actor;
using orlinth::Input;
using orlinth::MouseState;

TEST(ActorMouseState, EachStepFollowsFromTheLastThePointerAndTheButton) {
  using enum MouseState;
  struct Case {
    MouseState before;
    bool over, pressed, down, released;
    MouseState after;
  };
  const Case cases[] = {
      {Outside, true, false, false, false, Entered},  {Left, true, false, false, false, Entered},
      // A release in the step the pointer arrives is no click.
      {Outside, true, false, false, true, Entered},   {Entered, true, false, false, false, Over},
      {Over, true, true, true, false, Pressed},       {Pressed, true, false, true, false, Held},
      {Held, true, false, false, true, Released},     {Released, true, false, false, false, Over},
      // The release wins over a press and a hold of the same step.
      {Over, true, true, true, true, Released},       {Entered, true, false, true, true, Released},
      {Over, false, false, false, false, Left},       {Held, false, false, true, false, Left},
      {Released, false, false, false, true, Left},    {Left, false, false, false, false, Outside},
      {Outside, false, true, true, true, Outside},
  };
  for (const Case& c : cases) {
    Input::mousePressed = c.pressed;
    Input::mouseDown = c.down;
    Input::mouseReleased = c.released;
    EXPECT_EQ(Actor::nextMouseState(c.before, c.over), c.after)
        << static_cast<int>(c.before) << (c.over ? " over" : " away") << " pressed " << c.pressed << " down " << c.down
        << " released " << c.released;
  }
  Input::reset();
}

TEST(ActorMouseState, ListenersHearItAsItsNumber) {
  const std::pair<MouseState, int> numbers[] = {{MouseState::Left, -1},    {MouseState::Outside, 0},
                                                {MouseState::Entered, 1},  {MouseState::Over, 2},
                                                {MouseState::Pressed, 3},  {MouseState::Held, 4},
                                                {MouseState::Released, 5}};
  for (const auto& [state, number] : numbers) {
    EXPECT_EQ(rt::Conv<MouseState>::to(state), rt::Value(number));
    const rt::Value heard[] = {rt::Value(number)};
    EXPECT_EQ(orlinth::mouseStateOf(rt::Args(heard, 1)), state);
  }
  EXPECT_EQ(orlinth::mouseStateOf({}), MouseState::Outside) << "a call without the state";
}
