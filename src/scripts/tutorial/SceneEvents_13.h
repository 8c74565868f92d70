#pragma once
// The training's end scene: it grants the basic-training achievement, marks the training done, arms a blinking
// prompt at the first key or click and returns to the start menu at the next. It holds the armed state and the
// prompt's blink.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class SceneEvents_13 : public orlinth::SceneScriptOf<SceneEvents_13> {
public:
  static constexpr const char* CLASS_NAME = "scripts.SceneEvents_13";
  static constexpr int SHEET_ID = 13;
  using Registered::Registered;

  bool _EndofPart = false, _blink = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_ApplyShaders();
  void _customEvent_end();

  static constexpr const char* Prompt = "[PRESS ANY KEY OR CLICK TO END]";
};

}  // namespace scripts
