#pragma once
// "Radar Interface": the behaviour of the jump radar panel (actor type 540). It plays the panel's opening and
// closing, lays out the location marker, the path line and the three rows of seven destination nodes (one row per
// route), and returns the panel to its pool once closed. It owns the panel's flicker state only.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_337_337_RadarInterface : public orlinth::ActorScriptOf<Design_337_337_RadarInterface> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_337_337_RadarInterface";
  static constexpr const char* NAME = "Radar Interface";
  static constexpr int BEHAVIOR_ID = 10337;
  using Registered::Registered;

  // One place of a row: the route, the place (1 to 7 route points ahead), the delay after the row starts, x, y.
  struct Place {
    int route, place, delay;
    double x, y;
  };
  // The 21 places of the three rows, left, middle and right, each from the bottom up.
  static const Place* places(int route);

  double _FlickerLength = 0, _FlickerTime = 0.2, _NumberofFlickers = 3;
  bool _Flickering = false, _Stop = false, _TrueFlicker = true;
  double _FlickerOpacity = 0;
  bool _Fade = false;
  double _TransitionTime = 0.4;

  void init() override;
  void forwardMessage(const std::string&) override {}

  void _customEvent_CreateRadarButtons();
  void _customEvent_LeftButtons() { row(0); }
  void _customEvent_MiddleButtons() { row(1); }
  void _customEvent_RightButtons() { row(2); }
  void _customEvent_MenuIN();
  void _customEvent_MenuOUT();
  void _customEvent_KillButtons();
  void _customEvent_Flicker();

private:
  void row(int route);
  void createNode(const Place& p);
};

}  // namespace scripts
