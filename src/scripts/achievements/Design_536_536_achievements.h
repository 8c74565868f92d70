#pragma once
// "achievements": the scene behaviour that every unlock is shouted to. Until the achievements themselves are built
// it answers each unlock event and does nothing, so that a sender's message has its receiver.
#include <string>

#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class Design_536_536_achievements : public orlinth::SceneScriptOf<Design_536_536_achievements> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_536_536_achievements";
  static constexpr const char* NAME = "achievements";
  static constexpr int BEHAVIOR_ID = 10536;

  void init() override {}
  void forwardMessage(const std::string&) override {}
  // An unlock: nothing yet.
  void unlock() {}
};

}  // namespace scripts
