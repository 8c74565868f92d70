#pragma once
// The options page's music volume button (actor type 826): steps "Music Volume" and applies it.
#include "scripts/options/VolumeButton.h"
#include "scripts/GameAttributes.h"

namespace scripts {

class ActorEvents_826 : public options::VolumeButton<ActorEvents_826> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_826";
  using VolumeButton::VolumeButton;

protected:
  const ga::Number& attribute() const override { return ga::MusicVolume; }
  const char* prefix() const override { return "Music: "; }
  void apply() override;
};

}  // namespace scripts
