#pragma once
// "JumpGate actor": the behaviour of the combat board's jump gate. The first touch of the player's ship sends the
// ship out by a hyper jump and switches to the station through white fades. It owns the damage it stands for and
// the count of contacts handled.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_337_337_JumpGateactor : public orlinth::ActorScriptOf<Design_337_337_JumpGateactor> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_337_337_JumpGateactor";
  static constexpr const char* NAME = "JumpGate actor";
  static constexpr int BEHAVIOR_ID = 20337;
  using Registered::Registered;

  double _damage = 5;
  double _OnlyHitOnce = 0;

  void init() override;
  void forwardMessage(const std::string&) override {}

private:
  void contact(const orlinth::ActorPtr& other);
};

}  // namespace scripts
