#pragma once
// "Take Damage Effect": the hit feedback of an actor that is told it was hit: the hit sound, a 100 ms bright
// flash and a floating number with the damage of what it last touched. It owns its hit sound only.
#include <memory>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Sound.h"

namespace scripts {

class Design_49_49_TakeDamageEffect : public orlinth::ActorScriptOf<Design_49_49_TakeDamageEffect> {
public:
  static constexpr const char* NAME = "Take Damage Effect";
  static constexpr int BEHAVIOR_ID = 10049;

  std::shared_ptr<orlinth::Sound> _Somdecoliso;

  ORLINTH_EVENT(TakeDamageEffect);
};

}  // namespace scripts
