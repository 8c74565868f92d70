#pragma once
// The event sheet of the recycle button (actor type 608): it opens the store's sell order, cancels any pending
// order on a second click or a right click, shows the sell hint under the mouse, and goes with a store panel.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_608 : public orlinth::ActorScriptOf<ActorEvents_608> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_608";
  void init() override;
  ORLINTH_EVENT(CancelOrder);
  ORLINTH_EVENT(die);

private:
  void draw(rt::Args a);
};

}  // namespace scripts
