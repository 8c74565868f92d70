#pragma once
// What every button around a manual page shares: its two flip sounds, played one at random on a channel drawn from
// 5 to 30, and its end with the page (a button recycles itself when a page actor goes).
#include <memory>

#include "orlinth/behavior/Script.h"
#include "orlinth/models/Sound.h"

namespace scripts::manual {

using SoundPtr = std::shared_ptr<orlinth::Sound>;

// One of the two sounds, chosen with equal chance, once on the channel (-1: a channel from 5 to 30, drawn anew).
void playFlip(const SoundPtr& flip1, const SoundPtr& flip2, int channel = -1);

// Registers on the script the listener that recycles its own actor when a page actor dies or is recycled.
void endWithThePage(orlinth::Script& script, const orlinth::ActorPtr& self);

// The clicks of a button: a listener on the actor's mouse state that runs `onClick` on a release over it.
template <class F>
void onClick(orlinth::Script& script, const orlinth::ActorPtr& self, F onClick);

}  // namespace scripts::manual

#include "scripts/ScriptFunctions.h"

template <class F>
void scripts::manual::onClick(orlinth::Script& script, const orlinth::ActorPtr& self, F f) {
  script.addMouseOverActorListener(self, whileEnabled(&script, [f](rt::Args a) mutable {
                                     if (mouseStateOf(a) == MouseState::Released) f();
                                   }));
}
