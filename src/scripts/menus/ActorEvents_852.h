#pragma once
// The start menu's continue button: names the pilot of the saved run and takes the player back into it, at the
// station, or at the ship choice after a won mission whose ship was lost.
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_852 : public menu::MenuButton<ActorEvents_852> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_852";
  using MenuButton::MenuButton;

  double _RandomNumber = 0;

protected:
  void caption() override;
  int idleFont() const override;
  int overFont() const override;
  void clicked() override;
};

}  // namespace scripts
