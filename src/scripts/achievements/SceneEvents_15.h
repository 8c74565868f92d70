#pragma once
// The statistics screen (scene 15 "Vuza di Ridevova"): it opens on the missing-in-action list, creates the 51
// achievement rows, draws the headings, the list shown and the twelve totals every frame, and goes back to the
// start menu when Escape is pressed twice. It holds the Escape state and the prompt's blink.
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/shaders/StockShaders.h"
#include "scripts/GameAttributes.h"

namespace orlinth {
class G;
}

namespace scripts {

class SceneEvents_15 : public orlinth::SceneScriptOf<SceneEvents_15> {
public:
  static constexpr const char* CLASS_NAME = "scripts.SceneEvents_15";
  static constexpr int SHEET_ID = 15;
  static constexpr int ListRows = 9;
  static constexpr double RowStep = 34;  // pixels between two achievement rows

  bool _PressAgain = false, _blink = false;
  double _StatsX = 101, _StatsY = 242, _achiconX = 6, _achiconY = 6;
  std::shared_ptr<orlinth::BasicShader> _Bloom;

  void init() override;
  ORLINTH_EVENT(ApplyShaders);
  ORLINTH_EVENT(create_ach);
  ORLINTH_EVENT(PressButton);

  // The heading of a list ("" for a value that names none).
  static std::string headingOf(const std::string& list);
  // The game attribute holding the rows of a list (null for the achievements and unknown values).
  static const ga::List* listKeyOf(const std::string& list);

private:
  void draw(orlinth::G& g);
};

}  // namespace scripts
