#pragma once
// The statistics screen's scroll-up arrow (actor type 983 `HallScrollUpButton`): a click or the Up key scrolls the list shown one step up.
#include "scripts/achievements/HallControls.h"

namespace scripts {

class ActorEvents_983 : public hall::HallControl<ActorEvents_983> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_983";
  using HallControl::HallControl;
  ORLINTH_EVENT(Button);

protected:
  void clicked() override;
  void more() override;
};

}  // namespace scripts
