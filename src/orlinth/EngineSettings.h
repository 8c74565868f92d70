#pragma once
// EngineSettings: the game's configuration as the engine reads it (stage size, drawing scale, image folder, first
// scene, physics mode, drawing flags). The game fills `current` at start-up; the engine never reads the game's
// own classes for it. Start-up's screen scaling rewrites stageWidth and stageHeight and restores them before it ends.
#include <string>
#include <utility>
#include <vector>

namespace orlinth {

struct EngineSettings {
  bool landscape = true;
  int scaleMode = 0;
  int stageWidth = 640;  // game pixels
  int stageHeight = 480;
  int initSceneID = 0;
  int physicsMode = 0;  // 1: no physics
  double gameScale = 1.0;
  std::string gameImageBase = "1x";
  bool antialias = false;
  bool pixelsnap = false;
  bool startInFullScreen = false;
  bool debugDraw = false;
  double maxScale = 1.0;
  // Text game attributes set over the initial ones when the engine starts (a developer start's fixture).
  std::vector<std::pair<std::string, std::string>> startAttributes;

  static EngineSettings current;
};

inline EngineSettings EngineSettings::current;

}  // namespace orlinth
