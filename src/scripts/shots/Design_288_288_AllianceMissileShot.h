#pragma once
// The player's missile: flies straight in the heading of its angle, one step at creation and one on every player
// step; a teleguided one turns 45 degrees clockwise on each right click. It explodes on contact with the enemy
// side, a shot blocker, an explosion or a scrap pickup.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/actor/ActorType.h"

namespace scripts {

class Design_288_288_AllianceMissileShot : public orlinth::ActorScriptOf<Design_288_288_AllianceMissileShot> {
public:
  static constexpr const char* NAME = "AllianceMissileShot";
  static constexpr int BEHAVIOR_ID = 10288;

  std::string _DamageType;
  double _damage;
  bool _move2xatStart;
  double _bulletvelocity, _TurretScanRotation;
  std::shared_ptr<orlinth::ActorType> _ExplosiveSprite;
  bool _Teleguided, _Clicked;
  std::string _DescriptionText;
  double _BoxTextX, _BoxTextY, _TextX, _TextY;

  // The step of a whole-degree heading r (0 to 360) and a velocity, in pixels.
  static void stepOf(int r, double velocity, double& dx, double& dy);

  void init() override;
  ORLINTH_EVENT(UPDATE_SHIP);
  ORLINTH_EVENT(move);
  ORLINTH_EVENT(move2x);
  ORLINTH_EVENT(explosionC);
  ORLINTH_EVENT(die);
};

}  // namespace scripts
