#pragma once
// The station's scrap read-out (ScrapReadout, actor type 815): explains the scrap on the ship and in the bank.
#include "scripts/options/StatusReadout.h"

namespace scripts {

class ActorEvents_815 : public options::StatusReadout<ActorEvents_815> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_815";
  using StatusReadout::StatusReadout;

protected:
  options::Tip tip(double x, double y, double w) const override;
  bool onTipLayer() const override { return true; }
};

}  // namespace scripts
