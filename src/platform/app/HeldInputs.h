#pragma once
// HeldInputs: what the stage has been told is held (keys, mouse buttons, touches, pad buttons, axes and hats),
// learnt from the events delivered to it, so that losing the focus or a pad can release all of it.
#include <map>
#include <set>
#include <vector>

#include "platform/app/InputEvent.h"

namespace platform {

class HeldInputs {
public:
  // Records what the event holds or lets go.
  void note(const InputEvent& event);
  // Events that let go of everything held, in the order keys, mouse buttons, touches, pads; forgets it all.
  std::vector<InputEvent> releaseAll();
  // The same for one pad (it was removed).
  std::vector<InputEvent> releasePad(int device);
  bool empty() const;

private:
  struct Pad {
    std::set<int> buttons;
    std::vector<double> axes;
    double hatX = 0, hatY = 0;
  };
  void releasePadInto(int device, Pad& pad, std::vector<InputEvent>& out) const;

  std::map<int, InputEvent> keys_;  // by key code: the key-down that holds it
  bool buttons_[3] = {false, false, false};
  double mouseX_ = 0, mouseY_ = 0;
  std::map<int, InputEvent> touches_;  // by touch id: its latest event
  std::map<int, Pad> pads_;
};

}  // namespace platform
