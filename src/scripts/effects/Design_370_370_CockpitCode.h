#pragma once
// "Cockpit Code": makes its actor picture the player's ship type, or its ejected variant while the ejection
// runs, as it stands when the actor appears and 100 ms later.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_370_370_CockpitCode : public orlinth::ActorScriptOf<Design_370_370_CockpitCode> {
public:
  static constexpr const char* NAME = "Cockpit Code";
  static constexpr int BEHAVIOR_ID = 10370;

  void init() override;

private:
  void choose();
};

}  // namespace scripts
