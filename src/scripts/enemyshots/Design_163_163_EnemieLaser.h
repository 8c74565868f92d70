#pragma once
// "EnemieLaser": an enemy laser beam. It publishes its damage, grows out over half a turn step and fades after one
// step; a held beam ("Hold" 1) stays until the next enemy phase.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_163_163_EnemieLaser : public orlinth::ActorScriptOf<Design_163_163_EnemieLaser> {
public:
  static constexpr const char* NAME = "EnemieLaser";
  static constexpr int BEHAVIOR_ID = 163;

  double _Hold, _Damage;
  std::string _BulletType, _BulletName;

  void init() override;
  // The enemy phase ends a held beam.
  ORLINTH_EVENT(UPDATE);

private:
  double phases_ = 0;
};

}  // namespace scripts
