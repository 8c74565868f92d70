#pragma once
// "True Flicker On Collision": makes its actor flicker for a moment when a player shot hits it or when told to;
// on the player's ship ("Actor is Player") it hides and shows by the ship's hull instead. It owns the flicker
// cycle's settings and state.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_48_48_TrueFlickerOnCollision : public orlinth::ActorScriptOf<Design_48_48_TrueFlickerOnCollision> {
public:
  static constexpr const char* NAME = "True Flicker On Collision";
  static constexpr int BEHAVIOR_ID = 10048;

  double _FlickerTime, _NumberofFlickers;
  bool _Flickering;
  double _FlickerOpacity;
  bool _Fade;
  double _FlickerLength;
  bool _Stop, _TrueFlicker, _ActorisPlayer;

  void init() override;
  ORLINTH_EVENT(Flicker);
};

}  // namespace scripts
