#pragma once
// "One Hit Enemie Melee": limits a melee enemy to one hit on the player's ship per turn tick. A contact while it
// shows its harmful animation ("atk", and "idle" when always damaging) swaps it 10 ms later to the harmless
// variant (" non" appended); the next "_customEvent_ActionPass" swaps it back. It owns only its one attribute.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_420_420_OneHitEnemieMelee : public orlinth::ActorScriptOf<Design_420_420_OneHitEnemieMelee> {
public:
  static constexpr const char* NAME = "One Hit Enemie Melee";
  static constexpr int BEHAVIOR_ID = 10420;

  bool _Awaysdamaging;

  void init() override;
  ORLINTH_EVENT(ActionPass);

  // The collision listener's body, past its filters: the enemy touched the player's ship.
  void onPlayerContact();
};

}  // namespace scripts
