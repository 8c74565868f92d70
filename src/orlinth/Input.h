#pragma once
// Input: the engine's static input state. It owns the control map (named controls bound to key codes), the held
// keys and the keys that went down or up since the last end of step, and the mouse buttons, wheel and position.
// The main loop calls update() after every 10 ms logic step. Touch, swipe and gamepad input are not handled here.
#include <memory>
#include <string>
#include <vector>

#include "runtime/Value.h"

namespace platform {
class KeyboardEvent;
class MouseEvent;
}  // namespace platform

namespace orlinth {

class Input {
public:
  using KeyList = std::shared_ptr<std::vector<int>>;

  // Installs the keyboard and mouse handlers on Engine::stage, once; does nothing before the stage exists.
  static void enable();
  static bool isEnabled() { return enabled_; }
  // Binds or rebinds a control; the list is held, not copied. A code below 0 stands for any key.
  static void define(const std::string& control, KeyList keys);
  static void define(const std::string& control, std::vector<int> keys) {
    define(control, std::make_shared<std::vector<int>>(std::move(keys)));
  }
  // The control's key list, or null for an undefined name.
  static KeyList controlKeys(const std::string& control);
  static size_t controlCount();

  // Held / went down / went up since the last end of step, by control name or by key code (below 0: any key).
  static bool check(const std::string& control);
  static bool check(int keyCode);
  static bool pressed(const std::string& control);
  static bool pressed(int keyCode);
  static bool released(const std::string& control);
  static bool released(int keyCode);
  // Act as if the control's first key went down (up); see Engine::keyPollOccurred.
  static void simulateKeyPress(const std::string& control);
  static void simulateKeyRelease(const std::string& control);

  static void onKeyDown(const platform::KeyboardEvent& event);
  static void onKeyUp(const platform::KeyboardEvent& event);
  static void onMouseDown();
  static void onMouseUp();
  static void onRightMouseDown();
  static void onRightMouseUp();
  static void onMiddleMouseDown();
  static void onMiddleMouseUp();
  static void onMouseWheel(int delta);

  // End of step: mouse position refreshed, the step's press and release lists and one-step mouse flags cleared.
  static void update();

  // Back to the start state (tests): no controls, no keys, handlers off.
  static void reset();

  static inline int lastKey = 0;
  static inline std::string keyString;
  static constexpr int kKeyStringMax = 100;

  // Mouse position in the root sprite's coordinates (screen pixels); divide by Engine::SCALE for game pixels.
  static inline double mouseX = 0, mouseY = 0;
  static inline bool mouseDown = false, mouseUp = true, mousePressed = false, mouseReleased = false;
  static inline bool rightMouseDown = false, rightMouseUp = true, rightMousePressed = false,
                     rightMouseReleased = false;
  static inline bool middleMouseDown = false, middleMouseUp = true, middleMousePressed = false,
                     middleMouseReleased = false;
  static inline bool mouseWheel = false;
  static inline int mouseWheelDelta = 0;

private:
  static bool held(int code);
  static bool inList(const std::vector<int>& list, int used, int code);
  static inline bool enabled_ = false;
};

}  // namespace orlinth
