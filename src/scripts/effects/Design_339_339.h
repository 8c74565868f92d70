#pragma once
// "ExpandingExplosion": the plainer damage carrier of an explosion actor: the same start and end as
// "ExplosaoExploded" with a stronger shake, no "ExplosionType" or "BulletName" value and no contact listener.
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Sound.h"

namespace scripts {

class Design_339_339 : public orlinth::ActorScriptOf<Design_339_339> {
public:
  static constexpr const char* NAME = "ExpandingExplosion";
  static constexpr int BEHAVIOR_ID = 10339;

  double _damage;
  std::shared_ptr<orlinth::Sound> _ExplosionLong;
  std::string _ExplosionType;
  double _ExplosionSize;

  void init() override;
};

}  // namespace scripts
