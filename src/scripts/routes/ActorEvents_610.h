#pragma once
// The event sheet of the jump confirmation (actor type 610), created beside the chosen radar node: a click starts
// the jump (closes the radar, the station's departure effects, the shake, the switch to the combat board through
// white fades); it removes itself once the choice it stands for is no longer the current one. It owns its
// one-time removal count, its armed flag and whether it has started the jump.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_610 : public orlinth::ActorScriptOf<ActorEvents_610> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_610";
  using Registered::Registered;

  double _Dieonetime = 0;
  bool _Created = false;

  void init() override;
  void forwardMessage(const std::string&) override {}
  void _customEvent_die();

private:
  void confirm();
  bool jumped_ = false;
};

}  // namespace scripts
