#pragma once
// Key: the key codes the engine and the game bind controls to, and the display name of a key code.
#include <string>

namespace orlinth {

struct Key {
  static constexpr int ANY = -1;
  static constexpr int BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, CAPS_LOCK = 20, ESCAPE = 27,
                       SPACE = 32;
  static constexpr int PAGE_UP = 33, PAGE_DOWN = 34, END = 35, HOME = 36, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40;
  static constexpr int INSERT = 45, DELETE = 46;
  static constexpr int DIGIT_0 = 48, DIGIT_1 = 49, DIGIT_2 = 50, DIGIT_3 = 51, DIGIT_4 = 52, DIGIT_5 = 53,
                       DIGIT_6 = 54, DIGIT_7 = 55, DIGIT_8 = 56, DIGIT_9 = 57;
  static constexpr int A = 65, B = 66, C = 67, D = 68, E = 69, F = 70, G = 71, H = 72, I = 73, J = 74, K = 75,
                       L = 76, M = 77, N = 78, O = 79, P = 80, Q = 81, R = 82, S = 83, T = 84, U = 85, V = 86,
                       W = 87, X = 88, Y = 89, Z = 90;
  static constexpr int NUMPAD_0 = 96, NUMPAD_1 = 97, NUMPAD_2 = 98, NUMPAD_3 = 99, NUMPAD_4 = 100, NUMPAD_5 = 101,
                       NUMPAD_6 = 102, NUMPAD_7 = 103, NUMPAD_8 = 104, NUMPAD_9 = 105;
  static constexpr int NUMPAD_MULTIPLY = 106, NUMPAD_ADD = 107, NUMPAD_ENTER = 108, NUMPAD_SUBTRACT = 109,
                       NUMPAD_DECIMAL = 110, NUMPAD_DIVIDE = 111;
  static constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120,
                       F10 = 121, F11 = 122, F12 = 123, F13 = 124, F14 = 125, F15 = 126;
  static constexpr int LEFT_SQUARE_BRACKET = 219, RIGHT_SQUARE_BRACKET = 221;

  // "A" to "Z", "F1" to "F15", "NUMPAD 0" to "NUMPAD 9", the names of the named keys ("CAPS LOCK"), otherwise the
  // character of that code ("1", ";"). A code that is no printable character is named "KEY " and its number.
  static std::string nameOfKey(int code);
};

}  // namespace orlinth
