#pragma once
// The training's hold on the run it interrupts: before the training set-up writes its values, the run's values of
// those attributes are kept in the game attribute "Run Before Training"; the start screen puts them back when the
// training is left and saves them at once, so that a training never costs the player a run, also when a save was
// made during the training.
#include <vector>

#include "scripts/GameAttributes.h"

namespace scripts::menu::training {

// Keeps the current values of the attributes (lists copied); a set-up repeated during the training keeps the run
// kept by the first.
void keepRun(const std::vector<ga::Attribute>& attributes);
// Writes the kept values of those attributes back, forgets them and saves; nothing when none are kept.
void restoreRun(const std::vector<ga::Attribute>& attributes);

inline constexpr const ga::Map& KeptRun = ga::RunBeforeTraining;

}  // namespace scripts::menu::training
