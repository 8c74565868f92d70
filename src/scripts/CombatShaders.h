#pragma once
// CombatShaders: the combat scene's post-processing: a vertical directional blur (its radius tweened by the scene's
// events), our own lens program, a sharpen and a bloom, in that order, the bloom drawing to the window.
#include <memory>

#include "orlinth/graphics/shaders/StockShaders.h"

namespace scripts {

class CombatShaders {
public:
  // A radial zoom: the middle of the picture enlarged by about 11 %, the corners pulled in slightly.
  static const char* const lensProgram;

  struct Chain {
    std::shared_ptr<orlinth::BlurShader> blur;
    std::shared_ptr<orlinth::BloomShader> bloom;
  };
  // Clears the engine's passes and builds and enables the chain; the blur starts at radius 0.
  static Chain apply();
};

}  // namespace scripts
