#pragma once
// The player's bullet: steps in one of eight directions on every player action, can count a life in which its
// damage grows, and ends on contact with an enemy ship, a shot blocker, a scrap pickup or an explosion, or off
// screen.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_284_284_WeapomShot : public orlinth::ActorScriptOf<Design_284_284_WeapomShot> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_284_284_WeapomShot";
  static constexpr const char* NAME = "WeapomShot";
  static constexpr int BEHAVIOR_ID = 10284;
  using Registered::Registered;

  double _damage = 2, _bulletvelocity = 2, _DieafterTurns = 0, _WrapX = 0, _WrapY = 0;
  bool _WrapAround = true;
  std::string _DamageType = "hull";
  double _DieafterTurnsLimit = 0;
  bool _move2xatStart = false;

  // The step (in pixels) of an angle in degrees and a velocity; false when the angle gives none.
  static bool stepOf(double degrees, double velocity, double& dx, double& dy);

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_UPDATE_SHIP();
  void _customEvent_move();
  void _customEvent_move2x();
  void _customEvent_die();
};

}  // namespace scripts
