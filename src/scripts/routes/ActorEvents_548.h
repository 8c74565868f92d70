#pragma once
// The event sheet of the jump radar's current-location marker (actor type 548): shows the player's ship, pops in,
// and while the pointer rests on it draws the hint with the current location and the jump range. It owns its hover
// flag.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_548 : public orlinth::ActorScriptOf<ActorEvents_548> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_548";
  using Registered::Registered;

  bool _OnActor = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
