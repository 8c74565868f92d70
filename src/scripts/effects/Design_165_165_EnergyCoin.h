#pragma once
// "EnergyCoin": the energy orb of the board. Asked to by its creator ("moveble"), it scatters one tile 10 ms after
// it appears; it is pulled towards each player ship in range on each action pass while the energy magnet is
// fitted, and goes when the ship or the knight's charged sword touches it or when it leaves the screen. It owns
// its scatter direction and its last magnet target.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_165_165_EnergyCoin : public orlinth::ActorScriptOf<Design_165_165_EnergyCoin> {
public:
  static constexpr const char* NAME = "EnergyCoin";
  static constexpr int BEHAVIOR_ID = 10165;

  double _velocity, _RandomMove, _EMX, _EMY;

  void init() override;
  ORLINTH_EVENT(ActionPass);
};

}  // namespace scripts
