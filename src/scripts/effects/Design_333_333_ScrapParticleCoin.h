#pragma once
// "ScrapParticleCoin": the loose scrap bit of the board. It scatters one tile and spins when it appears, becomes
// collectable after one step time, is pulled towards the player ship on each action pass while the scrap magnet
// is fitted, and goes when the ship (once collectable) or an enemy shot touches it or when it leaves the screen.
// It owns its scatter direction and its last magnet target.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_333_333_ScrapParticleCoin : public orlinth::ActorScriptOf<Design_333_333_ScrapParticleCoin> {
public:
  static constexpr const char* NAME = "ScrapParticleCoin";
  static constexpr int BEHAVIOR_ID = 10333;

  double _RandomMove, _ShipMagnetPositonX, _ShipMagnetPositonY;

  void init() override;
  ORLINTH_EVENT(ActionPass);
};

namespace fx {
// The y offset of a magnet target by ship type (and knight stance): scrap and energy differ for the knight.
double scrapMagnetOffset();
double energyMagnetOffset();
}  // namespace fx

}  // namespace scripts
