#pragma once
// The training's hold on the run it interrupts: before the training set-up writes its values, the run's values of
// those attributes are kept in the game attribute "Run Before Training"; the start screen puts them back when the
// training is left, so that a training never costs the player a run (and a save made meanwhile keeps them too).
#include <string>
#include <vector>

namespace scripts::menu::training {

// Keeps the current values of the attributes (lists copied), unless a kept run is already waiting.
void keepRun(const std::vector<std::string>& names);
// Writes the kept values back and forgets them; nothing when none are kept.
void restoreRun();

constexpr const char* KeptRun = "Run Before Training";

}  // namespace scripts::menu::training
