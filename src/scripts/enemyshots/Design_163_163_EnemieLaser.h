#pragma once
// "EnemieLaser": an enemy laser beam. It publishes its damage, grows out over half a turn step and fades after one
// step; a held beam ("Hold" 1) stays until the next enemy phase.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_163_163_EnemieLaser : public orlinth::ActorScriptOf<Design_163_163_EnemieLaser> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_163_163_EnemieLaser";
  static constexpr const char* NAME = "EnemieLaser";
  static constexpr int BEHAVIOR_ID = 163;
  using Registered::Registered;

  double _Hold = 0, _Damage = 2;
  std::string _BulletType = "hull", _BulletName = "Laser";

  void init() override;
  void forwardMessage(const std::string&) override {}
  // The enemy phase ends a held beam.
  void _customEvent_UPDATE();

private:
  double phases_ = 0;
};

}  // namespace scripts
