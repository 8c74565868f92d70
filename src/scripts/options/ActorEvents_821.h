#pragma once
// The station's hull and battery read-out (HullBatteryReadout, actor type 821): explains the two figures and,
// while the ship is down to its last hull point, blinks as a warning (on 400 ms, off 200 ms).
#include "scripts/options/StatusReadout.h"

namespace scripts {

class ActorEvents_821 : public options::StatusReadout<ActorEvents_821> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_821";
  using StatusReadout::StatusReadout;

  bool _blink = false;

  // The hull is at its last point: at most 1 of a maximum of 2 or more, or 0 of a maximum of at most 1.
  static bool warning();

protected:
  options::Tip tip(double x, double y, double w) const override;
  bool onTipLayer() const override { return true; }
  void created() override;
  void idle() override;
};

}  // namespace scripts
