#pragma once
// The pause panel's quit-to-start button (actor type 836): back to the start screen, saving first in the station.
#include "scripts/options/QuitButton.h"

namespace scripts {

class ActorEvents_836 : public options::QuitButton<ActorEvents_836> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_836";
  using QuitButton::QuitButton;

protected:
  const char* stationText() const override { return "[SAVE AND QUIT TO START SCREEN]"; }
  const char* otherText() const override { return "[QUIT TO START SCREEN]"; }
  void afterLock() override;
  void quitElsewhere() override;
  void stationStep() override;
  void leaveTraining() override;
  void leaveSaved() override;
  int failedReleaseMs() const override { return 100; }
  void afterQuitStep() override;

private:
  void finish();
};

}  // namespace scripts
