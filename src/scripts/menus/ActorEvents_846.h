#pragma once
// The start menu's new-pilot button: opens the new-game menu once the training has been finished, asking a second
// time when a run is in progress (a new pilot abandons it). It owns the pending confirmation and the record test
// made at its creation.
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_846 : public menu::MenuButton<ActorEvents_846> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_846";
  using MenuButton::MenuButton;

  bool _notrainingneeded = false;

protected:
  void created() override;
  void moreListeners() override;
  void caption() override;
  void clicked() override;

private:
  void openNewGame();
};

}  // namespace scripts
