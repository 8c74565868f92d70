#pragma once
// "Option Menu Interface": the in-run pause and ship-status panel (PauseStatusPanel). It opens on the options
// page with the menu-panel pattern, creates its two page tabs and, once open, the option, quit and close buttons;
// it draws the ship and pilot sheet on the ship page and the paused run clock on the options page. Its opener
// (the station's options button, the battle's ship-properties button, the tutorial) says MenuOUT to close it.
#include <string>

#include "scripts/menus/MenuPanel.h"

namespace orlinth {
class G;
}

namespace scripts {

class Design_422_422_OptionMenuInterface : public menu::MenuPanel<Design_422_422_OptionMenuInterface> {
public:
  static constexpr const char* CLASS_NAME = "scripts.Design_422_422_OptionMenuInterface";
  static constexpr const char* NAME = "Option Menu Interface";
  static constexpr int BEHAVIOR_ID = 10422;
  using MenuPanel::MenuPanel;

  double _NumberofFlickers = 3, _StateNumber = 2, _XCoord = 0, _YCoord = 0, _SpaceLine = 14;
  std::string _WeapomText = "[basic]", _RankText = "Baby Jumper";
  int _InterfaceColorBG = 0x222E39;
  bool _displayTIME = false;

  void init() override;

  ORLINTH_EVENT(set_color);
  ORLINTH_EVENT(Flicker);
  ORLINTH_EVENT(MenuIN);
  ORLINTH_EVENT(MenuOUT);
  ORLINTH_EVENT(CreateButtons);
  ORLINTH_EVENT(KillButtons);

protected:
  Style style() const override { return {0.01, 20}; }
  void createButtons() override;
  void killButtons() override;
  void opened() override;
  void closing() override;

private:
  // The sheet and the clock box (the drawing listener).
  void draw(orlinth::G& g);
  void drawShipPage(orlinth::G& g);
  void drawClockBox(orlinth::G& g);
  void setAnimationFromPage();
};

}  // namespace scripts
