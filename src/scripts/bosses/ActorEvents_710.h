#pragma once
// The event sheet of the boss sprite (actor type 710, BossSprite), the dragon mothership over the boss-out board:
// at creation it shows the animation of the run's boss kind, "boss_" and "Boss Type". It owns nothing else.
#include "orlinth/behavior/ScriptClass.h"
#include "scripts/ResourceIds.h"

namespace scripts {

class ActorEvents_710 : public orlinth::ActorScriptOf<ActorEvents_710> {
public:
  static constexpr const char* NAME = "ActorEvents_710";
  static constexpr int TYPE_ID = res::actor::BossSprite;
  void init() override;
};

}  // namespace scripts
