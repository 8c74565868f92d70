/*
 * Holds the flip sound and the shared ending of the manual's buttons.
 */
#include "scripts/manual/ManualButtons.h"

#include "scripts/combat/Design_67_67_SceneStuff.h"
#include "scripts/manual/ManualIds.h"

namespace scripts::manual {

using orlinth::Script;

void playFlip(const SoundPtr& flip1, const SoundPtr& flip2, int channel) {
  // The coin flip works on dynamic values, so the sounds are wrapped for the call and the pick is
  // unwrapped again.
  const rt::Value pick = Design_67_67_SceneStuff::_customBlock_Coin_Flip(rt::Conv<SoundPtr>::to(flip1),
                                                                          rt::Conv<SoundPtr>::to(flip2));
  // Any negative channel asks for a random one, not just -1.
  Script::playSoundOnChannel(rt::Conv<SoundPtr>::from(pick), channel >= 0 ? channel : Script::randomInt(5, 30));
}

void endWithThePage(orlinth::Script& script, const orlinth::ActorPtr& self) {
  auto page = Script::getActorType(ManualPage);
  if (!page || !self) return;
  // Held weakly, so that the listener does not keep a button alive after its own removal.
  std::weak_ptr<orlinth::Actor> weak = self;
  script.addWhenTypeGroupKilledListener(rt::Value(page), whileEnabled(&script, [weak] {
                                          if (auto a = weak.lock(); a && a->isAlive()) Script::recycleActor(a);
                                        }));
}

}  // namespace scripts::manual
