#pragma once
#include <cstdint>

#include "platform/events/Event.h"

namespace platform {

// A key going down or up: the framework's key code, the character it types and the modifier keys.
class KeyboardEvent : public Event {
public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  explicit KeyboardEvent(std::string type, int keyCode_ = 0, uint32_t charCode_ = 0)
      : Event(std::move(type), true), keyCode(keyCode_), charCode(charCode_) {}
  const rt::ClassInfo* classInfo() const override;

  int keyCode = 0;
  uint32_t charCode = 0;
  int keyLocation = 0;
  bool ctrlKey = false;
  bool shiftKey = false;
  bool altKey = false;
};

}  // namespace platform
