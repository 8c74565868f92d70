#pragma once
// QuitButton: the pause panel's quit button, shared by the quit-to-start and quit-to-desktop buttons: its label
// (with "SAVE AND" in the station), the click guards and the quit step by scene, the save in the station (unless
// the training runs) with its feedback. The member gives its texts, what a click sets and how it leaves.
#include <string>

#include "orlinth/behavior/Script.h"
#include "scripts/SceneRoutines.h"
#include "scripts/options/OptionButton.h"
#include "scripts/GameAttributes.h"

namespace scripts::options {

template <class Self>
class QuitButton : public OptionButton<Self> {
public:
  using Base = OptionButton<Self>;
  using Base::Base;

protected:
  virtual const char* stationText() const = 0;
  virtual const char* otherText() const = 0;
  // The click once the guards pass: before and after the lock is set.
  virtual void beforeLock() {}
  virtual void afterLock() {}
  // The quit step outside the station, and the station's steps: the training's leave, the leave after a
  // successful save and the lock's release after a failed one (ms after the save's answer).
  virtual void quitElsewhere() = 0;
  virtual void leaveTraining() = 0;
  virtual void leaveSaved() = 0;
  virtual int failedReleaseMs() const = 0;
  // QuitToStartButton clears its lock 100 ms after every quit step.
  virtual void afterQuitStep() {}

  bool hidesOnStartScreen() const override { return true; }
  void caption() override { this->put(this->_Text, "_Text", std::string(inScene(StationName) ? stationText() : otherText())); }

  void clicked() override {
    if (orlinth::Script::isTransitioning() || this->_started || !this->onClickLayer()) return;
    beforeLock();
    this->lock();
    afterLock();
    this->later(100, [this] {
      if (!inScene(StationName)) quitElsewhere();
      else quitStation();
      afterQuitStep();
    });
  }

  void quitStation() {
    stationStep();
    if (ga::isTrue(ga::TUTORIAL)) {
      leaveTraining();
      return;
    }
    // The quit feedback stands on the front layers, above the open pause panel.
    routines::save(0, whileAliveDone(), "interface_front", "interface_2");
  }
  // Where QuitToStartButton clears the run's seven-jump flag.
  virtual void stationStep() {}

private:
  std::function<void(bool)> whileAliveDone() {
    std::weak_ptr<rt::Object> weak = this->weak_from_this();
    return [this, weak](bool ok) {
      if (!weak.lock()) return;
      if (ok) leaveSaved();
      else this->later(failedReleaseMs(), [this] { this->put(this->_started, "_started", false); });
    };
  }
};

}  // namespace scripts::options
