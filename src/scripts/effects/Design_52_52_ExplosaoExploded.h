#pragma once
// "ExplosaoExploded": the damage carrier of an explosion actor. At its start it writes the actor values that the
// actors it touches read, grows, sounds and shakes the screen, and it retires its actor 500 ms later; a first
// touch of the player ship takes the explosion's shapes away 350 ms after. It owns its attributes only.
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Sound.h"

namespace scripts {

class Design_52_52_ExplosaoExploded : public orlinth::ActorScriptOf<Design_52_52_ExplosaoExploded> {
public:
  static constexpr const char* NAME = "ExplosaoExploded";
  static constexpr int BEHAVIOR_ID = 10052;

  double _damage;
  std::shared_ptr<orlinth::Sound> _ExplosionLong;
  std::string _ExplosionType;
  double _ExplosionSize;
  std::string _BulletName;
  bool _LoseC;

  void init() override;
};

namespace fx {
// The start both carriers share: layer "front", growth to size percent, the sound on channel 16 or 17, the shake,
// the end task (a "hazard" remnant, then the recycling) and, in simple collisions, the stir that lets what the
// explosion covers feel it. explosionType is the script's own attribute, read when the end task runs.
void startCarrier(orlinth::Script& s, const orlinth::ActorPtr& actor, double size,
                  const std::shared_ptr<orlinth::Sound>& sound, double shake, double shakeSeconds,
                  const std::string& explosionType);
}  // namespace fx

}  // namespace scripts
