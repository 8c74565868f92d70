#pragma once
// What the two game-mode toggles share: the choice of "Game MODE" and their two-line tip beside the button.
#include <string>

#include "orlinth/graphics/G.h"
#include "orlinth/models/Actor.h"
#include "scripts/GameAttributes.h"
#include "scripts/menus/MenuKit.h"

namespace scripts::menu {

// Selects the mode with a click sound; the mode already selected changes nothing and plays nothing.
inline void chooseMode(const char* mode) {
  if (ga::textIs(ga::GameMODE, mode)) return;
  ga::set(ga::GameMODE, mode);
  play(ClickSound, 9);
}

inline void modeTip(orlinth::G& g, orlinth::Actor& a, const std::string& first, const std::string& second) {
  const double l = a.getX(true), t = a.getY(true), w = a.getWidth(), h = tipLineHeight();
  tipBox(g, l + w - 28, t - 4, first, 1.3);
  tipText(g, first, l + w - 26, t - 3 - h * 0.25);
  tipText(g, second, l + w - 26, t - 3 + h * 0.25 + 1);
  tipDone(g, a);
}

}  // namespace scripts::menu
