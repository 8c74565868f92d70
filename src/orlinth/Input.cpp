#include "orlinth/Input.h"

#include <algorithm>
#include <map>

#include "orlinth/Engine.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"

namespace orlinth {
namespace {

constexpr int IGNORED_KEY_CODE = 7000;  // codes above this are not keys

struct KeyState {
  std::map<std::string, Input::KeyList> controls;
  std::vector<bool> key;  // held, by code; grows on demand
  int keyNum = 0;
  std::vector<int> press;  // codes that went down this step; entries past pressNum hold -1
  int pressNum = 0;
  std::vector<int> release;
  int releaseNum = 0;
};

KeyState& state() {
  static KeyState s;
  return s;
}

void record(std::vector<int>& list, int& used, int code) {
  if (used < static_cast<int>(list.size()))
    list[used] = code;
  else
    list.push_back(code);
  ++used;
}

void clearStep(std::vector<int>& list, int& used) {
  for (int i = 0; i < used; ++i) list[i] = -1;
  used = 0;
}

}  // namespace

void Input::enable() {
  if (enabled_ || !Engine::stage) return;
  auto* stage = Engine::stage;
  constexpr int PRIORITY = 2;  // before the stage's own listeners
  using platform::KeyboardEvent;
  using platform::MouseEvent;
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
  mouseX = mouseY = 0;
  enabled_ = true;
}

void Input::define(const std::string& control, KeyList keys) {
  state().controls[control] = keys ? std::move(keys) : std::make_shared<std::vector<int>>();
}

Input::KeyList Input::controlKeys(const std::string& control) {
  auto it = state().controls.find(control);
  return it == state().controls.end() ? nullptr : it->second;
}

size_t Input::controlCount() { return state().controls.size(); }

bool Input::held(int code) {
  auto& s = state();
  if (code < 0) return s.keyNum > 0;
  return code < static_cast<int>(s.key.size()) && s.key[code];
}

bool Input::inList(const std::vector<int>& list, int used, int code) {
  if (code < 0) return used != 0;
  return std::find(list.begin(), list.end(), code) != list.end();
}

bool Input::check(const std::string& control) {
  auto keys = controlKeys(control);
  if (!keys) return false;
  return std::any_of(keys->begin(), keys->end(), [](int c) { return held(c); });
}

bool Input::check(int keyCode) { return held(keyCode); }

bool Input::pressed(const std::string& control) {
  auto keys = controlKeys(control);
  if (!keys) return false;
  auto& s = state();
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
  lastKey = code;
  if (code > IGNORED_KEY_CODE) return;
  if (code == 8) {
    if (!keyString.empty()) keyString.pop_back();
  } else if (code == 32 || (code >= 48 && code <= 57) || (code >= 65 && code <= 90)) {
    if (static_cast<int>(keyString.size()) > kKeyStringMax) keyString.erase(0, 1);
    keyString.push_back(static_cast<char>(code));
  }
  auto& s = state();
  if (code >= 0 && !held(code)) {
    if (code >= static_cast<int>(s.key.size())) s.key.resize(code + 1, false);
    s.key[code] = true;
    ++s.keyNum;
    record(s.press, s.pressNum, code);
  }
  if (Engine::engine && Engine::engine->whenAnyKeyPressedListeners)
    Engine::invokeListeners(Engine::engine->whenAnyKeyPressedListeners, rt::Value());
}

void Input::onKeyUp(const platform::KeyboardEvent& event) {
  const int code = event.keyCode;
  if (code > IGNORED_KEY_CODE) return;
  auto& s = state();
  if (code >= 0 && code < static_cast<int>(s.key.size()) && s.key[code]) {
    s.key[code] = false;
    --s.keyNum;
    record(s.release, s.releaseNum, code);
  }
  if (Engine::engine && Engine::engine->whenAnyKeyReleasedListeners)
    Engine::invokeListeners(Engine::engine->whenAnyKeyReleasedListeners, rt::Value());
}

namespace {
void simulate(const std::string& control, bool down) {
  auto keys = Input::controlKeys(control);
  const int code = keys && !keys->empty() ? keys->front() : 0;
  platform::KeyboardEvent event(down ? platform::KeyboardEvent::KEY_DOWN : platform::KeyboardEvent::KEY_UP, code,
                                static_cast<uint32_t>(code));
  if (down)
    Input::onKeyDown(event);
  else
    Input::onKeyUp(event);
  Engine* e = Engine::engine;
  if (e && e->keyPollOccurred && e->whenKeyPressedListeners) {
    auto it = e->whenKeyPressedListeners->find(control);
    if (it != e->whenKeyPressedListeners->end() && it->second) Engine::invokeListeners(it->second, down, !down);
  }
}
}  // namespace

void Input::simulateKeyPress(const std::string& control) { simulate(control, true); }
void Input::simulateKeyRelease(const std::string& control) { simulate(control, false); }

void Input::onMouseDown() {
  if (mouseDown) return;
  mouseDown = true;
  mouseUp = false;
  mousePressed = true;
}

void Input::onMouseUp() {
  mouseDown = false;
  mouseUp = true;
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

void Input::update() {
  if (Engine::stage && Engine::screenScaleX != 0 && Engine::screenScaleY != 0) {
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

void Input::reset() {
  state() = KeyState();
  enabled_ = false;
  lastKey = 0;
  keyString.clear();
  mouseX = mouseY = 0;
  mouseDown = rightMouseDown = middleMouseDown = false;
  mouseUp = rightMouseUp = middleMouseUp = true;
  mousePressed = mouseReleased = rightMousePressed = rightMouseReleased = false;
  middleMousePressed = middleMouseReleased = false;
  mouseWheel = false;
  mouseWheelDelta = 0;
}

}  // namespace orlinth
