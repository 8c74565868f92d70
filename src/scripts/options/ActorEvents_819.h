#pragma once
// The station's reputation read-out (ReputationStatusReadout, actor type 819): explains the reputation and, in
// the bets mode, names the reputation to beat; only while no panel is open.
#include "scripts/options/StatusReadout.h"

namespace scripts {

class ActorEvents_819 : public options::StatusReadout<ActorEvents_819> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_819";
  using StatusReadout::StatusReadout;

protected:
  options::Tip tip(double x, double y, double w) const override;
  bool onlyWithoutPanel() const override { return true; }
  void moreTip(orlinth::G& g, double x, double y, double w) override;
};

}  // namespace scripts
