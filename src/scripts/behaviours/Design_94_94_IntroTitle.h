#pragma once
// "Intro Title": a title with the jumps left to the mothership, centred on a point; it stands still, then slides
// away ever faster while it fades, then stands wherever it got to. It owns its position and speed.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Font.h"

namespace orlinth {
class G;
}

namespace scripts {

class Design_94_94_IntroTitle : public orlinth::SceneScriptOf<Design_94_94_IntroTitle> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_94_94_IntroTitle";
  static constexpr const char* NAME = "Intro Title";
  static constexpr int BEHAVIOR_ID = 10094;

  bool _Started = false;
  orlinth::FontPtr _FontToUse;
  double _TimeBeforeRetreat = 1, _YCentrePosition = 0;
  std::string _AlternativeText;
  double _SlideSpeed = -5;
  bool _DrawRectangle = false;
  double _XCentrePosition = 0;
  int _FillColour = 0xCCFFFF, _StrokeColour = 0x99CCFF;
  double _StrokeThickness = 1, _Padding = 4, _Rounding = 2;
  std::string _SlideDirection;
  double _SlideSpeedChange = 0.5;

  void init() override;
  void forwardMessage(const std::string&) override {}

private:
  void move();
  void draw(orlinth::G& g);
  void set(double& field, const char* name, double value) {
    field = value;
    propertyChanged(name, rt::Value(value));
  }
  void setStarted(bool on) {
    _Started = on;
    propertyChanged("_Started", rt::Value(on));
  }
};

}  // namespace scripts
