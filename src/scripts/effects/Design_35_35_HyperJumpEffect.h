#pragma once
// "Hyper Jump Effect": the hyper-jump look of a jumping actor. The out effect flashes it, squashes it into a thin
// sliver and hides it; the in effect shows it, flashes it and stretches it back; the hyper jump jumps it out and
// recycles it. Each effect may leave a spark or flash piece and play the jump sound (one sound per 250 ms,
// through the game attribute "jumping"). It owns its timings, its jump sound and whether it was just created.
#include <memory>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Sound.h"
#include "runtime/Value.h"

namespace scripts {

class Design_35_35_HyperJumpEffect : public orlinth::ActorScriptOf<Design_35_35_HyperJumpEffect> {
public:
  static constexpr const char* NAME = "Hyper Jump Effect";
  static constexpr int BEHAVIOR_ID = 10035;

  double _BrightEffect;
  rt::Value _HyperInstance;
  bool _JumpwhenCreated;
  double _TransitionTime, _EndTime;
  std::shared_ptr<orlinth::Sound> _JumpSound;
  bool _PlaySound, _JustCREATED;

  void init() override;
  ORLINTH_EVENT(HyperJumpInEffect);
  ORLINTH_EVENT(HyperJumpOutEffect);
  ORLINTH_EVENT(HyperJump);

private:
  // The effect piece of type on the layer "front" at the actor's place, when sounds are on; null otherwise.
  orlinth::ActorPtr piece(int type);
};

}  // namespace scripts
