/*
 * Turns one button into the pause panel's open and close switch. A click release, the control and
 * calls from other scripts all end in one press handler, which refuses, opens or closes. One flag
 * says that a panel is up, the other that it is still moving, and a press during that time is
 * dropped. The menu type and ship stats attributes are set on opening and reset once closing is
 * finished, and the drawing step reads the menu type to dim the button.
 */
#include "scripts/options/ActorEvents_842.h"

#include "orlinth/graphics/G.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/menus/MenuKit.h"
#include "scripts/options/Design_422_422_OptionMenuInterface.h"
#include "scripts/options/OptionsKit.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_842;
using namespace options;

namespace {
// "options" counts as free because opening this panel sets it; otherwise the second press, the one
// that closes, would be refused.
bool menuFree() { return ga::textIs(ga::MenuType, "null") || ga::textIs(ga::MenuType, "options"); }
}  // namespace

void Self::init() {
  if (!actor) return;
  actor->setAnimation(textOf(ga::ShipType));
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           if (!a.empty())
                             if (auto g = a[0].as<orlinth::G>()) draw(*g);
                         }));
  // Reacts to the key going down only. During an event the key does nothing at all, while a click
  // still reaches the handler and gets the refusal sounds.
  addKeyStateListener("Options menu", whileEnabled(this, [this](rt::Args a) {
                        if (!a.empty() && a[0].toBool() && ga::textIs(ga::EventType, "null")) _customEvent_PressButton();
                      }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Released) _customEvent_PressButton();
                            }));
}

void Self::draw(orlinth::G& g) {
  if (!actor) return;
  actor->setAnimation(textOf(ga::ShipType));
  actor->setAlpha(ga::textIs(ga::EventType, "null") && menuFree() ? 1.0 : 0.5);
  if (!actor->isMouseOver()) return;
  const double x = actor->getX(), y = actor->getY(), w = actor->getWidth();
  const double h = tipFontHeight(), t = tipTextWidth(TIP);
  g.translateToScreen();
  Script::setDrawingLayer(1, TipLayer);
  useTipFont(g);
  g.alpha = 0.9;
  g.fillRoundRect(x + w, y, t + 5, h, 7);
  g.alpha = 1.0;
  g.drawString(TIP, x + w + 2, y + 2 - (h * 0.25 - 1));
}

void Self::_customEvent_PressButton() {
  if (!ga::textIs(ga::EventType, "null") || !menuFree()) {
    menu::play(MenuOpenSound, 7);
    menu::play(DeniedSound, 6);
    return;
  }
  if (!_CreatedMenu) {
    put(_CreatedMenu, "_CreatedMenu", true);
    put(_MenuisAnimating, "_MenuisAnimating", true);
    ga::set(ga::ShipStats, true);
    ga::set(ga::MenuType, "options");
    // The panel starts at y 288 and slides up to 20 with x unchanged.
    put(_OptionsMenu, "_OptionsMenu", menu::create(PauseStatusPanel, 154, 288, StatsLayer));
    if (_OptionsMenu) _OptionsMenu->moveTo(154, 20, 0.3, platform::tween::Expo::easeOut);
    menu::play(MenuOpenSound, 6);
    runLater(420, whileAlive(this, [this] { put(_MenuisAnimating, "_MenuisAnimating", false); }), actor);
    return;
  }
  // Reached only with a panel marked as up, so this also drops presses made during the 420 ms
  // after opening or closing began.
  if (_MenuisAnimating) return;
  put(_MenuisAnimating, "_MenuisAnimating", true);
  // A panel that went by another way cannot close, but the station must not stay locked behind it.
  if (!_OptionsMenu || !_OptionsMenu->isAlive()) {
    closed();
    return;
  }
  // Slightly longer than the panel's default transition of 0.4 seconds, so the flags are freed
  // after its own closing time.
  runLater(420, whileAlive(this, [this] { closed(); }), actor);
  Script::shoutToScene("_customEvent_save");
  _OptionsMenu->say(Design_422_422_OptionMenuInterface::NAME, Design_422_422_OptionMenuInterface::MenuOUT, {});
  menu::play(MenuOpenSound, 6);
}

void Self::closed() {
  put(_MenuisAnimating, "_MenuisAnimating", false);
  put(_CreatedMenu, "_CreatedMenu", false);
  ga::set(ga::ShipStats, false);
  ga::set(ga::MenuType, "null");
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(842, Self::NAME)
      .attrAs("Created Menu?", "_CreatedMenu", &Self::_CreatedMenu, "boolean", false)
      .attr("Menu is Animating", &Self::_MenuisAnimating, "boolean", false)
      .attr("Options Menu", &Self::_OptionsMenu, "actor");
}

}  // namespace scripts
