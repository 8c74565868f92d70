#pragma once
// The player's mine: lies where it was laid and explodes on contact with the enemy side, a shot blocker, an
// explosion or a scrap pickup, or, when teleguided, on a right click while the ship is idle.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/actor/ActorType.h"

namespace scripts {

class Design_291_291_AllianceMineShot : public orlinth::ActorScriptOf<Design_291_291_AllianceMineShot> {
public:
  static constexpr const char* NAME = "AllianceMineShot";
  static constexpr int BEHAVIOR_ID = 10291;

  std::string _DamageType;
  double _damage;
  std::shared_ptr<orlinth::ActorType> _ExplosiveSprite;
  bool _Clicked, _Teleguided;
  double _BoxTextX, _BoxTextY, _TextX, _TextY;
  std::string _DescriptionText;

  void init() override;
  ORLINTH_EVENT(die);
  ORLINTH_EVENT(explosionC);
};

}  // namespace scripts
