#pragma once
// "Notification Text": the lifetime of a short-lived notice (the floating damage and energy numbers): the actor
// is recycled "Time alive" seconds after its creation, three seconds longer in the station. It draws and moves
// nothing; its creators set the text and the motion.
#include "orlinth/behavior/ScriptClass.h"

namespace scripts {

class NotificationText : public orlinth::ActorScriptOf<NotificationText> {
public:
  static constexpr const char* NAME = "Notification Text";
  static constexpr int BEHAVIOR_ID = 20071;

  double _Timealive = 2;

  void init() override;
};

}  // namespace scripts
