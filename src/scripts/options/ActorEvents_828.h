#pragma once
// The options page's sound-effect volume button (actor type 828): steps "Sounds Volume" and applies it.
#include "scripts/options/VolumeButton.h"
#include "scripts/GameAttributes.h"

namespace scripts {

class ActorEvents_828 : public options::VolumeButton<ActorEvents_828> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_828";
  using VolumeButton::VolumeButton;

protected:
  const ga::Number& attribute() const override { return ga::SoundsVolume; }
  const char* prefix() const override { return "Sounds: "; }
  void apply() override;
};

}  // namespace scripts
