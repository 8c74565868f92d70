#pragma once
// InputDriver: plays a player's input into the running engine through SDL's own event queue (platform::SdlInput),
// in game pixels and control names, and runs the frames that deliver it. Events pushed before a frame reach the
// stage at the start of that frame, before its logic steps; the mouse position that listeners read is taken at the
// end of a step, so a move shows from the step after the one it arrived in.
//
//   InputDriver input;                 // after the engine (and its headless stage) exists
//   input.tapControl("WAIT");          // the control's first key down and up
//   input.frame();                     // one frame of 10 ms: one logic step once the engine runs
//   input.click(100, 50);              // a left click at game pixel (100, 50)
//
// StepProbe and ControlProbe record what the scene's update listeners see in every logic step.
#include <functional>
#include <string>
#include <vector>

#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "platform/Lib.h"
#include "platform/SdlInput.h"
#include "runtime/Function.h"

struct InputDriver {
  InputDriver() { started = platform::SdlInput::start(); }
  ~InputDriver() { platform::SdlInput::stop(); }
  InputDriver(const InputDriver&) = delete;
  InputDriver& operator=(const InputDriver&) = delete;

  // ---- keys, by the framework's key code (orlinth::Key) ----
  void down(int keyCode, const std::string& text = "") { platform::SdlInput::key(true, keyCode, text); }
  void up(int keyCode) { platform::SdlInput::key(false, keyCode); }
  void repeat(int keyCode) { platform::SdlInput::key(true, keyCode, "", 0, {}, true); }
  void tap(int keyCode, const std::string& text = "") { platform::SdlInput::tap(keyCode, text); }
  // The control's first key, as the game binds it.
  void downControl(const std::string& control) { down(firstKey(control)); }
  void upControl(const std::string& control) { up(firstKey(control)); }
  void tapControl(const std::string& control) { tap(firstKey(control)); }
  // Taps the keys that type the text: letters, digits and spaces, each with its character.
  void type(const std::string& text) {
    for (char c : text) {
      const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      tap(static_cast<unsigned char>(upper), std::string(1, c));
    }
  }
  static int firstKey(const std::string& control) {
    auto keys = orlinth::Input::controlKeys(control);
    return keys && !keys->empty() ? keys->front() : 0;
  }

  // ---- the mouse, in game pixels (through the engine's scale, the root's scale and its letterbox offset) ----
  static double stageX(double gameX) {
    return gameX * orlinth::Engine::SCALE * scaleOr1(orlinth::Engine::screenScaleX) + orlinth::Engine::screenOffsetX;
  }
  static double stageY(double gameY) {
    return gameY * orlinth::Engine::SCALE * scaleOr1(orlinth::Engine::screenScaleY) + orlinth::Engine::screenOffsetY;
  }
  void moveTo(double gameX, double gameY) { platform::SdlInput::mouseMove(stageX(gameX), stageY(gameY)); }
  void mouseDown(double gameX, double gameY, int button = 1) {
    platform::SdlInput::mouseButton(button, true, stageX(gameX), stageY(gameY));
  }
  void mouseUp(double gameX, double gameY, int button = 1) {
    platform::SdlInput::mouseButton(button, false, stageX(gameX), stageY(gameY));
  }
  void click(double gameX, double gameY) { platform::SdlInput::click(stageX(gameX), stageY(gameY)); }
  void wheel(int steps) { platform::SdlInput::wheel(steps); }
  void loseFocus() { platform::SdlInput::focus(false); }
  void gainFocus() { platform::SdlInput::focus(true); }

  // ---- frames ----
  void frame(double ms = 10) { platform::Lib::advance(ms); }
  void frames(int n, double ms = 10) {
    for (int i = 0; i < n; ++i) frame(ms);
  }

  bool started = false;

private:
  static double scaleOr1(double s) { return s == 0 ? 1.0 : s; }
};

// Calls the sample function in every logic step (as a scene update listener) and keeps what it returns.
template <class T>
struct StepProbe {
  StepProbe(orlinth::Engine& engine, std::function<T()> sample) {
    engine.tables.whenUpdatedListeners->push(rt::Value(rt::fn([this, sample](double) { samples.push_back(sample()); })));
  }
  std::vector<T> samples;
};

// One control's state in every logic step, as three letters: 'c' held, 'p' pressed, 'r' released ('-' when not).
struct ControlProbe : StepProbe<std::string> {
  ControlProbe(orlinth::Engine& engine, const std::string& control)
      : StepProbe<std::string>(engine, [control] {
          return std::string{orlinth::Input::check(control) ? 'c' : '-', orlinth::Input::pressed(control) ? 'p' : '-',
                             orlinth::Input::released(control) ? 'r' : '-'};
        }) {}
};
