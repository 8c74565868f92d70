#pragma once
// The station's open-manual tab: it peeks up once, rises under the pointer, and a click asks the station to open
// its manual panel, or to close it when it is open. It holds nothing.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_948 : public orlinth::ActorScriptOf<ActorEvents_948> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_948";
  static constexpr int SHEET_ID = 948;
  using Registered::Registered;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_PressButton();
};

}  // namespace scripts
