#pragma once
// "LaserBarrier": a laser barrier raised by a barrier ship. It hurts the player's ship by its published damage,
// copies the life of the spawner it stands on (a barrier ship of its own kind) and goes down with it.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_147_147_LaserBarrier : public orlinth::ActorScriptOf<Design_147_147_LaserBarrier> {
public:
  static constexpr const char* NAME = "LaserBarrier";
  static constexpr int BEHAVIOR_ID = 147;

  std::string _BarrierType;
  double _Damage;
  std::string _BulletType, _BulletName;
  double _Life;

  void init() override;
  // Once per enemy phase: the barrier follows its spawner's life, and ends when none stands under it.
  ORLINTH_EVENT(UPDATE);
  // The spawner under the barrier: a live barrier ship whose kind matches the barrier type.
  orlinth::ActorPtr spawner() const;
};

}  // namespace scripts
