#pragma once
// What the store's two page tabs share: the highlight under the mouse, the click that turns the store to the tab's
// page (refused while an order is pending) and the end with the combined store panel.
#include "orlinth/behavior/ActorScript.h"
#include "orlinth/behavior/ScriptClass.h"

namespace scripts::store {

class StoreTab : public orlinth::ActorScript {
public:
  using ActorScript::ActorScript;

  double _SetState = 1;

  void init() override;

  template <class T>
  static void declare(orlinth::ScriptClass<T>& c, int behaviorId, const char* name) {
    c.behavior(behaviorId, name).attr("Set State", static_cast<double T::*>(&StoreTab::_SetState), "number", 1.0);
  }

protected:
  // The page the tab turns to: 1 the upgrades, 2 the weapons and accessories.
  virtual double tabPage() const = 0;

private:
  void click();
};

}  // namespace scripts::store
