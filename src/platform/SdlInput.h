#pragma once
// SdlInput: puts real input on SDL's event queue, in the framework's terms (key codes, stage pixels), and plugs
// virtual game pads in and out: what a player does, for tests and automated play. The events travel the same road
// as a player's: SDL's queue, the event source's translation, the stage's events, at the start of the next frame.
// SDL stays out of this header.
#include <cstdint>
#include <string>

#include "platform/Keyboard.h"
#include "platform/display/Stage.h"

namespace platform {

class SdlInput {
public:
  // Reads SDL's queue every frame also with no window (headless runs); Lib::shutdown stops it.
  static bool start();
  static void stop();

  // A key of the framework's code going down or up; a key-down may carry the text the key types (SDL's text input
  // event, right after it). Codes with no SDL key are refused (false).
  static bool key(bool down, int keyCode, const std::string& text = "", int location = KeyLocation::STANDARD,
                  ModifierKeys mods = {}, bool repeat = false);
  // Down then up, with the text of the key.
  static bool tap(int keyCode, const std::string& text = "");
  // Text alone (an input method's result, with no key of its own).
  static void text(const std::string& text);

  // The mouse, in window pixels (stage pixels in a headless run). Buttons in SDL's numbering: 1 left, 2 middle,
  // 3 right, 4 and 5 the side buttons.
  static void mouseMove(double x, double y);
  static void mouseButton(int button, bool down, double x, double y);
  static void click(double x, double y);
  // Wheel steps, positive away from the user; a flipped wheel reports them the other way round.
  static void wheel(int steps, bool flipped = false);

  enum class Finger { Down, Move, Up };
  // A finger at a position from 0 to 1 across and down the window.
  static void finger(Finger phase, int64_t fingerId, double x, double y, double pressure = 1.0);

  static void focus(bool gained);
  static void quit();

  // A virtual pad: a game controller (SDL's standard layout: 6 axes, 15 buttons, the d-pad as its hat) or a plain
  // joystick with the given counts. Returns its handle, -1 when SDL refuses (traced). The pad's connection event
  // is on the queue when this returns.
  static int attachController();
  static int attachJoystick(int axes, int buttons, int hats);
  // Inputs of a virtual pad; they reach the queue when SDL next reads its pads (at the start of the next frame).
  // The axis value is from -1 to 1; a hat's x and y are -1, 0 or 1 (y -1 up).
  static bool padButton(int pad, int button, bool down);
  static bool padAxis(int pad, int axis, double value);
  static bool padHat(int pad, int hat, int x, int y);
  static bool detachPad(int pad);
};

}  // namespace platform
