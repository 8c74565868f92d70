#pragma once
// The event sheet of the events box's first answer (actor type 658): a click sends the first answer of the open "Event Type"; at the station's post-ejection dialog its caption follows the rescue choice. It holds no state of its own.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_658 : public orlinth::ActorScriptOf<ActorEvents_658> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_658";
  using Registered::Registered;
  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
