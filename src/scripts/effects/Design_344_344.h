#pragma once
// "FTLStar": a background sprite of the jump scenery. It takes a random look and size when it appears and drifts
// to a random place; when the game attribute "JumpNow" turns true it streaks off screen away from the centre
// while growing. It owns its look, size, drift and streak targets and whether it streaks.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_344_344 : public orlinth::ActorScriptOf<Design_344_344> {
public:
  static constexpr const char* NAME = "FTLStar";
  static constexpr int BEHAVIOR_ID = 10344;

  double _RandomSprite, _randomsize, _StarSpeed, _MaximumNumberofSprites;
  bool _Isstarmoving;
  double _starspeeddefaut;
  bool _IsnotStar, _IsStar;
  double _FinalPositionX, _FinalPositionY, _FTLX, _FTLY;
  bool _JUMPNOW, _IsShop;

  void init() override;
  ORLINTH_EVENT(ftl_effect);

private:
  void streak();
};

}  // namespace scripts
