/*
 * Toggles the pause panel with one handler: the first press pauses the game and slides the panel
 * in, the next sends it out and closed() resumes the game. _CreatedMenu tells which half is due,
 * and _MenuisAnimating drops presses while a slide is running. ShipStats and MenuType tell the
 * rest of the game that the panel is open.
 */
#include "scripts/actionbar/Design_334_334_ButtonShipProperties.h"

#include "orlinth/behavior/BehaviorManager.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/actionbar/ActionBar.h"
#include "scripts/options/Design_422_422_OptionMenuInterface.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_334_334_ButtonShipProperties;
namespace tw = platform::tween;

namespace {
constexpr int PauseStatusPanel = res::actor::PauseStatusPanel;
// Used both to find the behaviour on the panel and to address the closing message, so it must
// match the name under which that behaviour is registered.
constexpr const char* PanelBehaviour = "Option Menu Interface";
}  // namespace

void Self::init() {
  if (!actor) return;
  actor->setAnimation(ga::text(ga::ShipType));
  if (bar::inStore()) bar::popIn(*actor);
  bar::listenControl(*this, "ESC QUIT", false, [this] {
    if (ga::textIs(ga::EventType, "null")) _customEvent_PressButton();
  });
  bar::listenMouse(*this, actor, [this](bool on) { put(_showtext, "_showtext", on); },
                   [this] { _customEvent_PressButton(); });
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) {
                           if (orlinth::G* g = bar::drawingContext(a); g && actor)
                             bar::drawOneLineButton(*g, *actor, _showtext, bar::upper(TEXT));
                         }));
  bar::listenControl(*this, "Options menu", false, [this] {
    if (!bar::inStore()) _customEvent_PressButton();
  });
  bar::listenControl(*this, "ESC QUIT", false, [this] {
    if (!bar::inStore()) _customEvent_PressButton();
  });
}

void Self::_customEvent_PressButton() {
  // Applies to closing as well as opening: while an event is in progress, an open panel cannot be
  // closed through this button.
  if (bar::inStore() || !ga::textIs(ga::EventType, "null")) {
    bar::deny();
    return;
  }
  if (!_CreatedMenu) {
    Script::pause();
    put(_CreatedMenu, "_CreatedMenu", true);
    put(_MenuisAnimating, "_MenuisAnimating", true);
    ga::set(ga::ShipStats, true);
    ga::set(ga::MenuType, "options");
    put(_OptionsMenu, "_OptionsMenu", createOnLayer(PauseStatusPanel, 154, 288, "ship_stats"));
    if (_OptionsMenu) _OptionsMenu->moveTo(154, 20, 0.3, tw::Expo::easeOut);
    bar::play(bar::ClickSound);
    // The 420 ms wait outlasts the 0.3 second slide, so a closing press is accepted only once the
    // panel stands still.
    runLater(420, whileAlive(this, [this] { put(_MenuisAnimating, "_MenuisAnimating", false); }), actor);
    return;
  }
  if (_MenuisAnimating) return;
  // Set before either way of closing, so another press during the 420 ms cannot schedule closed()
  // twice.
  put(_MenuisAnimating, "_MenuisAnimating", true);
  // A panel that is gone cannot be closed, but the game must not stay paused behind it: resume at once.
  if (!_OptionsMenu || !_OptionsMenu->isAlive()) {
    closed();
    return;
  }
  // Resuming hangs on this timer and not on an answer from the panel, so the game goes on
  // whichever way the panel is removed.
  runLater(420, whileAlive(this, [this] { closed(); }), actor);
  ActorPtr panel = _OptionsMenu;
  if (panel->behaviors && panel->behaviors->hasBehavior(PanelBehaviour))
    panel->say(PanelBehaviour, Design_422_422_OptionMenuInterface::MenuOUT, {});
  else
    Script::recycleActor(panel);  // a panel without its own closing is removed here
  bar::play(bar::ClickSound);
}

// Undoes what opening set. _OptionsMenu keeps its old pointer; _CreatedMenu being false is what
// marks the menu as closed, and the next opening overwrites the pointer.
void Self::closed() {
  Script::unpause();
  put(_MenuisAnimating, "_MenuisAnimating", false);
  put(_CreatedMenu, "_CreatedMenu", false);
  ga::set(ga::ShipStats, false);
  ga::set(ga::MenuType, "null");
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("show text", &Self::_showtext, "boolean", false)
      .attrAs("Menu is Animating", "_MenuisAnimating", &Self::_MenuisAnimating, "boolean", false)
      .attrAs("Created Menu?", "_CreatedMenu", &Self::_CreatedMenu, "boolean", false)
      .attr("Options Menu", &Self::_OptionsMenu, "actor");
}

}  // namespace scripts
