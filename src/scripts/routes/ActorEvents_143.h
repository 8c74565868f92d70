#pragma once
// The event sheet of the station's JUMP button (actor type 143): opens and closes the jump radar panel by the
// mouse or the control "JUMP", under the one-panel rule of "MenuType" (closing the store first), refuses in
// training until the batteries reach level 3, dims itself while a press would be refused and shows the jump range
// under the pointer. It owns the radar panel it opened and the opening or closing lock.
#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Actor.h"

namespace scripts {

class ActorEvents_143 : public orlinth::ActorScriptOf<ActorEvents_143> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_143";
  static constexpr const char* NAME = "ActorEvents_143";
  using Registered::Registered;

  bool _MenuisAnimating = false;
  orlinth::ActorPtr _ShopActor;
  bool _CreatedRadar = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_PressButton();

private:
  void press();
  void draw(rt::Args a);
};

}  // namespace scripts
