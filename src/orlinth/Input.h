#pragma once
// Input: the engine's static input state. It owns the control map (named controls bound to key codes), the held
// keys and the keys that went down or up since the last end of step, the mouse buttons, wheel and position, the
// touch points, swipes and accelerometer reading, and the gamepads: their input states, the mapping from gamepad
// inputs to controls and the dead zone. The main loop calls update() after every 10 ms logic step.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orlinth/JoystickButton.h"
#include "runtime/Value.h"

namespace platform {
class KeyboardEvent;
class JoystickEvent;
class TouchEvent;
}  // namespace platform

namespace orlinth {

class Input {
public:
  using KeyList = std::shared_ptr<std::vector<int>>;
  using ControlMap = std::map<std::string, KeyList>;

  // Installs the keyboard, mouse, touch and swipe handlers on Engine::stage, once; does nothing before the stage
  // exists.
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
  // The control map itself.
  static const ControlMap& getControlMap();
  // Index of the first entry equal to value, or -1.
  static int indexOf(const std::vector<int>& list, int value);

  // Held / went down / went up since the last end of step, by control name or by key code (below 0: any key).
  static bool check(const std::string& control);
  static bool check(int keyCode);
  static bool pressed(const std::string& control);
  static bool pressed(int keyCode);
  static bool released(const std::string& control);
  static bool released(int keyCode);
  // Act as if the control's first key went down (up); see Engine::keyPollOccurred. An undefined control does
  // nothing.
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
  static void onTouchBegin(const platform::TouchEvent& event);
  static void onTouchMove(const platform::TouchEvent& event);
  static void onTouchEnd(const platform::TouchEvent& event);
  // A swipe's vector (y down): the direction it counts as replaces a swipe not yet handed over.
  static void onSwipe(double x, double y);
  static void enableSwipeDetection() {}
  static void disableSwipeDetection() {}

  // End of step: swipe flags and listeners, accelerometer, mouse position, then the step's press and release
  // lists and one-step mouse flags cleared.
  static void update();

  // ---- gamepads ----
  // Installs the gamepad handlers on Engine::stage, once.
  static void enableJoystick();
  static void initJoyController(const platform::JoystickEvent& event);
  static void onJoyButtonDown(const platform::JoystickEvent& event);
  static void onJoyButtonUp(const platform::JoystickEvent& event);
  static void onJoyAxisMove(const platform::JoystickEvent& event);
  static void onJoyHatMove(const platform::JoystickEvent& event);
  static void onJoyBallMove(const platform::JoystickEvent&) {}
  // A gamepad input id ("0, 3", "1, +axis 0", "0, left hat") went down (up): its mapped control is simulated and
  // the any-gamepad listeners hear the id.
  static void joyPress(const std::string& id);
  static void joyRelease(const std::string& id);
  // Maps the input to the control; a control keeps one gamepad input.
  static void mapJoystickButton(const std::string& id, const std::string& control);
  // 1 for a held button or hat direction, the absolute reading of an axis pushed the control's way, 1 for a
  // control held on the keyboard, otherwise 0.
  static double getButtonPressure(const std::string& control);
  static void setJoySensitivity(double value) { joySensitivity = value; }
  // The mapping and the dead zone in the save slot "_jc-" + name. Loading refuses, with a trace and keeping the
  // current mapping, a slot that is missing, unreadable or whose fields are not of their kinds.
  static void saveJoystickConfig(const std::string& name);
  static void loadJoystickConfig(const std::string& name);
  static void clearJoystickConfig();
  static const std::map<std::string, std::string>& joyControlMap() { return joyControlMap_; }
  static const std::map<std::string, std::vector<JoystickButton>>& controlButtonMap() { return controlButtonMap_; }
  static bool joystickEnabled() { return joystickEnabled_; }
  static constexpr double kDefaultJoySensitivity = 0.12;

  // Back to the start state (tests): no controls, no keys, no pads, handlers off.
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

  // Swipes: the latest not yet handed over (0 left, 1 right, 2 up, 3 down, -1 none) and the flags of the one
  // handed over at the latest end of step.
  static inline int swipeDirection = -1;
  static inline bool swipedLeft = false, swipedRight = false, swipedUp = false, swipedDown = false;

  // Touch points down, by id in decimal text, each with its latest touch event; null without touch support.
  static inline bool multiTouchEnabled = false;
  static inline rt::MapPtr multiTouchPoints;
  static inline int numTouches = 0;

  static inline double accelX = 0, accelY = 0, accelZ = 0;

  static inline double joySensitivity = kDefaultJoySensitivity;

  struct JoyDevice {
    std::vector<bool> buttons;
    std::vector<int> axes;        // -1, 0 or 1 per axis
    std::vector<double> pressure; // raw values from the latest axis event
    bool hasPressure = false;
    std::array<int, 2> hat{0, 0};
  };
  // Devices seen, by device number.
  static const std::map<int, JoyDevice>& joyDevices() { return joyDevices_; }

private:
  static bool held(int code);
  static bool inList(const std::vector<int>& list, int used, int code);
  static JoyDevice& device(const platform::JoystickEvent& event);
  static inline bool enabled_ = false;
  static inline bool joystickEnabled_ = false;
  static inline std::map<int, JoyDevice> joyDevices_;
  static inline std::map<std::string, std::string> joyControlMap_;
  static inline std::map<std::string, std::vector<JoystickButton>> controlButtonMap_;
};

}  // namespace orlinth
