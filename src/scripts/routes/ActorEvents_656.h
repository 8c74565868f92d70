#pragma once
// The event sheet of the events box's second answer (actor type 656): a click sends the second answer of the open "Event Type". It holds no state of its own.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_656 : public orlinth::ActorScriptOf<ActorEvents_656> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_656";
  using Registered::Registered;
  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
