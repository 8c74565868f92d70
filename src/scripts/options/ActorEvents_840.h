#pragma once
// The options' close button (actor type 840), "[CLOSE OPTIONS MENU]": on the start screen it saves, brings back
// the main menu and closes the options panel; in a run it presses whatever opened the pause panel, which closes it.
// It has no key: on the start screen the options close through it only (in a run the scene's own Escape rules
// close the panel).
#include "scripts/menus/MenuButton.h"

namespace scripts {

class ActorEvents_840 : public menu::MenuButton<ActorEvents_840> {
public:
  static constexpr const char* CLASS_NAME = "scripts.ActorEvents_840";
  static constexpr const char* CAPTION = "[CLOSE OPTIONS MENU]";
  using MenuButton::MenuButton;

  // Saves every game attribute to "mySave" unless the training runs, with the saved icon or the notice.
  void _customEvent_save();

protected:
  void caption() override { put(_Text, "_Text", std::string(CAPTION)); }
  bool alignLeft() const override { return true; }
  void clicked() override;

private:
  void close();
};

}  // namespace scripts
