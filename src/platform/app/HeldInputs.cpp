/*
 * Keeps a record of held input and turns it into the events that end it. note() updates the record
 * from an event; releaseAll() and releasePad() build the matching up, end and centring events from
 * it and clear what they covered. They only return these events, and noting them afterwards leaves
 * nothing held.
 */
#include "platform/app/HeldInputs.h"

#include <algorithm>

namespace platform {

void HeldInputs::note(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::KeyDown:
      keys_[e.keyCode] = e;
      break;
    case K::KeyUp:
      keys_.erase(e.keyCode);
      break;
    case K::MouseMove:
    case K::MouseWheel:
      mouseX_ = e.x;
      mouseY_ = e.y;
      break;
    case K::MouseDown:
    case K::MouseUp:
      // The enumerator is the index, so its value must lie within 0 to 2.
      buttons_[static_cast<int>(e.button)] = e.kind == K::MouseDown;
      mouseX_ = e.x;
      mouseY_ = e.y;
      break;
    case K::TouchBegin:
    case K::TouchMove:
      touches_[e.touchId] = e;
      break;
    case K::TouchEnd:
      touches_.erase(e.touchId);
      break;
    case K::PadButtonDown:
      pads_[e.device].buttons.insert(e.id);
      break;
    case K::PadButtonUp:
      pads_[e.device].buttons.erase(e.id);
      break;
    case K::PadAxis:
      pads_[e.device].axes = e.axes;
      break;
    case K::PadHat:
      pads_[e.device].hatX = e.x;
      pads_[e.device].hatY = e.y;
      break;
    case K::PadRemoved:
      pads_.erase(e.device);
      break;
    default:
      break;
  }
}

void HeldInputs::releasePadInto(int device, Pad& pad, std::vector<InputEvent>& out) const {
  for (int b : pad.buttons) {
    InputEvent up;
    up.kind = InputEvent::Kind::PadButtonUp;
    up.device = device;
    up.id = b;
    out.push_back(up);
  }
  if (std::any_of(pad.axes.begin(), pad.axes.end(), [](double v) { return v != 0; })) {
    InputEvent centre;
    centre.kind = InputEvent::Kind::PadAxis;
    centre.device = device;
    // PadAxis carries the whole set of axes, so one event of the same length centres them: {0.5,
    // 0, -1} gives {0, 0, 0}.
    centre.axes.assign(pad.axes.size(), 0.0);
    out.push_back(centre);
  }
  if (pad.hatX != 0 || pad.hatY != 0) {
    // x and y keep their default of 0, the hat's centre.
    InputEvent hat;
    hat.kind = InputEvent::Kind::PadHat;
    hat.device = device;
    out.push_back(hat);
  }
  pad = Pad();
}

std::vector<InputEvent> HeldInputs::releaseAll() {
  std::vector<InputEvent> out;
  for (auto& [code, down] : keys_) {
    // Copying the key-down keeps its key code and location; a release carries no character or
    // modifiers.
    InputEvent up = down;
    up.kind = InputEvent::Kind::KeyUp;
    up.charCode = 0;
    up.mods = {};
    out.push_back(up);
  }
  keys_.clear();
  for (int b = 0; b < 3; ++b) {
    if (!buttons_[b]) continue;
    InputEvent up;
    up.kind = InputEvent::Kind::MouseUp;
    up.button = static_cast<Stage::MouseButton>(b);
    up.x = mouseX_;
    up.y = mouseY_;
    out.push_back(up);
    buttons_[b] = false;
  }
  for (auto& [id, last] : touches_) {
    // The copy ends the touch at its last known point.
    InputEvent end = last;
    end.kind = InputEvent::Kind::TouchEnd;
    out.push_back(end);
  }
  touches_.clear();
  // Pads are emptied in place, not erased, so the loop's iterator stays valid.
  for (auto& [device, pad] : pads_) releasePadInto(device, pad, out);
  return out;
}

// Call this before noting PadRemoved, which erases the pad's record and would leave nothing to
// release.
std::vector<InputEvent> HeldInputs::releasePad(int device) {
  std::vector<InputEvent> out;
  auto it = pads_.find(device);
  if (it != pads_.end()) releasePadInto(device, it->second, out);
  return out;
}

// A released pad keeps its entry, so what the pads hold decides, not whether pads_ has entries.
bool HeldInputs::empty() const {
  if (!keys_.empty() || !touches_.empty()) return false;
  if (buttons_[0] || buttons_[1] || buttons_[2]) return false;
  for (const auto& [device, pad] : pads_) {
    if (!pad.buttons.empty() || pad.hatX != 0 || pad.hatY != 0) return false;
    if (std::any_of(pad.axes.begin(), pad.axes.end(), [](double v) { return v != 0; })) return false;
  }
  return true;
}

}  // namespace platform
