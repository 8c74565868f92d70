#pragma once
// The speech balloon: shows the animation "cena0" + "cenaNumber" + "b" + "balaoNumber", and its words through
// its label.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class ActorEvents_912 : public orlinth::ActorScriptOf<ActorEvents_912> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_912";
  using Registered::Registered;
  void init() override;
  void forwardMessage(const std::string&) override {}

private:
  std::string words_;  // what the label shows now
};

}  // namespace scripts
