#pragma once
// The event sheet of the final boss's backdrop (actor type 718, FinalBossBackdrop): at creation it shows the
// picture of the run's boss kind, the animation named by "Boss Type". It owns nothing else.
#include "orlinth/behavior/ScriptClass.h"
#include "scripts/ResourceIds.h"

namespace scripts {

class ActorEvents_718 : public orlinth::ActorScriptOf<ActorEvents_718> {
public:
  static constexpr const char* NAME = "ActorEvents_718";
  static constexpr int TYPE_ID = res::actor::FinalBossBackdrop;
  void init() override;
};

}  // namespace scripts
