#pragma once
// Volume and pan of a playing sound.
#include <cstdint>
#include <string_view>

#include "platform/tween/TweenTarget.h"

namespace platform {

// Volume (0 to 1) and pan (-1 left to 1 right) of a sound channel; a tween target, so fades can animate its
// "volume" and "pan" by name. Values outside the ranges are kept as given and limited when applied.
class SoundTransform : public tween::TweenTarget {
public:
  static constexpr int kMaxMixerVolume = 128;

  SoundTransform() = default;
  SoundTransform(double volume, double pan) : volume(volume), pan(pan) {}

  double volume = 1.0;
  double pan = 0.0;

  // Mixer volume (0 to kMaxMixerVolume) of this volume scaled by the master volume.
  int mixerVolume(double masterVolume) const;

  // Left and right levels (0 to 255): the side away from the pan is lowered, the other stays full.
  struct PanLevels {
    std::uint8_t left = 255;
    std::uint8_t right = 255;
    bool operator==(const PanLevels&) const = default;
  };
  PanLevels panLevels() const;

  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;
};

}  // namespace platform
