#pragma once
// The event sheet of the rescue ship (actor type 702) that ends an ejection at the station: the new ship arrives,
// pushes the mothership's pursuit three times while it waits, and leaves through the departure actor (704). It
// owns its flicker state.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_702 : public orlinth::ActorScriptOf<ActorEvents_702> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_702";
  using Registered::Registered;

  bool _Flickering = false, _Stop = false;
  double _FlickerTime = 0.2;
  bool _TrueFlicker = true;
  double _FlickerOpacity = 0, _FlickerLength = 0.03;
  bool _Fade = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_Flicker();

private:
  void leave();
};

}  // namespace scripts
