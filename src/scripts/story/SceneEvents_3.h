#pragma once
// The death report's sheet: closes a lost run (it can no longer be continued), files the pilot as missing in
// action in the statistics, reports the achievements and the reputation score, saves, and draws the report (the
// outcome's texts, what destroyed the ship, the run's figures) until the player goes on to the start menu.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/graphics/shaders/StockShaders.h"

namespace orlinth {
class G;
}

namespace scripts {

class SceneEvents_3 : public orlinth::SceneScriptOf<SceneEvents_3> {
public:
  static constexpr const char* CLASS_NAME = "scripts.SceneEvents_3";
  static constexpr int SHEET_ID = 30000 + 3;  // apart from the actor sheets' ids
  using Registered::Registered;

  std::shared_ptr<orlinth::BasicShader> _Bloom;
  double _SquareOpacity = 0, _ScreenOpacity = 0;
  std::string _DeathText2 = "null", _SubText = "null", _Subtext2 = "null";
  bool _blink = false, _ShowEndText = false;
  double _ShowTextTimer = 0.6;
  bool _saved = false;
  std::string _SetMIAname;
  double _NumberofDots = 0;
  std::string _DotSpace = std::string(51, '.');
  std::string _SetRECORD;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_save();
  void _customEvent_ApplyShaders();
  void _customEvent_CreateDeadShips();
  void _customEvent_died();

  void draw(orlinth::G& g);

private:
  void fileRecords();
  // Training leaves the saved run alone: the slot is read back over the training's values instead of written.
  void restoreSavedRun();
  void chooseTexts();
  void showReport();
  std::string pad(const std::string& name, const std::string& value);
  template <class F, class V>
  void put(F& field, const char* name, V&& value) {
    field = std::forward<V>(value);
    propertyChanged(name, rt::Conv<F>::to(field));
  }
};

}  // namespace scripts
