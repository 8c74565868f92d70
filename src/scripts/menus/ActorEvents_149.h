#pragma once
// The title logo above the start screen's menus: grows to its size and shows its "logo" animation; on "out" it
// collapses into a stripe and recycles itself.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_149 : public orlinth::ActorScriptOf<ActorEvents_149> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_149";
  using Registered::Registered;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_out();
};

}  // namespace scripts
