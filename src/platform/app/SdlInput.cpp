/*
 * Produces input by program: keys, text, mouse, fingers, focus and quit are built as SDL events
 * and pushed onto SDL's queue, where SdlEventSource::pump later reads them like a device's own.
 * Pads work differently: a virtual joystick is attached, its state is set, and SDL itself makes
 * the events from that. Nothing is delivered until pump runs. The pad methods take the instance id
 * that attaching returned and find the open handle in one shared map.
 */
#include "platform/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/app/KeyTable.h"
#include "platform/app/SdlEventSource.h"
#include "runtime/Trace.h"

namespace platform {
namespace {

// The virtual pads attached here, by instance id, with the handle through which their inputs are set.
std::map<SDL_JoystickID, SDL_Joystick*>& virtualPads() {
  static std::map<SDL_JoystickID, SDL_Joystick*> pads;
  return pads;
}

// Sets the left-hand key of each pair, which is enough for the masks that pump tests.
Uint16 sdlMods(ModifierKeys mods) {
  Uint16 m = KMOD_NONE;
  if (mods.ctrl) m |= KMOD_LCTRL;
  if (mods.shift) m |= KMOD_LSHIFT;
  if (mods.alt) m |= KMOD_LALT;
  return m;
}

// The window with keyboard focus, else the one under the mouse, else 0, as in a run without a
// window.
Uint32 windowId() {
  SDL_Window* w = SDL_GetKeyboardFocus();
  if (!w) w = SDL_GetMouseFocus();
  return w ? SDL_GetWindowID(w) : 0;
}

// A failed push is only traced; the callers are not told.
void push(SDL_Event& e) {
  e.common.timestamp = SDL_GetTicks();
  if (SDL_PushEvent(&e) < 0) rt::trace(std::string("Cannot queue an input event: ") + SDL_GetError());
}

// Returns the instance id or -1. SDL's device index would not do as a handle, since it shifts when
// other devices come and go.
int attach(SDL_JoystickType type, int axes, int buttons, int hats) {
  // Virtual pads need the joystick subsystem, so the event source is started first if it is not
  // running.
  if (!SdlEventSource::running() && !SdlInput::start()) return -1;
  const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
  if (index < 0) {
    rt::trace(std::string("Cannot attach a virtual pad: ") + SDL_GetError());
    return -1;
  }
  // Inputs can be set only through an open handle, so this one is held until detachPad.
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) {
    rt::trace(std::string("Cannot open a virtual pad: ") + SDL_GetError());
    // Undoes the attachment, as without a handle nobody could drive or detach the pad.
    SDL_JoystickDetachVirtual(index);
    return -1;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
  virtualPads()[id] = joystick;
  return id;
}

SDL_Joystick* padOf(int pad) {
  auto it = virtualPads().find(pad);
  return it == virtualPads().end() ? nullptr : it->second;
}

}  // namespace

bool SdlInput::start() { return SdlEventSource::start(); }

void SdlInput::stop() {
  // Works from a copy of the ids, because detachPad erases from the map. The pads go before SDL's
  // subsystems stop.
  for (int pad : [] {
         std::vector<int> ids;
         for (auto& [id, j] : virtualPads()) ids.push_back(id);
         return ids;
       }())
    detachPad(pad);
  SdlEventSource::stop();
}

bool SdlInput::key(bool down, int keyCode, const std::string& text, int location, ModifierKeys mods, bool repeat) {
  const SdlKey k = sdlKeyFromCode(keyCode, location);
  // A key code with no SDL key queues nothing.
  if (k.sym == 0) return false;
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = windowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = k.sym;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(k.scancode);
  e.key.keysym.mod = sdlMods(mods);
  push(e);
  // The text must directly follow its key-down, since translateKey looks only at the next event in
  // the queue. The parameter hides the method, hence the qualified call.
  if (down && !text.empty()) SdlInput::text(text);
  return true;
}

bool SdlInput::tap(int keyCode, const std::string& text) {
  // If the key is unknown, the first call fails and no release is queued.
  return key(true, keyCode, text) && key(false, keyCode);
}

void SdlInput::text(const std::string& text) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_TEXTINPUT;
  e.text.windowID = windowId();
  // Longer text is cut to fit SDL's fixed buffer; the last byte stays zero from SDL_zero and ends
  // the string.
  std::strncpy(e.text.text, text.c_str(), sizeof(e.text.text) - 1);
  push(e);
}

