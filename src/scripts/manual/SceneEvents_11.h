#pragma once
// The manual scene's event sheet: silence and no post-processing, the volumes, the banner and its music, the page
// (whose viewer builds the rest), and Escape as the close button. It holds nothing.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class SceneEvents_11 : public orlinth::SceneScriptOf<SceneEvents_11> {
public:
  static constexpr const char* CLASS_NAME = "scripts.SceneEvents_11";
  static constexpr int SHEET_ID = 11;
  using Registered::Registered;

  void init() override;
  void forwardMessage(const std::string&) override {}
};

}  // namespace scripts
