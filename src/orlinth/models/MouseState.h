#pragma once
// MouseState: where the mouse stands towards an actor (or a region) in a logic step. The actor's step works it out
// while the actor has mouse-over listeners and hands it to each of them as a number.
#include <cstdint>

#include "runtime/Function.h"
#include "runtime/Value.h"

namespace orlinth {

enum class MouseState : int32_t {
  Left = -1,     // the mouse left the actor in this step
  Outside = 0,   // the mouse is not over the actor
  Entered = 1,   // the mouse came over the actor in this step
  Over = 2,      // the mouse rests over the actor, no button event
  Pressed = 3,   // a button was pressed over the actor in this step
  Held = 4,      // a button is held down over the actor
  Released = 5,  // a button was released over the actor in this step: a click
};

// Entered, over, pressed, held or released: the mouse is on the actor (a state above 0).
inline bool onActor(MouseState s) { return static_cast<int32_t>(s) > 0; }

// The state a mouse-over listener is handed: its first argument (Outside when there is none).
inline MouseState mouseStateOf(rt::Args args) {
  return args.empty() ? MouseState::Outside : static_cast<MouseState>(args[0].toInt());
}

}  // namespace orlinth

// By name (the field "mouseState") the state reads and writes as its number.
template <>
struct rt::Conv<orlinth::MouseState> {
  static orlinth::MouseState from(const Value& v) { return static_cast<orlinth::MouseState>(v.toInt()); }
  static Value to(orlinth::MouseState s) { return Value(static_cast<int32_t>(s)); }
};
