#pragma once
// The pause panel's quit-to-desktop button (actor type 838): ends the program, saving first in the station.
#include "scripts/options/QuitButton.h"
#include "scripts/GameAttributes.h"

namespace scripts {

class ActorEvents_838 : public options::QuitButton<ActorEvents_838> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_838";
  using QuitButton::QuitButton;

protected:
  const char* stationText() const override { return "[SAVE AND QUIT TO DESKTOP]"; }
  const char* otherText() const override { return "[QUIT TO DESKTOP]"; }
  void beforeLock() override { ga::set(ga::AchJumpSevenBool, false); }
  void quitElsewhere() override { orlinth::Script::exitGame(); }
  void leaveTraining() override;
  void leaveSaved() override;
  int failedReleaseMs() const override { return 200; }
};

}  // namespace scripts
