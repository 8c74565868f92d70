#pragma once
// The ship select screen's event sheet: volumes, post-processing, the unlock achievements the save already earns,
// the title banner, the first row of ship icons and the faction switch; after a choice it gathers the icons and
// leaves for the station. Holds the screen's bloom shader.
#include "orlinth/behavior/ScriptClass.h"
#include "runtime/Value.h"

namespace scripts {

class SceneEvents_7 : public orlinth::SceneScriptOf<SceneEvents_7> {
public:
  static constexpr const char* CLASS_NAME = "scripts.SceneEvents_7";
  static constexpr const char* NAME = "SceneEvents_7";
  static constexpr int SHEET_ID = 7;
  using Registered::Registered;

  rt::Value _Bloom;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_ApplyShaders();
  void _customEvent_ShipChoosed();
};

}  // namespace scripts
