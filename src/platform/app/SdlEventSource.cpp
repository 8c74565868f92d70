/*
 * Translates SDL's queue into InputEvents: pump polls one SDL event at a time, has a helper fill
 * in an InputEvent, shows it to the observer and then hands it to the caller. The methods share
 * one static State, which no lock guards. openPads only holds the SDL subsystems; the pads
 * themselves are opened by the device-added events that pump reads afterwards. What a new pad
 * already holds down waits in pending and goes out right after its PadAdded.
 */
#include "platform/app/SdlEventSource.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/app/DisplayWatch.h"
#include "platform/app/KeyTable.h"
#include "platform/app/SdlSubsystems.h"
#include "runtime/Trace.h"

namespace platform {
namespace {

constexpr Uint32 kPadSystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;

// One connected pad. A game controller reports SDL's standard layout (its d-pad becomes the hat); any other
// joystick reports its raw buttons, axes and first hat.
struct Pad {
  // SDL's id for this connection, by which later events find the pad; -1 before it is opened.
  SDL_JoystickID instance = -1;
  int number = 0;
  SDL_Joystick* joystick = nullptr;
  // Set for a game controller only; joystick then belongs to it and is closed with it.
  SDL_GameController* controller = nullptr;
  // The last value of every axis, since a PadAxis event carries them all while SDL reports one at
  // a time.
  std::vector<double> axes;
  bool dpad[4] = {false, false, false, false};  // up, down, left, right
};

struct State {
  bool started = false;   // start() holds the event and pad subsystems
  bool padsOpen = false;  // the pad subsystems are held (by start() or a window)
  std::vector<Pad> pads;
  std::map<SDL_FingerID, int> fingers;  // finger down to its touch point id
  int nextTouchId = 1;
  std::vector<InputEvent> pending;  // events that follow the one being translated
  std::function<void(const InputEvent&)> observer;
};

State& state() {
  static State s;
  return s;
}

// Each KMOD mask covers the left and the right key, so either one sets the flag.
ModifierKeys modifiers(Uint16 mod) {
  return ModifierKeys{(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0, (mod & KMOD_ALT) != 0};
}

ModifierKeys currentModifiers() { return modifiers(static_cast<Uint16>(SDL_GetModState())); }

// The first character of a UTF-8 text, 0 for an empty or broken one.
int firstCodePoint(const char* text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  if (!s[0]) return 0;
  if (s[0] < 0x80) return s[0];
  // The lead byte gives the length. For "é" (C3 A9), C3 >> 5 is 6, so len is 2; the mask 0x1F
  // leaves 3, and (3 << 6) | 0x29 gives 233.
  int len = (s[0] >> 5) == 0x6 ? 2 : (s[0] >> 4) == 0xE ? 3 : (s[0] >> 3) == 0x1E ? 4 : 0;
  if (!len) return 0;
  int cp = s[0] & (0x3F >> (len - 1));
  for (int i = 1; i < len; ++i) {
    // The terminating zero fails this test too, so a text cut short is never read past its end.
    if ((s[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  return cp;
}

// The raw range is lopsided: 32767 gives 1, but -32768 gives slightly less than -1, which the max
// brings back to -1.
double axisValue(Sint16 raw) { return std::max(-1.0, raw / 32767.0); }

// The pointer holds only until a pad is added or removed, as either may move the vector's
// elements.
Pad* padOf(SDL_JoystickID instance) {
  for (Pad& p : state().pads)
    if (p.instance == instance) return &p;
  return nullptr;
}

// Finds the lowest number not in use: with pads 0 and 2 connected, the next one becomes 1. The
// other pads keep theirs.
int freeNumber() {
  for (int n = 0;; ++n) {
    const auto& pads = state().pads;
    if (std::none_of(pads.begin(), pads.end(), [n](const Pad& p) { return p.number == n; })) return n;
  }
}

// Closing the controller also releases the joystick it lent, so only one of the two is closed
// here.
void closePad(Pad& p) {
  if (p.controller)
    SDL_GameControllerClose(p.controller);
  else if (p.joystick)
    SDL_JoystickClose(p.joystick);
  p.controller = nullptr;
  p.joystick = nullptr;
}

void hatFromDpad(const Pad& p, InputEvent& out) {
  out.kind = InputEvent::Kind::PadHat;
  out.device = p.number;
  // With opposite directions held, left wins over right, and up over down on the next line.
  out.x = p.dpad[2] ? -1 : p.dpad[3] ? 1 : 0;
  out.y = p.dpad[0] ? -1 : p.dpad[1] ? 1 : 0;
}

bool openPad(int deviceIndex, InputEvent& out) {
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A device that is already open is skipped; a second Pad for it would take another number and
  // report the same inputs twice.
  if (instance < 0 || padOf(instance)) return false;
  Pad p;
  if (SDL_IsGameController(deviceIndex)) {
    p.controller = SDL_GameControllerOpen(deviceIndex);
    if (p.controller) p.joystick = SDL_GameControllerGetJoystick(p.controller);
  }
  // Also the fallback for a controller that failed to open: controller stays null, so the pad then
  // reports its raw joystick events.
  if (!p.joystick) p.joystick = SDL_JoystickOpen(deviceIndex);
  if (!p.joystick) {
    rt::trace(std::string("Cannot open a game pad: ") + SDL_GetError());
    return false;
  }
  p.instance = SDL_JoystickInstanceID(p.joystick);
  // Taken before p joins the list, where its default number 0 would count as used.
  p.number = freeNumber();
  const int axes = p.controller ? SDL_CONTROLLER_AXIS_MAX : std::max(0, SDL_JoystickNumAxes(p.joystick));
  p.axes.assign(static_cast<size_t>(axes), 0.0);
  out.kind = InputEvent::Kind::PadAdded;
  out.device = p.number;
  out.axes = p.axes;
  // SDL reports a controller's inputs only from its opening on: what is held already follows the connection.
  if (p.controller) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      if (!SDL_GameControllerGetButton(p.controller, static_cast<SDL_GameControllerButton>(b))) continue;
      if (b >= SDL_CONTROLLER_BUTTON_DPAD_UP && b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
        // SDL numbers the d-pad buttons in the order up, down, left, right, so the difference is
        // the index into dpad. They are gathered into one hat event below.
        p.dpad[b - SDL_CONTROLLER_BUTTON_DPAD_UP] = true;
        continue;
      }
      InputEvent down;
      down.kind = InputEvent::Kind::PadButtonDown;
      down.device = p.number;
      down.id = b;
      state().pending.push_back(down);
    }
    // A pad at rest queues no axis event, as its PadAdded already carried zeros for all axes.
    bool moved = false;
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
      p.axes[a] = axisValue(SDL_GameControllerGetAxis(p.controller, static_cast<SDL_GameControllerAxis>(a)));
      moved |= p.axes[a] != 0;
    }
    if (moved) {
      InputEvent axes;
      axes.kind = InputEvent::Kind::PadAxis;
      axes.device = p.number;
      axes.axes = p.axes;
      state().pending.push_back(axes);
    }
    if (p.dpad[0] || p.dpad[1] || p.dpad[2] || p.dpad[3]) {
      InputEvent hat;
      hatFromDpad(p, hat);
      state().pending.push_back(hat);
    }
  }
  // Reached only on success; the queued events name the pad by number, so storing a copy here
  // leaves them valid.
  state().pads.push_back(p);
  return true;
}

bool removePad(SDL_JoystickID instance, InputEvent& out) {
  auto& pads = state().pads;
  auto it = std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.instance == instance; });
  if (it == pads.end()) return false;
  out.kind = InputEvent::Kind::PadRemoved;
  // Read before the erase, which also frees the number for the next pad.
  out.device = it->number;
  closePad(*it);
  pads.erase(it);
  return true;
}


// Key codes follow the layout for letters and the key's place for the number row; the character comes from
// SDL's text input when the key typed one (so that it is right on any layout).
void translateKey(const SDL_Event& e, InputEvent& in) {
  const Uint16 mod = e.key.keysym.mod;
  const KeyTranslation t =
      translateSdlKey(e.key.keysym.sym, e.key.keysym.scancode, (mod & KMOD_SHIFT) != 0, (mod & KMOD_CAPS) != 0);
  in.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  in.keyCode = t.keyCode;
  in.charCode = t.charCode;
  in.keyLocation = t.location;
  in.mods = modifiers(mod);
  // Only a key that can type takes the text after it: the text after Enter or an arrow is an input method's own.
  const SDL_Keycode sym = e.key.keysym.sym;
  // SDLK_SCANCODE_MASK marks keys without a character of their own, such as arrows and function
  // keys; Enter, Tab, Escape and Backspace are below 32.
  if (e.type != SDL_KEYDOWN || sym < 32 || sym == SDLK_DELETE || (sym & SDLK_SCANCODE_MASK)) return;
  SDL_Event next;
  // Only the event directly behind the key counts, as text further back may belong to a later key.
  // Peeking leaves any other kind of event in the queue for pump.
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT) {
    // Takes the text just peeked at out of the queue. If it holds no readable character, charCode
    // keeps the value from the key table.
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    if (const int cp = firstCodePoint(next.text.text)) in.charCode = cp;
  }
}

// Pad events: false when the event is not one this pad reports.
bool translatePad(const SDL_Event& e, InputEvent& in) {
  // SDL reports a controller's inputs both as controller events and as raw joystick events. The
  // tests of p->controller let one of the two through for each pad, so that no press is delivered
  // twice.
  switch (e.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* p = padOf(e.cbutton.which);
      if (!p || !p->controller) return false;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      const int b = e.cbutton.button;
      if (b >= SDL_CONTROLLER_BUTTON_DPAD_UP && b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
        // The hat is rebuilt from all four directions: releasing up while left is held gives x -1,
        // y 0.
        p->dpad[b - SDL_CONTROLLER_BUTTON_DPAD_UP] = down;
        hatFromDpad(*p, in);
        return true;
      }
      in.kind = down ? InputEvent::Kind::PadButtonDown : InputEvent::Kind::PadButtonUp;
      in.device = p->number;
      in.id = b;
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* p = padOf(e.caxis.which);
      if (!p || !p->controller || e.caxis.axis >= p->axes.size()) return false;
      p->axes[e.caxis.axis] = axisValue(e.caxis.value);
      in.kind = InputEvent::Kind::PadAxis;
      in.device = p->number;
      in.axes = p->axes;
      return true;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      Pad* p = padOf(e.jbutton.which);
      if (!p || p->controller) return false;
      in.kind = e.type == SDL_JOYBUTTONDOWN ? InputEvent::Kind::PadButtonDown : InputEvent::Kind::PadButtonUp;
      in.device = p->number;
      in.id = e.jbutton.button;
      return true;
    }
    case SDL_JOYAXISMOTION: {
      Pad* p = padOf(e.jaxis.which);
      if (!p || p->controller) return false;
      // A joystick may report an axis beyond the count it gave on opening: axis 5 on a pad with
      // two axes grows the list to six, the new ones at 0.
      if (e.jaxis.axis >= p->axes.size()) p->axes.resize(e.jaxis.axis + 1u, 0.0);
      p->axes[e.jaxis.axis] = axisValue(e.jaxis.value);
      in.kind = InputEvent::Kind::PadAxis;
      in.device = p->number;
      in.axes = p->axes;
      return true;
    }
    case SDL_JOYHATMOTION: {
      Pad* p = padOf(e.jhat.which);
      // Only the first hat is reported, since a PadHat event does not say which hat moved.
      if (!p || p->controller || e.jhat.hat != 0) return false;
      const Uint8 v = e.jhat.value;
      in.kind = InputEvent::Kind::PadHat;
      in.device = p->number;
      in.x = (v & SDL_HAT_LEFT) ? -1 : (v & SDL_HAT_RIGHT) ? 1 : 0;
      in.y = (v & SDL_HAT_UP) ? -1 : (v & SDL_HAT_DOWN) ? 1 : 0;
      return true;
    }
    case SDL_JOYBALLMOTION: {
      Pad* p = padOf(e.jball.which);
      if (!p || p->controller) return false;
      in.kind = InputEvent::Kind::PadBall;
      in.device = p->number;
      in.id = e.jball.ball;
      in.x = e.jball.xrel;
      in.y = e.jball.yrel;
      return true;
    }
    // Here which is a device index, while in the removal event below it is the instance id.
    case SDL_JOYDEVICEADDED:
      return openPad(e.jdevice.which, in);
    case SDL_JOYDEVICEREMOVED:
      return removePad(e.jdevice.which, in);
    default:
      return false;
  }
}

