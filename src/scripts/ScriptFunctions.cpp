/*
 * Picks one of two values at random and converts a font's height from the engine's scale to game
 * pixels.
 */
#include "scripts/ScriptFunctions.h"

#include "orlinth/Engine.h"
#include "orlinth/models/Font.h"

namespace scripts {

rt::Value coinToss(const rt::Value& a, const rt::Value& b) { return orlinth::Script::randomInt(0, 1) == 1 ? b : a; }

double fontHeight(const std::shared_ptr<orlinth::Font>& font) {
  return font ? font->getHeight() / orlinth::Engine::SCALE : 0.0;
}

}  // namespace scripts
