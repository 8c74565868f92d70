#pragma once
// The start-menu panel's own event sheet: it declares the menu-panel attributes with their defaults and has no
// logic (the panel's behaviour "start_bg_code" works with its own copies).
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_848 : public orlinth::ActorScriptOf<ActorEvents_848> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_848";
  using Registered::Registered;

  bool _Flickering = false, _Stop = false, _TrueFlicker = true, _Fade = false;
  double _FlickerTime = 0.2, _FlickerOpacity = 0, _FlickerLength = 0.08, _TransitionTime = 0.4;

  void init() override {}
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
