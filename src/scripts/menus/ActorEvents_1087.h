#pragma once
// The red title of the start screen's title card: springs open from a thin bar and shows its "logo" animation; on
// "out" it collapses into a stripe and recycles itself.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_1087 : public orlinth::ActorScriptOf<ActorEvents_1087> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1087";
  using Registered::Registered;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_out();
};

}  // namespace scripts
