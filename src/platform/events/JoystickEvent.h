#pragma once
#include <vector>

#include "platform/events/Event.h"

namespace platform {

// A gamepad input changed: a button went down or up, the axes or the hat moved, or a pad came or went. `device`
// is the pad's number, kept from its connection to its removal; `axis` holds the values of all its axes.
class JoystickEvent : public Event {
public:
  static constexpr const char* AXIS_MOVE = "axisMove";
  static constexpr const char* BALL_MOVE = "ballMove";
  static constexpr const char* HAT_MOVE = "hatMove";
  static constexpr const char* BUTTON_DOWN = "buttonDown";
  static constexpr const char* BUTTON_UP = "buttonUp";
  static constexpr const char* DEVICE_ADDED = "deviceAdded";
  static constexpr const char* DEVICE_REMOVED = "deviceRemoved";

  explicit JoystickEvent(std::string type) : Event(std::move(type), true) {}
  const rt::ClassInfo* classInfo() const override;

  int device = 0;
  int id = 0;                 // the button number
  std::vector<double> axis;   // every axis of the device, -1 to 1 (triggers 0 to 1)
  double x = 0, y = 0, z = 0; // hat: x -1 left, 1 right; y -1 up, 1 down
};

}  // namespace platform