bool translateFinger(const SDL_Event& e, InputEvent& in, const SdlEventSource::View& view) {
  State& s = state();
  const SDL_FingerID finger = e.tfinger.fingerId;
  auto it = s.fingers.find(finger);
  if (e.type == SDL_FINGERDOWN) {
    if (it != s.fingers.end()) return false;  // already down
    // Asked before the finger is added, so it is true only for a finger that lands while no other
    // is down.
    in.primaryTouch = s.fingers.empty();
    it = s.fingers.emplace(finger, s.nextTouchId++).first;
    in.kind = InputEvent::Kind::TouchBegin;
  } else {
    if (it == s.fingers.end()) return false;  // not a finger we saw go down
    in.kind = e.type == SDL_FINGERMOTION ? InputEvent::Kind::TouchMove : InputEvent::Kind::TouchEnd;
  }
  in.touchId = it->second;
  // Finger positions run from 0 to 1 over the drawable: 0.5 at a width of 800 is pixel 400, which
  // the letterbox then maps to the stage. Mouse positions go through stageX and stageY instead.
  in.x = view.fit.toContentX(e.tfinger.x * view.width);
  in.y = view.fit.toContentY(e.tfinger.y * view.height);
  in.pressure = e.tfinger.pressure;
  // Erased last, as the id was read through it; the same finger gets a new touch id when it lands
  // again.
  if (e.type == SDL_FINGERUP) s.fingers.erase(it);
  return true;
}

}  // namespace

