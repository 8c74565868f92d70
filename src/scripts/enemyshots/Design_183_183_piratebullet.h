#pragma once
// "pirate bullet": an enemy shot. Publishes its damage for the player's ship, flies one tile along its angle at
// every turn step, and ends on the ship (unless the ship is in stealth), on a shot blocker, a ship shield or the
// emergency-call strike, or when it leaves the board.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_183_183_piratebullet : public orlinth::ActorScriptOf<Design_183_183_piratebullet> {
public:
  static constexpr const char* NAME = "pirate bullet";
  static constexpr int BEHAVIOR_ID = 183;

  double _Damage;
  std::string _BulletType, _BulletName;
  bool _Spent;

  void init() override;
  // One turn step: one tile along the angle (0 down, 90 left, 180 up, 270 right).
  ORLINTH_EVENT(ActionPass);

private:
  void contact(const orlinth::ActorPtr& other);
  void end();
};

}  // namespace scripts
