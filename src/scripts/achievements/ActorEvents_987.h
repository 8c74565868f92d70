#pragma once
// The statistics screen's back button (actor type 987 `HallBackButton`): a click returns to the start menu.
#include "scripts/achievements/HallControls.h"

namespace scripts {

class ActorEvents_987 : public hall::HallControl<ActorEvents_987> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_987";
  using HallControl::HallControl;

protected:
  void clicked() override;
};

}  // namespace scripts