// Takes window points, rounded to whole ones (10.5 becomes 11); pump maps them to the stage.
void SdlInput::mouseMove(double x, double y) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = windowId();
  e.motion.x = static_cast<Sint32>(std::lround(x));
  e.motion.y = static_cast<Sint32>(std::lround(y));
  push(e);
}

void SdlInput::mouseButton(int button, bool down, double x, double y) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = windowId();
  e.button.button = static_cast<Uint8>(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(std::lround(x));
  e.button.y = static_cast<Sint32>(std::lround(y));
  push(e);
}

void SdlInput::click(double x, double y) {
  mouseMove(x, y);
  mouseButton(SDL_BUTTON_LEFT, true, x, y);
  mouseButton(SDL_BUTTON_LEFT, false, x, y);
}

// A positive step count comes out of pump unchanged either way: 3 flipped is queued as -3, and
// pump negates it again.
void SdlInput::wheel(int steps, bool flipped) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = windowId();
  e.wheel.y = flipped ? -steps : steps;
  e.wheel.preciseY = static_cast<float>(e.wheel.y);
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  push(e);
}

// x and y are fractions of the drawable from 0 to 1, not window points as for the mouse.
void SdlInput::finger(Finger phase, int64_t fingerId, double x, double y, double pressure) {
  SDL_Event e;
  SDL_zero(e);
  e.type = phase == Finger::Down ? SDL_FINGERDOWN : phase == Finger::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = fingerId;
  e.tfinger.x = static_cast<float>(x);
  e.tfinger.y = static_cast<float>(y);
  e.tfinger.pressure = static_cast<float>(pressure);
  e.tfinger.windowID = windowId();
  push(e);
}

// Losing focus also makes pump forget the fingers that are down, so their later moves and ends are
// dropped.
void SdlInput::focus(bool gained) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId();
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
}

void SdlInput::quit() {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_QUIT;
  push(e);
}

int SdlInput::attachController() {
  // No hats, as the d-pad is four of a controller's buttons.
  return attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
}

int SdlInput::attachJoystick(int axes, int buttons, int hats) {
  return attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, axes, buttons, hats);
}

bool SdlInput::padButton(int pad, int button, bool down) {
  SDL_Joystick* j = padOf(pad);
  return j && SDL_JoystickSetVirtualButton(j, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool SdlInput::padAxis(int pad, int axis, double value) {
  SDL_Joystick* j = padOf(pad);
  const double v = std::clamp(value, -1.0, 1.0);
  // Scales each side to its own end of the 16-bit range: -1 gives -32768, 1 gives 32767 and 0.5
  // gives 16384. pump maps both ends back to exactly -1 and 1.
  const auto raw = static_cast<Sint16>(v < 0 ? std::lround(v * 32768.0) : std::lround(v * 32767.0));
  return j && SDL_JoystickSetVirtualAxis(j, axis, raw) == 0;
}

bool SdlInput::padHat(int pad, int hat, int x, int y) {
  SDL_Joystick* j = padOf(pad);
  // The directions are bits, so x -1 with y -1 gives left and up together.
  Uint8 v = SDL_HAT_CENTERED;
  if (x < 0) v |= SDL_HAT_LEFT;
  if (x > 0) v |= SDL_HAT_RIGHT;
  if (y < 0) v |= SDL_HAT_UP;
  if (y > 0) v |= SDL_HAT_DOWN;
  return j && SDL_JoystickSetVirtualHat(j, hat, v) == 0;
}

bool SdlInput::detachPad(int pad) {
  SDL_Joystick* j = padOf(pad);
  if (!j) return false;
  virtualPads().erase(pad);
  SDL_JoystickClose(j);
  // Detaching needs the current device index, which is looked up by instance id; false when the
  // device is no longer listed.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == pad) return SDL_JoystickDetachVirtual(i) == 0;
  }
  return false;
}

}  // namespace platform
