#pragma once
// The station's munitions read-out (MunitionsReadout, actor type 808): always shows the picture of the ship
// type and, under the mouse, explains the mines and missiles with the cargo limit.
#include "scripts/options/StatusReadout.h"

namespace scripts {

class ActorEvents_808 : public options::StatusReadout<ActorEvents_808> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_808";
  using StatusReadout::StatusReadout;

protected:
  options::Tip tip(double x, double y, double w) const override;
  void created() override { everyFrame(); }
  void everyFrame() override;
  void idle() override {}
  bool showsWithTip() const override { return false; }
};

}  // namespace scripts
