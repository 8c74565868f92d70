#pragma once
// The main weapon's shot (the basic attack, the knight's sword and shield): takes its damage and kind from the ship
// type and the main-weapon level, ends by timed recycling; the staff's shot rises and bursts into energy balls,
// and the sword rides on the ship and collects energy pickups.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_138_138 : public orlinth::ActorScriptOf<Design_138_138> {
public:
  static constexpr const char* NAME = "BasicAttackShot";
  static constexpr int BEHAVIOR_ID = 138;

  double _damage;
  bool _IsSword;
  double _bulletvelocity, _bulletcountdown;
  bool _Killsword;

  void init() override;
  ORLINTH_EVENT(UPDATE_SHIP);
  ORLINTH_EVENT(move);

private:
  void burst();
  void pickup(const orlinth::ActorPtr& orb);
};

}  // namespace scripts
