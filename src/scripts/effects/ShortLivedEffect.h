#pragma once
// "Short Lived Effect": the least life of the ship's particles, sparks, notices and explosions: the actor goes
// back to its pool after its life, and a scattering one first flies off in a random direction while it shrinks.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ShortLivedEffect : public orlinth::ActorScriptOf<ShortLivedEffect> {
public:
  static constexpr const char* NAME = "Short Lived Effect";
  static constexpr int BEHAVIOR_ID = 20043;

  double _Life;  // milliseconds; 0 lives on
  bool _Scatter;

  void init() override;
};

}  // namespace scripts
