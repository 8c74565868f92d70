#pragma once
// The energy ball's event sheet: the staff's extra shot, which flies whole tiles along one of eight headings, one
// flight per player step and faster at each, and goes when it touches an enemy ship or leaves the screen.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_219 : public orlinth::ActorScriptOf<ActorEvents_219> {
public:
  static constexpr int SHEET_ID = 219;

  double _bulletvelocity;

  void init() override;
  ORLINTH_EVENT(UPDATE_SHIP);
  ORLINTH_EVENT(move);

  // The move of one flight for a heading in degrees and a flight length in pixels; false for no heading.
  static bool flight(double degrees, double length, double& dx, double& dy);
};

}  // namespace scripts