bool SdlEventSource::start() {
  State& s = state();
  if (s.started) return true;
  if (initSdlSubsystems(SDL_INIT_EVENTS) != 0) {
    rt::trace(std::string("Cannot start SDL's events: ") + SDL_GetError());
    return false;
  }
  s.started = true;
  // A failure here is only traced and start() still succeeds, so keys, mouse and touch work
  // without pads.
  openPads();
  return true;
}

void SdlEventSource::stop() {
  State& s = state();
  if (!s.started) return;
  // The pads close while SDL's pad subsystems are still held, and no PadRemoved is delivered for
  // them.
  closePads();
  // Drops what is still queued, so that a later start() does not deliver old input.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  quitSdlSubsystems(SDL_INIT_EVENTS);
  s.started = false;
  s.fingers.clear();
  s.nextTouchId = 1;
}

bool SdlEventSource::running() { return state().started; }

// padsOpen is a flag and not a count: a repeated call takes no second hold on the subsystems, and
// one closePads() releases them.
void SdlEventSource::openPads() {
  State& s = state();
  if (s.padsOpen) return;
  if (initSdlSubsystems(kPadSystems) != 0) {
    rt::trace(std::string("Game pads are not read: ") + SDL_GetError());
    return;
  }
  s.padsOpen = true;
}

