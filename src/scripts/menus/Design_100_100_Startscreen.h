#pragma once
// The start screen's scene behaviour (scene 4 "Start Menu"): on entry it reloads the save, settles the training
// flags, applies the post-processing, brings in the title logos and blinks the press-any-button prompt; the first
// release of a key or mouse button opens the main menu. While the menu is up it watches the cheat sequence that
// unlocks the dagger ship. It owns the prompt's blink state, the cheat-code progress and the post-processing passes.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_100_100_Startscreen : public orlinth::SceneScriptOf<Design_100_100_Startscreen> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_100_100_Startscreen";
  static constexpr const char* NAME = "Start screen";
  static constexpr int BEHAVIOR_ID = 10100;
  static constexpr const char* PROMPT = "//PRESS ANY BUTTON\\\\";
  using Registered::Registered;

  bool _blink = false, _Started = false, _TutorialDONE = false, _CanSAVE = false;
  rt::Value _DirectionalBlur, _Bloom;
  double _UPn = 0, _DOWNn = 0, _LEFTn = 0, _RIGHTn = 0, _A = 0, _B = 0;
  bool _DOWNok = false, _LEFTok = false, _RIGHTok = false, _cheatCodeComplete = false;

  void init() override;
  void forwardMessage(const std::string&) override {}

  void _customEvent_start();
  void _customEvent_kill_red_title();
  void _customEvent_ApplyShaders();
  void _customEvent_save();
  void _customEvent_ResetKF();

  // One press of a watched control (by its name in the control table), as the key-state listeners report it.
  void cheatPress(const std::string& control);

private:
  void pressed();
  void unlock();
  template <class F, class V>
  void put(F& field, const char* name, V value) {
    field = static_cast<F>(value);
    propertyChanged(name, rt::Value(field));
  }
};

}  // namespace scripts
