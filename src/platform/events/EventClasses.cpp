// The framework's input events as runtime classes: script listeners read their fields by name.
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "runtime/Registry.h"

namespace platform {
namespace {

// Registers one member of an event class as a script field. The getter and setter capture the
// pointer to member and cast the object to T unchecked, so the field must be added to the class
// info that T's own classInfo returns.
template <class T, class F>
void readable(rt::ClassInfo& info, const char* name, F T::*member, const char* type) {
  rt::FieldInfo f;
  f.name = rt::Name(name);
  f.type = type;
  f.get = [member](const rt::Object& o) {
    const F& v = static_cast<const T&>(o).*member;
    // The bool test has to come before the integral one, because bool is an integral type too and
    // would otherwise reach scripts as an integer.
    if constexpr (std::is_same_v<F, bool>)
      return rt::Value(v);
    else if constexpr (std::is_integral_v<F>)
      return rt::Value(static_cast<int>(v));
    else
      return rt::Value(static_cast<double>(v));
  };
  // Writes convert the other way by the same member type. For floating-point members null is
  // stored as 0.0 without calling toFloat, and integral members go through toInt and are cast to
  // the member's type.
  f.set = [member](rt::Object& o, const rt::Value& v) {
    if constexpr (std::is_same_v<F, bool>)
      static_cast<T&>(o).*member = v.toBool();
    else if constexpr (std::is_integral_v<F>)
      static_cast<T&>(o).*member = static_cast<F>(v.toInt());
    else
      static_cast<T&>(o).*member = static_cast<F>(v.isNull() ? 0.0 : v.toFloat());
  };
  info.addField(std::move(f));
}

// These names are the link between registration and lookup: RT_REGISTER adds each class under its
// constant, and the classInfo methods find it by the same one.
constexpr const char* KEYBOARD = "platform.events.KeyboardEvent";
constexpr const char* MOUSE = "platform.events.MouseEvent";
constexpr const char* TOUCH = "platform.events.TouchEvent";
constexpr const char* JOYSTICK = "platform.events.JoystickEvent";

// Exposes the event type as a method, unlike the other values, because type_ is private in Event
// and has only an accessor. The cast to Event works for the four classes since they all derive
// from it.
void addType(rt::ClassInfo& info) {
  info.addMethod(rt::Name("type"), [](rt::Object& o, rt::Args) { return rt::Value(static_cast<Event&>(o).type()); });
}

// Each class gets its type method first and then its fields. The axis field is built by hand
// because readable handles only booleans and numbers, while axis is a vector.
RT_REGISTER {
  auto& reg = rt::Registry::instance();
  auto& key = reg.add(KEYBOARD);
  addType(key);
  readable(key, "keyCode", &KeyboardEvent::keyCode, "Int");
  readable(key, "charCode", &KeyboardEvent::charCode, "Int");
  readable(key, "keyLocation", &KeyboardEvent::keyLocation, "Int");
  readable(key, "ctrlKey", &KeyboardEvent::ctrlKey, "Bool");
  readable(key, "shiftKey", &KeyboardEvent::shiftKey, "Bool");
  readable(key, "altKey", &KeyboardEvent::altKey, "Bool");

  auto& mouse = reg.add(MOUSE);
  addType(mouse);
  readable(mouse, "stageX", &MouseEvent::stageX, "Float");
  readable(mouse, "stageY", &MouseEvent::stageY, "Float");
  readable(mouse, "localX", &MouseEvent::localX, "Float");
  readable(mouse, "localY", &MouseEvent::localY, "Float");
  readable(mouse, "buttonDown", &MouseEvent::buttonDown, "Bool");
  readable(mouse, "delta", &MouseEvent::delta, "Int");

  auto& touch = reg.add(TOUCH);
  addType(touch);
  readable(touch, "touchPointID", &TouchEvent::touchPointID, "Int");
  readable(touch, "isPrimaryTouchPoint", &TouchEvent::isPrimaryTouchPoint, "Bool");
  readable(touch, "stageX", &TouchEvent::stageX, "Float");
  readable(touch, "stageY", &TouchEvent::stageY, "Float");
  readable(touch, "localX", &TouchEvent::localX, "Float");
  readable(touch, "localY", &TouchEvent::localY, "Float");
  readable(touch, "pressure", &TouchEvent::pressure, "Float");

  auto& joy = reg.add(JOYSTICK);
  addType(joy);
  readable(joy, "device", &JoystickEvent::device, "Int");
  readable(joy, "id", &JoystickEvent::id, "Int");
  readable(joy, "x", &JoystickEvent::x, "Float");
  readable(joy, "y", &JoystickEvent::y, "Float");
  readable(joy, "z", &JoystickEvent::z, "Float");
  rt::FieldInfo axis;
  axis.name = rt::Name("axis");
  axis.type = "Array";
  axis.get = [](const rt::Object& o) {
    // Each read builds a new list, so a script that changes the list leaves the event's own axis
    // values as they were. Assigning the field throws.
    auto list = rt::newList();
    for (double v : static_cast<const JoystickEvent&>(o).axis) list->push(rt::Value(v));
    return rt::Value(list);
  };
  axis.set = [](rt::Object&, const rt::Value&) { throw rt::ScriptError("Invalid field: axis"); };
  joy.addField(std::move(axis));
}

}  // namespace

// The lookup runs once, on the first call, and its result is kept for the rest of the program.
// Registration must therefore have happened before the first call on a keyboard event.
const rt::ClassInfo* KeyboardEvent::classInfo() const {
  static const rt::ClassInfo* info = rt::Registry::instance().find(KEYBOARD);
  return info;
}
// Each override holds its own cached pointer. A class derived from MouseEvent that does not
// override this would present itself to scripts as a MouseEvent.
const rt::ClassInfo* MouseEvent::classInfo() const {
  static const rt::ClassInfo* info = rt::Registry::instance().find(MOUSE);
  return info;
}
const rt::ClassInfo* TouchEvent::classInfo() const {
  static const rt::ClassInfo* info = rt::Registry::instance().find(TOUCH);
  return info;
}
const rt::ClassInfo* JoystickEvent::classInfo() const {
  static const rt::ClassInfo* info = rt::Registry::instance().find(JOYSTICK);
  return info;
}

}  // namespace platform
