#pragma once
// The event sheet of the self-destruct countdown (actor type 691) that an ejection starts on the combat board: it
// pops up, flashes and sounds its alarm; for 3150 ms the pilot may cancel it (the control "ESC QUIT" or a click),
// otherwise it collapses and destroys the ship. It owns its flicker state and whether it is armed.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_691 : public orlinth::ActorScriptOf<ActorEvents_691> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_691";
  using Registered::Registered;

  bool _Flickering = false, _Stop = false;
  double _FlickerTime = 0.2;
  bool _TrueFlicker = true;
  double _FlickerOpacity = 0, _FlickerLength = 0.03;
  bool _Fade = false, _AutoDestructionStart = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_Cancel();
  void _customEvent_Flicker();

private:
  void collapse();
  void destroyShip();
};

}  // namespace scripts
