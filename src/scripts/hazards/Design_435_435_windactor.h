#pragma once
// "windactor": the wind of a wind board. It holds the wind's direction, shows it by its angle and, once per enemy
// phase, has the combat controller push the ship and the movable enemies one tile that way.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_435_435_windactor : public orlinth::ActorScriptOf<Design_435_435_windactor> {
public:
  static constexpr const char* NAME = "windactor";
  static constexpr int BEHAVIOR_ID = 10435;

  double _RandomDirection;

  void init() override;
  ORLINTH_EVENT(UPDATE);

private:
  void newDirection();
};

}  // namespace scripts
