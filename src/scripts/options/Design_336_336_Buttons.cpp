/*
 * Translates the mouse states of one actor into brightness filters. Entering, leaving and pressing
 * act at once, while a release starts a timer that restores the lit look, with a flag to keep
 * those timers from overlapping.
 */
#include "scripts/options/Design_336_336_Buttons.h"

#include "scripts/ActorFilter.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/menus/MenuKit.h"
#include "scripts/options/OptionsKit.h"

namespace scripts {

using orlinth::Script;
using Self = Design_336_336_Buttons;

namespace {
void brightness(orlinth::Actor& a, double percent) { a.setFilter(onlyFilter(Script::createBrightnessFilter(percent))); }
}  // namespace

void Self::init() {
  if (!actor) return;
  // Registers one listener for each state; the body runs only when the reported state matches and
  // the actor still exists.
  const auto on = [this](MouseState state, auto body) {
    addMouseOverActorListener(actor, whileEnabled(this, [this, state, body](rt::Args a) {
                                if (mouseStateOf(a) == state && actor) body(*actor);
                              }));
  };
  on(MouseState::Entered, [](orlinth::Actor& a) {
    brightness(a, 30);
    menu::play(options::HoverSound, 5);
  });
  on(MouseState::Left, [](orlinth::Actor& a) { a.clearFilters(); });
  on(MouseState::Pressed, [](orlinth::Actor& a) { brightness(a, -45); });
  on(MouseState::Released, [this](orlinth::Actor&) {
    // A second release within the 142 ms is ignored, so only one timer is pending at a time.
    if (_Pressed) return;
    put(_Pressed, "_Pressed", true);
    runLater(142, whileAlive(this, [this] {
               if (!actor) return;
               actor->clearFilters();
               brightness(*actor, 30);
               put(_Pressed, "_Pressed", false);
             }),
             actor);
  });
}

RT_REGISTER {
  orlinth::ScriptClass<Self>().behavior(Self::BEHAVIOR_ID, Self::NAME).attr("Pressed?", &Self::_Pressed, "boolean", false);
}

}  // namespace scripts
