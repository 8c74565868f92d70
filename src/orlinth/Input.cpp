/*
 * Turns platform events into state that game code can poll, and calls listeners as the events
 * arrive. Key events change a table of held keys at once and are noted in press and release lists,
 * which the queries by code or control name read until update() empties them at the end of the
 * step. Gamepad buttons, axes and hats become text ids; joyPress() and joyRelease() look up the
 * control mapped to an id and replay its first key through onKeyDown() or onKeyUp(), so pad and
 * keyboard share one path. enable() and enableJoystick() attach the handlers and need
 * Engine::stage to exist first.
 */
#include "orlinth/Input.h"

#include <algorithm>
#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/utils/Utils.h"
#include "platform/Multitouch.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/gesture/RoxGestureAgent.h"
#include "platform/gesture/RoxGestureEvent.h"
#include "runtime/Trace.h"

namespace orlinth {
namespace {

constexpr int IGNORED_KEY_CODE = 7000;  // codes above this are not keys
constexpr int PRIORITY = 2;             // before the stage's own listeners

// Keyboard state behind the queries. keyNum equals the number of true entries in key, so "any key
// held" needs no scan; whoever changes an entry must change the count with it.
struct KeyState {
  Input::ControlMap controls;
  std::vector<bool> key;  // held, by code; grows on demand up to IGNORED_KEY_CODE + 1 entries
  int keyNum = 0;
  std::vector<int> press;  // codes that went down this step, each once; entries past pressNum hold -1
  int pressNum = 0;
  std::vector<int> release;
  int releaseNum = 0;
  // Owned here so that the agent lives on after enable() returns; reset() destroys it by assigning
  // a fresh KeyState.
  std::unique_ptr<platform::gesture::RoxGestureAgent> gestures;
};

KeyState& state() {
  // Built on first use. reset() assigns to this same object, so a reference taken earlier stays
  // valid but sees the emptied state.
  static KeyState s;
  return s;
}

// Adds the code to the step's list unless it is there already: the queries answer the same, and a key tapped
// many times between two steps cannot grow the list.
void record(std::vector<int>& list, int& used, int code) {
  if (std::find(list.begin(), list.begin() + used, code) != list.begin() + used) return;
  // clearStep() keeps the vector's length, so old slots are refilled before the list grows: with
  // size 3 and used 1, the code goes to index 1.
  if (used < static_cast<int>(list.size()))
    list[used] = code;
  else
    list.push_back(code);
  ++used;
}

void clearStep(std::vector<int>& list, int& used) {
  // The -1 is needed because inList() searches the whole vector and not just the used part; a code
  // left behind would still count as pressed in the next step.
  for (int i = 0; i < used; ++i) list[i] = -1;
  used = 0;
}

template <class E>
rt::Value eventValue(const E& event) {
  // The listeners get a shared copy, which can outlive the platform's event. The touch map relies
  // on this, since it keeps events between calls.
  return rt::Value(std::make_shared<E>(event));
}

const char* const kSlotPrefix = "_jc-";
const char* const kMapField = "_joyControlMap";
const char* const kSensitivityField = "joySensitivity";

void walkGamepadListeners(bool pressed, const std::string& id) {
  Engine* e = Engine::engine;
  if (!e) return;
  const rt::ListPtr& list = pressed ? e->tables.whenAnyGamepadPressedListeners : e->tables.whenAnyGamepadReleasedListeners;
  if (list) Engine::invokeListeners(list, rt::Value(id));
}

}  // namespace

void Input::enable() {
  // Returning early without a stage leaves enabled_ false, so a later call can still install the
  // handlers.
  if (enabled_ || !Engine::stage) return;
  auto* stage = Engine::stage;
  using platform::KeyboardEvent;
  using platform::MouseEvent;
  using platform::TouchEvent;
  stage->addEventListener(
      KeyboardEvent::KEY_DOWN, [](platform::Event& e) { onKeyDown(static_cast<KeyboardEvent&>(e)); }, false,
      PRIORITY);
  stage->addEventListener(
      KeyboardEvent::KEY_UP, [](platform::Event& e) { onKeyUp(static_cast<KeyboardEvent&>(e)); }, false, PRIORITY);
  stage->addEventListener(MouseEvent::MOUSE_DOWN, [](platform::Event&) { onMouseDown(); }, false, PRIORITY);
  stage->addEventListener(MouseEvent::MOUSE_UP, [](platform::Event&) { onMouseUp(); }, false, PRIORITY);
  stage->addEventListener(
      MouseEvent::MOUSE_WHEEL, [](platform::Event& e) { onMouseWheel(static_cast<MouseEvent&>(e).delta); }, false,
      PRIORITY);
  stage->addEventListener(MouseEvent::RIGHT_MOUSE_DOWN, [](platform::Event&) { onRightMouseDown(); }, false,
                          PRIORITY);
  stage->addEventListener(MouseEvent::RIGHT_MOUSE_UP, [](platform::Event&) { onRightMouseUp(); }, false, PRIORITY);
  stage->addEventListener(MouseEvent::MIDDLE_MOUSE_DOWN, [](platform::Event&) { onMiddleMouseDown(); }, false,
                          PRIORITY);
  stage->addEventListener(MouseEvent::MIDDLE_MOUSE_UP, [](platform::Event&) { onMiddleMouseUp(); }, false,
                          PRIORITY);

  // Without touch support multiTouchPoints stays null, which is why the touch handlers test it
  // before use.
  multiTouchEnabled = platform::Multitouch::supportsTouchEvents();
  if (multiTouchEnabled) {
    multiTouchPoints = rt::newMap();
    platform::Multitouch::inputMode = platform::MultitouchInputMode::TOUCH_POINT;
    stage->addEventListener(TouchEvent::TOUCH_BEGIN,
                            [](platform::Event& e) { onTouchBegin(static_cast<TouchEvent&>(e)); });
    stage->addEventListener(TouchEvent::TOUCH_MOVE,
                            [](platform::Event& e) { onTouchMove(static_cast<TouchEvent&>(e)); });
    stage->addEventListener(TouchEvent::TOUCH_END, [](platform::Event& e) { onTouchEnd(static_cast<TouchEvent&>(e)); });
  }

  if (Engine::engine && Engine::engine->root) {
    auto& root = Engine::engine->root;
    // Swipes are detected on the root sprite and not on the stage, so without an engine or a root
    // the other handlers work but no swipe arrives.
    state().gestures =
        std::make_unique<platform::gesture::RoxGestureAgent>(root, platform::gesture::RoxGestureAgent::GESTURE);
    root->addEventListener(platform::gesture::RoxGestureEvent::GESTURE_SWIPE, [](platform::Event& e) {
      const auto& swipe = static_cast<platform::gesture::RoxGestureEvent&>(e);
      onSwipe(swipe.extra.x, swipe.extra.y);
    });
  }

  swipeDirection = -1;
  swipedLeft = swipedRight = swipedUp = swipedDown = false;
  mouseX = mouseY = 0;
  accelX = accelY = accelZ = 0;
  numTouches = 0;
  enabled_ = true;
}

void Input::define(const std::string& control, KeyList keys) {
  // A null list is stored as an empty one, so a null from controlKeys() means that the name is
  // undefined. A control with an empty list exists but is never reported held, pressed or
  // released.
  state().controls[control] = keys ? std::move(keys) : std::make_shared<std::vector<int>>();
}

Input::KeyList Input::controlKeys(const std::string& control) {
  auto it = state().controls.find(control);
  return it == state().controls.end() ? nullptr : it->second;
}

size_t Input::controlCount() { return state().controls.size(); }

const Input::ControlMap& Input::getControlMap() { return state().controls; }

int Input::indexOf(const std::vector<int>& list, int value) {
  auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool Input::held(int code) {
  auto& s = state();
  // A negative code asks for any key. Codes past the end of the table have never gone down, so
  // they count as not held.
  if (code < 0) return s.keyNum > 0;
  return code < static_cast<int>(s.key.size()) && s.key[code];
}

bool Input::inList(const std::vector<int>& list, int used, int code) {
  // A negative code asks whether anything was recorded in this step. It must be handled before the
  // search, because -1 also marks the unused slots and would be found there.
  if (code < 0) return used != 0;
  return indexOf(list, code) >= 0;
}

bool Input::check(const std::string& control) {
  auto keys = controlKeys(control);
  if (!keys) return false;
  // One held key is enough. A negative code in the control's list makes it match while any key is
  // held.
  return std::any_of(keys->begin(), keys->end(), [](int c) { return held(c); });
}

bool Input::check(int keyCode) { return held(keyCode); }

bool Input::pressed(const std::string& control) {
  auto keys = controlKeys(control);
  if (!keys) return false;
  auto& s = state();
  // Reads the step's list and not the held table, so a key that went down and up again within one
  // step is still reported as pressed.
  return std::any_of(keys->begin(), keys->end(), [&](int c) { return inList(s.press, s.pressNum, c); });
}

bool Input::pressed(int keyCode) { return inList(state().press, state().pressNum, keyCode); }

bool Input::released(const std::string& control) {
  auto keys = controlKeys(control);
  if (!keys) return false;
  auto& s = state();
  return std::any_of(keys->begin(), keys->end(), [&](int c) { return inList(s.release, s.releaseNum, c); });
}

bool Input::released(int keyCode) { return inList(state().release, state().releaseNum, keyCode); }

void Input::onKeyDown(const platform::KeyboardEvent& event) {
  const int code = event.keyCode;
  // Recorded before the range check, so lastKey also shows codes that are otherwise ignored.
  lastKey = code;
  if (code > IGNORED_KEY_CODE) return;
  // Typed text is kept apart from the held state, so a repeated key-down event adds its character
  // again. Code 8 removes the last character, and letters are stored as their key codes, in
  // capitals.
  if (code == 8) {
    if (!keyString.empty()) keyString.pop_back();
  } else if (code == 32 || (code >= 48 && code <= 57) || (code >= 65 && code <= 90)) {
    // Drops the oldest character once the string is longer than kKeyStringMax, so it cannot grow
    // without limit.
    if (static_cast<int>(keyString.size()) > kKeyStringMax) keyString.erase(0, 1);
    keyString.push_back(static_cast<char>(code));
  }
  auto& s = state();
  // Repeated events for a key already down skip this block, which keeps keyNum exact and records
  // one press per real push. For code 65 on an empty table, the table grows to 66 entries.
  if (code >= 0 && !held(code)) {
    if (code >= static_cast<int>(s.key.size())) s.key.resize(code + 1, false);
    s.key[code] = true;
    ++s.keyNum;
    record(s.press, s.pressNum, code);
  }
  // Outside the block above, so these listeners also hear repeated key-down events.
  if (Engine::engine && Engine::engine->tables.whenAnyKeyPressedListeners)
    Engine::invokeListeners(Engine::engine->tables.whenAnyKeyPressedListeners, eventValue(event));
}

void Input::onKeyUp(const platform::KeyboardEvent& event) {
  const int code = event.keyCode;
  if (code > IGNORED_KEY_CODE) return;
  auto& s = state();
  // Only a key known to be held is released. A stray key-up therefore cannot push keyNum below
  // zero or record a release, though the listeners below still hear it.
  if (code >= 0 && code < static_cast<int>(s.key.size()) && s.key[code]) {
    s.key[code] = false;
    --s.keyNum;
    record(s.release, s.releaseNum, code);
  }
  if (Engine::engine && Engine::engine->tables.whenAnyKeyReleasedListeners)
    Engine::invokeListeners(Engine::engine->tables.whenAnyKeyReleasedListeners, eventValue(event));
}

namespace {
// Builds a key event for the control's first key and sends it through the normal handler, so the
// held table, the step lists and the any-key listeners react as they do to a real key.
void simulate(const std::string& control, bool down) {
  auto keys = Input::controlKeys(control);
  if (!keys) return;  // nothing to press: the control is not defined
  // A control defined with an empty list uses code 0, which is then tracked like any other key.
  const int code = !keys->empty() ? keys->front() : 0;
  // The character code is unsigned, so a negative key code is raised to 0 to keep it from wrapping
  // to a huge number.
  platform::KeyboardEvent event(down ? platform::KeyboardEvent::KEY_DOWN : platform::KeyboardEvent::KEY_UP, code,
                                static_cast<uint32_t>(std::max(code, 0)));
  if (down)
    Input::onKeyDown(event);
  else
    Input::onKeyUp(event);
  Engine* e = Engine::engine;
  // With keyPollOccurred set, the control's own listeners are called here directly. They get the
  // pair (true, false) for a press and (false, true) for a release.
  if (e && e->keyPollOccurred && e->tables.whenKeyPressedListeners) {
    auto it = e->tables.whenKeyPressedListeners->find(control);
    if (it != e->tables.whenKeyPressedListeners->end() && it->second) Engine::invokeListeners(it->second, down, !down);
  }
}
}  // namespace

void Input::simulateKeyPress(const std::string& control) { simulate(control, true); }
void Input::simulateKeyRelease(const std::string& control) { simulate(control, false); }

void Input::onMouseDown() {
  // A second down without an up between them is ignored, so mousePressed is not raised again for a
  // button already held. The right and middle buttons follow the same rule.
  if (mouseDown) return;
  mouseDown = true;
  mouseUp = false;
  mousePressed = true;
}

void Input::onMouseUp() {
  mouseDown = false;
  mouseUp = true;
  // Leaves mousePressed alone: a click that starts and ends within one step shows both flags until
  // update() clears them.
  mouseReleased = true;
}

void Input::onRightMouseDown() {
  if (rightMouseDown) return;
  rightMouseDown = true;
  rightMouseUp = false;
  rightMousePressed = true;
}

void Input::onRightMouseUp() {
  rightMouseDown = false;
  rightMouseUp = true;
  rightMouseReleased = true;
}

void Input::onMiddleMouseDown() {
  if (middleMouseDown) return;
  middleMouseDown = true;
  middleMouseUp = false;
  middleMousePressed = true;
}

void Input::onMiddleMouseUp() {
  middleMouseDown = false;
  middleMouseUp = true;
  middleMouseReleased = true;
}

void Input::onMouseWheel(int delta) {
  mouseWheel = true;
  mouseWheelDelta = delta;
}

void Input::onTouchBegin(const platform::TouchEvent& event) {
  // Listeners run before the point is stored and counted, so during the call multiTouchPoints and
  // numTouches still describe the moment before this touch.
  if (Engine::engine && Engine::engine->tables.whenMTStartListeners)
    Engine::invokeListeners(Engine::engine->tables.whenMTStartListeners, eventValue(event));
  if (multiTouchPoints) multiTouchPoints->set(rt::Value(std::to_string(event.touchPointID)), eventValue(event));
  ++numTouches;
}

void Input::onTouchMove(const platform::TouchEvent& event) {
  if (Engine::engine && Engine::engine->tables.whenMTDragListeners)
    Engine::invokeListeners(Engine::engine->tables.whenMTDragListeners, eventValue(event));
  // Replaces the event stored under the same id, so the map holds the latest position of each
  // finger; the count does not change.
  if (multiTouchPoints) multiTouchPoints->set(rt::Value(std::to_string(event.touchPointID)), eventValue(event));
}

void Input::onTouchEnd(const platform::TouchEvent& event) {
  // As with a beginning touch, the listeners run first and still find the ending point in the map.
  if (Engine::engine && Engine::engine->tables.whenMTEndListeners)
    Engine::invokeListeners(Engine::engine->tables.whenMTEndListeners, eventValue(event));
  if (multiTouchPoints) multiTouchPoints->remove(rt::Value(std::to_string(event.touchPointID)));
  if (numTouches > 0) --numTouches;  // an end without its begin must not make the count negative
}

void Input::onSwipe(double x, double y) {
  // NaN compares false with everything, so without this check it would be taken for a direction.
  if (std::isnan(x) || std::isnan(y)) return;
  // The longer component decides and a tie counts as vertical: (5, -5) gives 2, up, while (-8, 3)
  // gives 0, left. The numbers index the flag array in update(), so the two orders must match.
  if (std::abs(y) >= std::abs(x))
    swipeDirection = y > 0 ? 3 : 2;
  else
    swipeDirection = x > 0 ? 1 : 0;
}

// The order matters: swipe listeners run before the press and release lists are cleared, so they
// can still query the keys of the step that is ending.
void Input::update() {
  swipedLeft = swipedRight = swipedUp = swipedDown = false;
  if (swipeDirection >= 0) {
    // A direction of 1 sets swipedRight. The flag stays up until the next update(), which gives
    // the following step a full turn to read it.
    bool* flags[] = {&swipedLeft, &swipedRight, &swipedUp, &swipedDown};
    *flags[swipeDirection] = true;
    if (Engine::engine && Engine::engine->tables.whenSwipedListeners)
      Engine::invokeListeners(Engine::engine->tables.whenSwipedListeners);
    swipeDirection = -1;
  }
  if (platform::Accelerometer::isSupported()) {
    const auto reading = platform::Accelerometer::get();
    accelX = reading.x;
    accelY = reading.y;
    accelZ = reading.z;
  }
  // A zero scale would divide by zero, so the previous mouse position is kept then.
  if (Engine::stage && Engine::screenScaleX != 0 && Engine::screenScaleY != 0) {
    // Undoes the root's offset and scale: a stage x of 500, an offset of 100 and a scale of 2 give
    // 200.
    mouseX = (Engine::stage->mouseStageX() - Engine::screenOffsetX) / Engine::screenScaleX;
    mouseY = (Engine::stage->mouseStageY() - Engine::screenOffsetY) / Engine::screenScaleY;
  }
  auto& s = state();
  clearStep(s.press, s.pressNum);
  clearStep(s.release, s.releaseNum);
  mousePressed = mouseReleased = false;
  rightMousePressed = rightMouseReleased = false;
  middleMousePressed = middleMouseReleased = false;
  mouseWheelDelta = 0;
}

// ---- gamepads ----

void Input::enableJoystick() {
  // Like enable(), does nothing without a stage and leaves the flag false, so it can be called
  // again later.
  if (joystickEnabled_ || !Engine::stage) return;
  joystickEnabled_ = true;
  using platform::JoystickEvent;
  auto* stage = Engine::stage;
  // The handlers take a typed const event while the stage passes the base type, so this wrapper
  // does the cast for each of them.
  auto add = [stage](const char* type, void (*handler)(const JoystickEvent&)) {
    stage->addEventListener(
        type, [handler](platform::Event& e) { handler(static_cast<JoystickEvent&>(e)); }, false, PRIORITY);
  };
  add(JoystickEvent::AXIS_MOVE, &onJoyAxisMove);
  add(JoystickEvent::BALL_MOVE, &onJoyBallMove);
  add(JoystickEvent::HAT_MOVE, &onJoyHatMove);
  add(JoystickEvent::BUTTON_DOWN, &onJoyButtonDown);
  add(JoystickEvent::BUTTON_UP, &onJoyButtonUp);
}

// Starts the device from blank, replacing what was known of it. Its axes begin at 0, so the first
// reading beyond the dead zone counts as a push.
void Input::initJoyController(const platform::JoystickEvent& event) {
  JoyDevice d;
  d.axes.assign(event.axis.size(), 0);
  joyDevices_[event.device] = std::move(d);
}

Input::JoyDevice& Input::device(const platform::JoystickEvent& event) {
  auto it = joyDevices_.find(event.device);
  // A device is created by its first event, so the handlers need no separate connect step. The
  // reference points into joyDevices_ and ends when that entry is erased, as reset() does.
  if (it == joyDevices_.end()) {
    initJoyController(event);
    it = joyDevices_.find(event.device);
  }
  return it->second;
}

void Input::onJoyButtonDown(const platform::JoystickEvent& event) {
  JoyDevice& d = device(event);
  if (event.id < 0) return;
  // The button table grows on demand: id 9 on an empty table makes 10 entries, with the lower ones
  // not held.
  if (event.id >= static_cast<int>(d.buttons.size())) d.buttons.resize(event.id + 1, false);
  d.buttons[event.id] = true;
  // The id has the form "device, button", such as "0, 3" for button 3 of device 0. Saved mappings
  // use the same text as keys, so changing the format would stop them from matching.
  joyPress(std::to_string(event.device) + ", " + std::to_string(event.id));
}

void Input::onJoyButtonUp(const platform::JoystickEvent& event) {
  JoyDevice& d = device(event);
  if (event.id < 0) return;
  if (event.id >= static_cast<int>(d.buttons.size())) d.buttons.resize(event.id + 1, false);
  d.buttons[event.id] = false;
  joyRelease(std::to_string(event.device) + ", " + std::to_string(event.id));
}

void Input::onJoyAxisMove(const platform::JoystickEvent& event) {
  const std::string dev = std::to_string(event.device);
  for (size_t n = 0; n < event.axis.size(); ++n) {
    JoyDevice& d = device(event);  // listeners may reach back into the pad state
    const double v = event.axis[n];
    const int old = n < d.axes.size() ? d.axes[n] : 0;
    // Reduces the reading to a direction, and a value exactly at the limit still counts as
    // centred. With a dead zone of 0.12, -0.5 gives -1, 0.12 gives 0 and 0.3 gives 1.
    const int now = v < -joySensitivity ? -1 : v > joySensitivity ? 1 : 0;
    if (now != old) {
      const std::string axis = std::to_string(n);
      // Releases come before presses, so a stick thrown from one side to the other ends the old
      // direction first: going from 1 to -1 on axis 1 of device 0 releases "0, +axis 1", then
      // presses "0, -axis 1".
      if (old == -1) joyRelease(dev + ", -axis " + axis);
      if (old == 1) joyRelease(dev + ", +axis " + axis);
      if (now == -1) joyPress(dev + ", -axis " + axis);
      if (now == 1) joyPress(dev + ", +axis " + axis);
    }
    // Looked up again because the calls above run listeners, and one that calls reset() would have
    // erased the device behind d.
    JoyDevice& after = device(event);
    if (n >= after.axes.size()) after.axes.resize(n + 1, 0);
    after.axes[n] = now;
  }
  JoyDevice& d = device(event);
  d.pressure = event.axis;
  d.hasPressure = true;
}

void Input::onJoyHatMove(const platform::JoystickEvent& event) {
  const std::string dev = std::to_string(event.device);
  // The old direction is copied out before any listener runs, so both comparisons below use the
  // state from before this event.
  const auto [ox, oy] = device(event).hat;
  const int x = static_cast<int>(event.x);
  const int y = static_cast<int>(event.y);
  // The two hat directions are handled separately, so a diagonal holds two inputs at once. Moving
  // from (-1, 0) to (-1, -1) presses only "up hat" and leaves "left hat" held.
  if (x != ox) {
    if (ox == -1) joyRelease(dev + ", left hat");
    if (ox == 1) joyRelease(dev + ", right hat");
    if (x == -1) joyPress(dev + ", left hat");
    if (x == 1) joyPress(dev + ", right hat");
  }
  if (y != oy) {
    if (oy == -1) joyRelease(dev + ", up hat");
    if (oy == 1) joyRelease(dev + ", down hat");
    if (y == -1) joyPress(dev + ", up hat");
    if (y == 1) joyPress(dev + ", down hat");
  }
  // Stored last and through a fresh lookup, since listeners called above may have replaced the
  // device's state.
  device(event).hat = {x, y};
}

void Input::joyPress(const std::string& id) {
  // The control name is copied first: a listener run by the simulated press may remap or clear the
  // pad, which would destroy the string inside the map. The any-gamepad listeners hear the id even
  // when nothing is mapped to it.
  if (auto it = joyControlMap_.find(id); it != joyControlMap_.end()) simulateKeyPress(std::string(it->second));
  walkGamepadListeners(true, id);
}

void Input::joyRelease(const std::string& id) {
  if (auto it = joyControlMap_.find(id); it != joyControlMap_.end()) simulateKeyRelease(std::string(it->second));
  walkGamepadListeners(false, id);
}

// Keeps the two maps in step: joyControlMap_ leads from input id to control, controlButtonMap_
// from control back to inputs.
void Input::mapJoystickButton(const std::string& id, const std::string& control) {
  const JoystickButton button = JoystickButton::fromID(id);
  // If this input served another control, it is taken out of that control's list. Moving "0, 3"
  // from "jump" to "fire" leaves "jump" with no trace of it.
  if (auto old = joyControlMap_.find(id); old != joyControlMap_.end()) {
    auto reverse = controlButtonMap_.find(old->second);
    if (reverse != controlButtonMap_.end()) {
      auto& list = reverse->second;
      list.erase(std::remove_if(list.begin(), list.end(), [&](const JoystickButton& b) { return b.equals(button); }),
                 list.end());
    }
  }
  // Drops whatever ids led to this control before, so the old input stops triggering it once the
  // new one is set.
  for (auto it = joyControlMap_.begin(); it != joyControlMap_.end();) {
    if (it->second == control)
      it = joyControlMap_.erase(it);
    else
      ++it;
  }
  controlButtonMap_[control] = {button};
  joyControlMap_[id] = control;
}

double Input::getButtonPressure(const std::string& control) {
  auto reverse = controlButtonMap_.find(control);
  // A control with no gamepad entry has only its keys to go by, so the answer is all or nothing.
  if (reverse == controlButtonMap_.end()) return check(control) ? 1 : 0;
  double pressure = 0;
  for (const JoystickButton& b : reverse->second) {
    auto dev = joyDevices_.find(b.at(JoystickButton::DEVICE));
    // A mapped device that has sent no event yet has no state and adds nothing.
    if (dev == joyDevices_.end()) continue;
    const JoyDevice& d = dev->second;
    const int index = b.at(2);
    switch (b.at(JoystickButton::TYPE)) {
      case JoystickButton::BUTTON:
        if (index >= 0 && index < static_cast<int>(d.buttons.size()) && d.buttons[index]) return 1;
        break;
      case JoystickButton::HAT:
        // Index 0 is the horizontal and 1 the vertical part of the hat; the stored direction must
        // equal the wanted one, so a centred hat does not match left or right.
        if ((index == 0 || index == 1) && d.hat[index] == b.at(3)) return 1;
        break;
      case JoystickButton::AXIS: {
        const int state = index >= 0 && index < static_cast<int>(d.axes.size()) ? d.axes[index] : 0;
        // The axis must be pushed beyond the dead zone in the mapped direction. With state 1, a
        // wanted 1 and a raw reading of 0.6, the result is 0.6; a wanted -1 adds nothing. Of
        // several axes the strongest counts.
        if (state == b.at(3)) {
          const double raw = index >= 0 && index < static_cast<int>(d.pressure.size()) ? d.pressure[index] : 0;
          pressure = std::max(pressure, std::abs(raw));
        }
        break;
      }
      default:
        break;
    }
  }
  // Reached when no mapped input gave a reading, so a control held by its key still reports full
  // pressure.
  if (pressure == 0 && check(control)) return 1;
  return pressure;
}

void Input::saveJoystickConfig(const std::string& name) {
  auto mapping = rt::newMap();
  // Only the id-to-control map is written; loading rebuilds the reverse map from it.
  for (const auto& [id, control] : joyControlMap_) mapping->set(rt::Value(id), rt::Value(control));
  rt::Map joyData;
  joyData.set(rt::Value(kMapField), rt::Value(mapping));
  joyData.set(rt::Value(kSensitivityField), rt::Value(joySensitivity));
  Utils::saveMap(joyData, kSlotPrefix + name);
}

void Input::loadJoystickConfig(const std::string& name) {
  const std::string slotName = kSlotPrefix + name;
  auto refuse = [&](const std::string& why) {
    rt::trace("Gamepad configuration \"" + slotName + "\" not loaded: " + why);
  };
  rt::Map joyData;
  Utils::loadMap(joyData, slotName);  // an unreadable slot is traced, set aside and reads as empty
  if (joyData.empty()) return refuse("there is no such slot, or it cannot be read");
  const rt::Value mapValue = joyData.get(rt::Value(kMapField));
  if (!mapValue.isMap()) return refuse(std::string("\"") + kMapField + "\" is not a map");
  // The slot is read into local values and checked completely before any member changes, so a
  // refusal halfway leaves the current configuration whole.
  std::map<std::string, std::string> mapping;
  for (const auto& [id, control] : mapValue.asMap()->entries()) {
    if (!id.isText() || !control.isText())
      return refuse(std::string("\"") + kMapField + "\" holds entries that are not texts");
    mapping[id.toString()] = control.toString();
  }
  double sensitivity = 0;  // a slot without the dead zone sets it to 0
  if (joyData.has(rt::Value(kSensitivityField))) {
    const rt::Value v = joyData.get(rt::Value(kSensitivityField));
    // NaN, infinity and negative numbers are refused, because the dead zone is compared with axis
    // readings on both sides of zero.
    if (!v.isNumber() || !std::isfinite(v.toFloat()) || v.toFloat() < 0)
      return refuse(std::string("\"") + kSensitivityField + "\" is not a dead zone");
    sensitivity = v.toFloat();
  }
  joyControlMap_ = std::move(mapping);
  controlButtonMap_.clear();
  // Appends and does not replace, since a loaded slot may map several ids to one control, unlike
  // mapJoystickButton(), which keeps one.
  for (const auto& [id, control] : joyControlMap_) controlButtonMap_[control].push_back(JoystickButton::fromID(id));
  joySensitivity = sensitivity;
}

void Input::clearJoystickConfig() {
  // Both maps are cleared together so that neither refers to a mapping the other lacks. The
  // devices and their input states are kept.
  joyControlMap_.clear();
  controlButtonMap_.clear();
  joySensitivity = kDefaultJoySensitivity;
}

void Input::reset() {
  state() = KeyState();
  enabled_ = false;
  joystickEnabled_ = false;
  lastKey = 0;
  keyString.clear();
  mouseX = mouseY = 0;
  mouseDown = rightMouseDown = middleMouseDown = false;
  // The up flags rest at true, matching their initial values: a button that is not down counts as
  // up.
  mouseUp = rightMouseUp = middleMouseUp = true;
  mousePressed = mouseReleased = rightMousePressed = rightMouseReleased = false;
  middleMousePressed = middleMouseReleased = false;
  mouseWheel = false;
  mouseWheelDelta = 0;
  swipeDirection = -1;
  swipedLeft = swipedRight = swipedUp = swipedDown = false;
  multiTouchEnabled = false;
  multiTouchPoints = nullptr;
  numTouches = 0;
  accelX = accelY = accelZ = 0;
  joyDevices_.clear();
  // Also restores the default dead zone, which is part of the configuration and not of the
  // devices.
  clearJoystickConfig();
}

}  // namespace orlinth