void SdlEventSource::closePads() {
  State& s = state();
  if (!s.padsOpen) return;
  for (Pad& p : s.pads) closePad(p);
  s.pads.clear();
  quitSdlSubsystems(kPadSystems);
  s.padsOpen = false;
}

int SdlEventSource::padCount() { return static_cast<int>(state().pads.size()); }

void SdlEventSource::setObserver(std::function<void(const InputEvent&)> observer) {
  state().observer = std::move(observer);
}

int SdlEventSource::pump(const std::function<void(const InputEvent&)>& deliver, const View& given) {
  int count = 0;
  // A working copy, since a resize changes it midway: the events behind the resize are then mapped
  // with the new size, while the caller's view stays as it was.
  View view = given;
  // Without a letterbox the content is given the drawable's own size, so drawable pixels are stage
  // points.
  if (view.fit.contentWidth <= 0) view.fit = Letterbox::fit(view.width, view.height, view.width, view.height);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Counts events that are then skipped too, so the result can exceed the number of deliveries.
    ++count;
    InputEvent in;
    switch (e.type) {
      case SDL_QUIT:
        in.kind = InputEvent::Kind::Quit;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        translateKey(e, in);
        break;
      case SDL_MOUSEMOTION:
        in.kind = InputEvent::Kind::MouseMove;
        in.x = view.stageX(e.motion.x);
        in.y = view.stageY(e.motion.y);
        in.mods = currentModifiers();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          in.button = Stage::MouseButton::Left;
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
          in.button = Stage::MouseButton::Right;
        } else if (e.button.button == SDL_BUTTON_MIDDLE) {
          in.button = Stage::MouseButton::Middle;
        } else {
          continue;  // side buttons have no framework event
        }
        in.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        in.x = view.stageX(e.button.x);
        in.y = view.stageY(e.button.y);
        in.mods = currentModifiers();
        break;
      case SDL_MOUSEWHEEL: {
        // A purely horizontal scroll has no step to report.
        if (e.wheel.y == 0) continue;
        int mx = 0, my = 0;
        // The position is the pointer's at the time of translation, not one stored with the wheel
        // event.
        SDL_GetMouseState(&mx, &my);
        in.kind = InputEvent::Kind::MouseWheel;
        // A flipped wheel reports its steps negated, so -3 becomes 3 and the direction is the same
        // on every setup.
        in.delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        in.x = view.stageX(mx);
        in.y = view.stageY(my);
        in.mods = currentModifiers();
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (!translateFinger(e, in, view)) continue;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          in.kind = InputEvent::Kind::FocusGained;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          in.kind = InputEvent::Kind::FocusLost;
          state().fingers.clear();  // the stage lets go of them; their later moves and ends are not ours
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          in.kind = InputEvent::Kind::Resize;
          // Runs before the size is read, so the event carries the new one.
          if (view.update) view.update(view);
          in.width = view.width;
          in.height = view.height;
        } else {
          continue;
        }
        break;
      case SDL_SYSWMEVENT:
        DisplayWatch::noteSystemEvent(&e);
        continue;
      default:
        // Takes pad events and drops all others, among them text that followed no typing key.
        if (!translatePad(e, in)) continue;
        break;
    }
    const auto observer = state().observer;  // a copy: it may replace itself
    if (observer) observer(in);
    deliver(in);
    if (!state().pending.empty()) {
      std::vector<InputEvent> more;
      // Emptied before delivery, so that events queued by a handler during the loop neither
      // disturb it nor go out twice.
      more.swap(state().pending);
      for (const InputEvent& m : more) {
        if (observer) observer(m);
        deliver(m);
      }
    }
  }
  return count;
}

}  // namespace platform
