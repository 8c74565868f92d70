#pragma once
// "ship properties": the player ship's behaviour. Runs the ship's turn step that every player action ends with,
// publishes the ship's position and hands the turn to the enemies once the energy is spent.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_43_43_shipproperties : public orlinth::ActorScriptOf<Design_43_43_shipproperties> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_43_43_shipproperties";
  static constexpr const char* NAME = "ship properties";
  static constexpr int BEHAVIOR_ID = 10043;
  using Registered::Registered;

  double _onlyhitonce = 0;

  void init() override;
  void forwardMessage(const std::string&) override {}
  // The turn step: refused while one runs.
  void _customEvent_ship_is_updating();
  void _customEvent_update_status_effect() {}
};

}  // namespace scripts
