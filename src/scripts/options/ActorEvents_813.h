#pragma once
// The station's distance read-out (DistanceReadout, actor type 813): explains the distance from the dragons;
// only while no panel is open.
#include "scripts/options/StatusReadout.h"

namespace scripts {

class ActorEvents_813 : public options::StatusReadout<ActorEvents_813> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_813";
  using StatusReadout::StatusReadout;

protected:
  options::Tip tip(double x, double y, double w) const override;
  bool onlyWithoutPanel() const override { return true; }
};

}  // namespace scripts
