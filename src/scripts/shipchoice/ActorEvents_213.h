#pragma once
// The event sheet of the first "fed" ship icon: it holds a name and does nothing.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_213 : public orlinth::ActorScriptOf<ActorEvents_213> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_213";
  static constexpr int SHEET_ID = 213;
  using Registered::Registered;

  std::string _name;

  void init() override {}
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
