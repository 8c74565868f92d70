#pragma once
// The event sheet of the station's COM/SHOP button (actor type 526): a click or the control "COM" opens the store
// panel of the landing's shop under the one-panel rule ("MenuType"), and the next accepted press closes it; it
// counts the stay in the shop statistics and shows what shop the station has. It owns the panel it opened and
// the 420 ms lock of an opening or closing.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Actor.h"

namespace scripts {

class ActorEvents_526 : public orlinth::ActorScriptOf<ActorEvents_526> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_526";
  static constexpr const char* NAME = "ActorEvents_526";

  orlinth::ActorPtr _ShopActor;
  bool _Havecreatedshop = false;
  bool _MenuisAnimating = false;
  std::string _descriptiontext = "[STORE DETECTED]";
  bool _Visited = false;

  void init() override;
  ORLINTH_EVENT(PressButton);
  ORLINTH_EVENT(ShopsVisited);

private:
  void activate();
  void draw(rt::Args a);
  void describe(const std::string& shop);
};

}  // namespace scripts
