#pragma once
// "Wrap Around Scene": moves its actor to the opposite side of the screen area when it leaves it (measured from the scene origin, whatever the camera shows). It owns the two wrap margins.
#include <string>

#include "orlinth/behavior/ScriptClass.h"
#include "orlinth/models/Actor.h"

namespace scripts {

class Design_193_193_WrapAroundScene : public orlinth::ActorScriptOf<Design_193_193_WrapAroundScene> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_193_193_WrapAroundScene";
  static constexpr const char* NAME = "Wrap Around Scene";
  static constexpr int BEHAVIOR_ID = 10193;
  using Registered::Registered;

  double _WrapX = 16, _WrapY = 16;

  void init() override;
  void forwardMessage(const std::string&) override {}

private:
  void step();
};

}  // namespace scripts
