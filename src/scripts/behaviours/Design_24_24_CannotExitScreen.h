#pragma once
// "Cannot Exit Screen": keeps its actor inside the visible screen and stops its motion against the edge it reached. It keeps no state.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Actor.h"

namespace scripts {

class Design_24_24_CannotExitScreen : public orlinth::ActorScriptOf<Design_24_24_CannotExitScreen> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_24_24_CannotExitScreen";
  static constexpr const char* NAME = "Cannot Exit Screen";
  static constexpr int BEHAVIOR_ID = 10024;
  using Registered::Registered;

  void init() override;
  void forwardMessage(const std::string&) override {}

private:
  void step();
};

}  // namespace scripts
