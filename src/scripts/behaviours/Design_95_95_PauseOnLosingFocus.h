#pragma once
// "Pause On Losing Focus": pauses the game when the window loses the focus, dims the screen with a centred text
// while so paused, and resumes on the next mouse release; a control pauses and resumes as well. It owns only the
// "Focus Lost" flag; the pause itself is the engine's.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Font.h"

namespace orlinth {
class G;
}

namespace scripts {

class Design_95_95_PauseOnLosingFocus : public orlinth::SceneScriptOf<Design_95_95_PauseOnLosingFocus> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_95_95_PauseOnLosingFocus";
  static constexpr const char* NAME = "Pause On Losing Focus";
  static constexpr int BEHAVIOR_ID = 10095;

  std::string _PauseControl;
  bool _DimScreen = true;
  double _DimmingOpacity = 50;
  int _DimmingColor = 0;
  bool _FocusLost = false;
  std::string _PausedText = "Paused";
  orlinth::FontPtr _Font;

  void init() override;
  void forwardMessage(const std::string&) override {}

private:
  void draw(orlinth::G& g);
  void setFocusLost(bool lost);
};

}  // namespace scripts
