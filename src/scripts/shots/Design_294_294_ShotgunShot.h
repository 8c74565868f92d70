#pragma once
// The shotgun's shell: rises one tile and swells, and 350 ms after its creation bursts into three pellets fanning
// out, unless it touched an enemy ship, a shot blocker or an explosion before; gone 390 ms after its creation.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/actor/ActorType.h"

namespace scripts {

class Design_294_294_ShotgunShot : public orlinth::ActorScriptOf<Design_294_294_ShotgunShot> {
public:
  static constexpr const char* NAME = "ShotgunShot";
  static constexpr int BEHAVIOR_ID = 10294;

  std::string _DamageType;
  double _damage;
  std::shared_ptr<orlinth::ActorType> _ShotType;
  double _Shoot;

  void init() override;
  ORLINTH_EVENT(die);

private:
  void burst();
  void hit();
};

}  // namespace scripts
