#pragma once
// DifficultyButton: what the new-game menu's three difficulty buttons share. A click selects the button's
// difficulty ("Dificulty MODE"); a click on the selected one, once a game mode is chosen, confirms it: the title
// logo leaves, the menu closes and the pilot registration opens. The button class gives its value, caption, tip and
// whether it is locked for beginners.
#include <string>

#include "scripts/GameAttributes.h"
#include "scripts/menus/MenuButton.h"

namespace scripts::menu {

template <class Self>
class DifficultyButton : public MenuButton<Self> {
public:
  using MenuButton<Self>::MenuButton;

protected:
  bool locked() const { return Self::LOCKABLE && !veteran(); }
  bool selected() const { return ga::textIs(ga::DificultyMODE, Self::VALUE); }
  // An unset mode counts as chosen: only the text "null" means none.
  static bool modeChosen() { return !ga::textIs(ga::GameMODE, "null"); }
  bool standsOut() const { return selected() && modeChosen(); }

  void caption() override {
    if (locked()) this->put(this->_Text, "_Text", std::string("[LOCKED OUT FOR BEGINNERS]"));
    else this->put(this->_Text, "_Text", std::string(standsOut() ? "> CLICK TO CONFIRM " : ""));
  }
  std::string labelText() const override { return locked() ? this->_Text : this->_Text + Self::CAPTION; }
  int idleFont() const override { return !locked() && standsOut() ? MenuFont : MenuDimFont; }
  int overFont() const override { return !locked() && standsOut() ? MenuOverFont : MenuDimFont; }
  bool alignLeft() const override { return true; }

  void drawTip(orlinth::G& g) override {
    if (locked() || !this->actor) return;
    orlinth::Actor& a = *this->actor;
    this->put(this->_TextTIP, "_TextTIP", std::string(Self::TIP));
    const double x = a.getX(true) + a.getWidth(), y = a.getY(true), f = tipLineHeight();
    if (Self::TIP2) {
      tipBox(g, x, y - 1, this->_TextTIP, 1.3);
      tipText(g, this->_TextTIP, x + 2, y - f / 4);
      tipText(g, Self::TIP2, x + 2, y + f / 4 + 1);
    } else {
      tipBox(g, x, y, this->_TextTIP, 1);
      tipText(g, this->_TextTIP, x + 2, y + 2 - f / 4);
    }
    tipDone(g, a);
  }

  void clicked() override {
    if (this->_started || !this->onClickLayer()) return;
    if (locked() || !modeChosen()) {
      play(DeniedSound, 5);
      return;
    }
    this->lock();
    if (selected()) {
      this->later(100, [] { confirm(); });
    } else {
      ga::set(ga::DificultyMODE, Self::VALUE);
      play(ClickSound, 5);
    }
    this->releaseLater(200);
  }

  static void confirm() {
    sayToAll(TitleLogo, "ActorEvents_149", "_customEvent_out");
    sayToAll(NewGamePanel, "ActorEvents_1044", "_customEvent_MenuOUT");
    create(PilotRegistrationPanel, 86, 70, StatsLayer);
  }
};

}  // namespace scripts::menu
