#pragma once
// The options page's master volume button (actor type 824): steps "Global Volume" and applies it.
#include "scripts/options/VolumeButton.h"
#include "scripts/GameAttributes.h"

namespace scripts {

class ActorEvents_824 : public options::VolumeButton<ActorEvents_824> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_824";
  using VolumeButton::VolumeButton;

protected:
  const ga::Number& attribute() const override { return ga::GlobalVolume; }
  const char* prefix() const override { return "Volume: "; }
  void apply() override;
  void created() override;
};

}  // namespace scripts
