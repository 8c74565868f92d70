#pragma once
// SoundDrops: the sounds that playSound and loopSound dropped because every one of the engine's channels was
// busy, the mixer's normal case under many short effects. The first drop of each kind is traced, the rest only
// counted; the count starts with each engine's channels and is traced when the engine ends.
#include <string>

namespace orlinth {

struct SoundDrops {
  int played = 0, looped = 0;

  int total() const { return played + looped; }
  // "" when nothing was dropped.
  std::string summary() const {
    if (total() == 0) return "";
    return "Sounds not played, every channel busy: " + std::to_string(total()) + " (" + std::to_string(played) +
           " once, " + std::to_string(looped) + " looped)";
  }

  // The count of the running engine (the game thread's only).
  static SoundDrops& current() {
    static SoundDrops drops;
    return drops;
  }
};

}  // namespace orlinth
