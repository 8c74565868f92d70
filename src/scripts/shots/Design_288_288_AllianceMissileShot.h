#pragma once
// The player's missile: flies straight in the heading of its angle, one step at creation and one on every player
// step; a teleguided one turns 45 degrees clockwise on each right click. It explodes on contact with the enemy
// side, a shot blocker, an explosion or a scrap pickup.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/actor/ActorType.h"

namespace scripts {

class Design_288_288_AllianceMissileShot : public orlinth::ActorScriptOf<Design_288_288_AllianceMissileShot> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_288_288_AllianceMissileShot";
  static constexpr const char* NAME = "AllianceMissileShot";
  static constexpr int BEHAVIOR_ID = 10288;
  using Registered::Registered;

  std::string _DamageType = "hull";
  double _damage = 1;
  bool _move2xatStart = false;
  double _bulletvelocity = 4, _TurretScanRotation = 0;
  std::shared_ptr<orlinth::ActorType> _ExplosiveSprite;
  bool _Teleguided = false, _Clicked = false;
  std::string _DescriptionText = "[RIGHT CLICK TO DETONATE]>";
  double _BoxTextX = 0, _BoxTextY = 0, _TextX = 0, _TextY = 0;

  // The step of a whole-degree heading r (0 to 360) and a velocity, in pixels.
  static void stepOf(int r, double velocity, double& dx, double& dy);

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_UPDATE_SHIP();
  void _customEvent_move();
  void _customEvent_move2x();
  void _customEvent_explosionC();
  void _customEvent_die();
};

}  // namespace scripts
