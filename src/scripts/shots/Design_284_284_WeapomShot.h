#pragma once
// The player's bullet: steps in one of eight directions on every player action, can count a life in which its
// damage grows, and ends on contact with an enemy ship, a shot blocker, a scrap pickup or an explosion, or off
// screen.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_284_284_WeapomShot : public orlinth::ActorScriptOf<Design_284_284_WeapomShot> {
public:
  static constexpr const char* NAME = "WeapomShot";
  static constexpr int BEHAVIOR_ID = 10284;

  double _damage, _bulletvelocity, _DieafterTurns, _WrapX, _WrapY;
  bool _WrapAround;
  std::string _DamageType;
  double _DieafterTurnsLimit;
  bool _move2xatStart;

  // The step (in pixels) of an angle in degrees and a velocity; false when the angle gives none.
  static bool stepOf(double degrees, double velocity, double& dx, double& dy);

  void init() override;
  ORLINTH_EVENT(UPDATE_SHIP);
  ORLINTH_EVENT(move);
  ORLINTH_EVENT(move2x);
  ORLINTH_EVENT(die);
};

}  // namespace scripts
