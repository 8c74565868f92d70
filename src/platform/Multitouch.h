#pragma once
// Multitouch and Accelerometer: what the framework reports about touch screens and motion sensors. Touch is
// supported when SDL knows a touch device (or a test says so); no desktop here has an accelerometer.
#include <optional>
#include <string>

namespace platform {

struct MultitouchInputMode {
  static constexpr const char* NONE = "none";
  static constexpr const char* TOUCH_POINT = "touchPoint";
  static constexpr const char* GESTURE = "gesture";
};

class Multitouch {
public:
  static bool supportsTouchEvents();
  static int maxTouchPoints();
  static inline std::string inputMode = MultitouchInputMode::NONE;
  // Tests: answer supportsTouchEvents with this value instead of asking SDL (nullopt: ask again).
  static void overrideTouchSupport(std::optional<bool> supported);
};

struct AccelerometerReading {
  double x = 0, y = 0, z = 0;
};

class Accelerometer {
public:
  static bool isSupported() { return false; }
  static AccelerometerReading get() { return {}; }
};

}  // namespace platform
