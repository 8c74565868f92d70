#pragma once
// The event sheet of the rescue ship's departure (actor type 704): the new ship drifts off with the pilot and, at
// 3.2 s, tells the station that the pilot gets out. It holds no state.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_704 : public orlinth::ActorScriptOf<ActorEvents_704> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_704";
  using Registered::Registered;
  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
