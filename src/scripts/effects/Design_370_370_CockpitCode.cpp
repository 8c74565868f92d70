/*
 * Picks the actor's animation from two game attributes at start and once more shortly after, so a
 * value that changes in between still shows.
 */
#include "scripts/effects/Design_370_370_CockpitCode.h"

#include "scripts/GameAttributes.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using Self = Design_370_370_CockpitCode;

void Self::init() {
  choose();
  fx::later(this, actor, 100, [this] { choose(); });
}

void Self::choose() {
  const std::string ship = ga::text(ga::ShipType);
  // A ship type "A" gives "AEJECTED" during an ejection and "A" otherwise.
  actor->setAnimation(ga::textIs(ga::EventType, "eject") ? ship + "EJECTED" : ship);
}

RT_REGISTER { orlinth::ScriptClass<Self>().behavior(Self::BEHAVIOR_ID, Self::NAME); }

}  // namespace scripts
