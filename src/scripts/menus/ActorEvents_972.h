#pragma once
// The registration's confirm button: fixes the pilot's name, has "create jump list" reset the run and build its
// jump lists and goes on to the ship choice; a click or the release of Enter presses it, once.
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_972 : public menu::MenuButton<ActorEvents_972> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_972";
  using MenuButton::MenuButton;

  void _customEvent_ButtonPress();

protected:
  void created() override { caption(); }
  void moreListeners() override;
  void caption() override;
  bool alignLeft() const override { return true; }
  bool alignMiddle() const override { return false; }
  void clicked() override { _customEvent_ButtonPress(); }

private:
  void takeName();
};

}  // namespace scripts
