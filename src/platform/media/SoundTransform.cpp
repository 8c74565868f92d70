/*
 * Turns volume and pan into the mixer's integer levels, limiting them at each conversion, and
 * gives tweens access to both by name.
 */
#include "platform/media/SoundTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// NaN counts as the low end.
double limit(double v, double lo, double hi) { return std::isnan(v) ? lo : std::clamp(v, lo, hi); }
}  // namespace

int SoundTransform::mixerVolume(double masterVolume) const {
  // Each factor is limited before multiplying, so a volume of 2 cannot make up for a low master;
  // 0.5 by 0.5 gives 32 of 128.
  const double v = limit(volume, 0.0, 1.0) * limit(masterVolume, 0.0, 1.0);
  return static_cast<int>(std::lround(v * kMaxMixerVolume));
}

SoundTransform::PanLevels SoundTransform::panLevels() const {
  // NaN means centre here; limit would send it fully left.
  const double p = std::isnan(pan) ? 0.0 : std::clamp(pan, -1.0, 1.0);
  PanLevels levels;
  // Pan 0.5 gives left 128 (127.5 rounded) and right 255.
  levels.left = static_cast<std::uint8_t>(std::lround(255.0 * (1.0 - std::max(0.0, p))));
  levels.right = static_cast<std::uint8_t>(std::lround(255.0 * (1.0 + std::min(0.0, p))));
  return levels;
}

double SoundTransform::getTweenProperty(std::string_view name) {
  if (name == "volume") return volume;
  if (name == "pan") return pan;
  return 0.0;
}

void SoundTransform::setTweenProperty(std::string_view name, double value) {
  if (name == "volume")
    volume = value;
  else if (name == "pan")
    pan = value;
}

}  // namespace platform
