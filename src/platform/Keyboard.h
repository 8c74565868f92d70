#pragma once
// Keyboard: the display framework's key codes and key locations, as carried by KeyboardEvent.keyCode.

namespace platform {

struct Keyboard {
  static constexpr int BACKSPACE = 8;
  static constexpr int TAB = 9;
  static constexpr int ENTER = 13;
  static constexpr int COMMAND = 15;
  static constexpr int SHIFT = 16;
  static constexpr int CONTROL = 17;
  static constexpr int ALTERNATE = 18;
  static constexpr int PAUSE = 19;
  static constexpr int CAPS_LOCK = 20;
  static constexpr int ESCAPE = 27;
  static constexpr int SPACE = 32;
  static constexpr int PAGE_UP = 33;
  static constexpr int PAGE_DOWN = 34;
  static constexpr int END = 35;
  static constexpr int HOME = 36;
  static constexpr int LEFT = 37;
  static constexpr int UP = 38;
  static constexpr int RIGHT = 39;
  static constexpr int DOWN = 40;
  static constexpr int INSERT = 45;
  static constexpr int DELETE = 46;
  static constexpr int NUMBER_0 = 48;  // up to NUMBER_9 = 57
  static constexpr int A = 65;         // up to Z = 90
  static constexpr int Z = 90;
  static constexpr int NUMPAD_0 = 96;  // up to NUMPAD_9 = 105
  static constexpr int NUMPAD_MULTIPLY = 106;
  static constexpr int NUMPAD_ADD = 107;
  static constexpr int NUMPAD_ENTER = 108;
  static constexpr int NUMPAD_SUBTRACT = 109;
  static constexpr int NUMPAD_DECIMAL = 110;
  static constexpr int NUMPAD_DIVIDE = 111;
  static constexpr int F1 = 112;  // up to F15 = 126
  static constexpr int NUM_LOCK = 144;
  static constexpr int SCROLL_LOCK = 145;
  static constexpr int SEMICOLON = 186;
  static constexpr int EQUAL = 187;
  static constexpr int COMMA = 188;
  static constexpr int MINUS = 189;
  static constexpr int PERIOD = 190;
  static constexpr int SLASH = 191;
  static constexpr int BACKQUOTE = 192;
  static constexpr int LEFTBRACKET = 219;
  static constexpr int BACKSLASH = 220;
  static constexpr int RIGHTBRACKET = 221;
  static constexpr int QUOTE = 222;

  // Keys with no code of their own get UNMAPPED_BASE + 1 + their SDL scancode, above every real code.
  static constexpr int UNMAPPED_BASE = 7000;
};

struct KeyLocation {
  static constexpr int STANDARD = 0;
  static constexpr int LEFT = 1;
  static constexpr int RIGHT = 2;
  static constexpr int NUM_PAD = 3;
};

}  // namespace platform
