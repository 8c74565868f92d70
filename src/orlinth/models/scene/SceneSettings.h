#pragma once

namespace orlinth {

// The game settings the scene layers draw by: whole-pixel camera snapping and tile smoothing.
struct SceneSettings {
  static inline bool pixelsnap = true;
  static inline bool antialias = false;
};

}  // namespace orlinth
