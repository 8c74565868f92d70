#pragma once
// The credits scene's sheet: the credits are the scene's data; a key release or a mouse press returns to the start
// menu.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/shaders/StockShaders.h"

namespace scripts {

class SceneEvents_14 : public orlinth::SceneScriptOf<SceneEvents_14> {
public:
  static constexpr const char* CLASS_NAME = "scripts.SceneEvents_14";
  static constexpr int SHEET_ID = 30000 + 14;  // apart from the actor sheets' ids
  using Registered::Registered;

  std::shared_ptr<orlinth::BasicShader> _Bloom;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_out();
  void _customEvent_ApplyShaders();
};

}  // namespace scripts
