#pragma once
// The player's mine: lies where it was laid and explodes on contact with the enemy side, a shot blocker, an
// explosion or a scrap pickup, or, when teleguided, on a right click while the ship is idle.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/actor/ActorType.h"

namespace scripts {

class Design_291_291_AllianceMineShot : public orlinth::ActorScriptOf<Design_291_291_AllianceMineShot> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_291_291_AllianceMineShot";
  static constexpr const char* NAME = "AllianceMineShot";
  static constexpr int BEHAVIOR_ID = 10291;
  using Registered::Registered;

  std::string _DamageType = "hull";
  double _damage = 1;
  std::shared_ptr<orlinth::ActorType> _ExplosiveSprite;
  bool _Clicked = false, _Teleguided = true;
  double _BoxTextX = 0, _BoxTextY = 0, _TextX = 0, _TextY = 0;
  std::string _DescriptionText = "[RIGHT CLICK TO DETONATE]>";

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_die();
  void _customEvent_explosionC();
};

}  // namespace scripts
