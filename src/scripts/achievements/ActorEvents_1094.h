#pragma once
// The statistics screen's list switch (actor type 1094 `HallListSwitch`): a click shows the next list.
#include "scripts/achievements/HallControls.h"

namespace scripts {

class ActorEvents_1094 : public hall::HallControl<ActorEvents_1094> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_1094";
  using HallControl::HallControl;

protected:
  void clicked() override;
};

}  // namespace scripts
