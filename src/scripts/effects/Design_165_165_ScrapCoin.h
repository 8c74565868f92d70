#pragma once
// "ScrapCoin": the scrap container of the board. The first shot or explosion that hits it after each re-arming
// flashes it, shows a hit spark and may spill scrap bits; three hull shots (a 32-pixel container) or four (any
// other) end it, and so does the player ship moving onto it. It owns its hit counter, its life and whether the
// pointer is over it.
#include <memory>

#include "orlinth/behavior/ScriptClass.h"
#include "runtime/Value.h"

namespace scripts {

class Design_165_165_ScrapCoin : public orlinth::ActorScriptOf<Design_165_165_ScrapCoin> {
public:
  static constexpr const char* NAME = "ScrapCoin";
  static constexpr int BEHAVIOR_ID = 20165;

  double _velocity;
  rt::MapPtr _DamageState;
  bool _MouseonActor;
  double _onlyhitonce, _life;

  void init() override;
  ORLINTH_EVENT(ActionPass);
  ORLINTH_EVENT(update_status_effect);
  ORLINTH_EVENT(TakeDamageEffect);
  ORLINTH_EVENT(die);

private:
  void shotHit(const orlinth::ActorPtr& shot);
  void explosionHit(const orlinth::ActorPtr& blast);
  void spill(int lo, int hi, int valueLo, int valueHi);
};

}  // namespace scripts
