#pragma once
// The statistics screen's scroll-down arrow (actor type 985 `HallScrollDownButton`): a click or the Down key scrolls the list shown one step down.
#include "scripts/achievements/HallControls.h"

namespace scripts {

class ActorEvents_985 : public hall::HallControl<ActorEvents_985> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_985";
  using HallControl::HallControl;
  ORLINTH_EVENT(Button);

protected:
  void clicked() override;
  void more() override;
};

}  // namespace scripts
