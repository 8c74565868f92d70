#pragma once
// The boss-entry cut-scene's sheet: shows the player's ship type large while the move sound repeats, then after
// 4 s shakes the screen, plays the hyper jump and flashes white into the combat scene.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/shaders/StockShaders.h"

namespace scripts {

class SceneEvents_8 : public orlinth::SceneScriptOf<SceneEvents_8> {
public:
  static constexpr const char* CLASS_NAME = "scripts.SceneEvents_8";
  static constexpr int SHEET_ID = 30000 + 8;  // apart from the actor sheets' ids
  using Registered::Registered;

  std::shared_ptr<orlinth::BasicShader> _Bloom;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_ApplyShaders();
};

}  // namespace scripts
