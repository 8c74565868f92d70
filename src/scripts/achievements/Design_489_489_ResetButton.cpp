/*
 * Takes a row from a plain label to a question to a countdown, then restores the saved progress.
 * Two flags hold the state: one click raises _Reset, a later one raises _ConfirmReset, and the
 * one-second tick counts down while _ConfirmReset is set. The drawing listener turns the flags
 * into the label on each draw. At zero, tick calls the reset event, which writes the defaults and
 * requests the save, and then lowers both flags.
 */
#include "scripts/achievements/Design_489_489_ResetButton.h"

#include <cmath>

#include "orlinth/behavior/ScriptActors.h"
#include "orlinth/behavior/ScriptSounds.h"
#include "orlinth/graphics/G.h"
#include "orlinth/models/Actor.h"
#include "platform/tween/Easing.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/achievements/SavedAttributes.h"
#include "scripts/menus/MenuKit.h"

namespace scripts {

using orlinth::Script;
using Self = Design_489_489_ResetButton;

std::string Self::stateText() const {
  // Both flags are set during the countdown, so this case has to be tested before the one for
  // _Reset alone, which would otherwise hide the remaining seconds.
  if (_Reset && _ConfirmReset)
    return "[RESETING ALL GAME DATA IN: " + rt::Value(std::floor(_ResetatN)).toString() + "]";
  if (_Reset) return "[RESET ALL GAME DATA?]";
  return "[Reset all game data]";
}

void Self::init() {
  addWhenDrawingListener(actor, whileEnabled(this, [this] {
                           put(_Text, "_Text", stateText());
                           const bool over = actor->isMouseOver();
                           menu::label(*actor, _Text, over ? menu::MenuOverFont : menu::MenuFont, true);
                           actor->setAnimation(over ? "over" : "idle");
                         }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Released) click();
                            }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Entered)
                                actor->growTo(1.02, 1.25, 0.1, platform::tween::Expo::easeOut);
                            }));
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (mouseStateOf(a) == MouseState::Left)
                                actor->growTo(1.0, 1.0, 0.1, platform::tween::Expo::easeOut);
                            }));
  Script::runPeriodically(1000, whileEnabled(this, [this] { tick(); }), actor);
  addKeyStateListener("ESC QUIT", whileEnabled(this, [this](rt::Args a) {
                        // An event with no argument or a false first one is ignored, so the state
                        // is cleared on one side of the key stroke.
                        if (a.empty() || !a[0].toBool()) return;
                        put(_Reset, "_Reset", false);
                        put(_ConfirmReset, "_ConfirmReset", false);
                        put(_ResetatN, "_ResetatN", 5.0);
                      }));
}

void Self::click() {
  // _started drops further clicks for about 200 ms: 100 until the flags change and 100 more after
  // that. A double click therefore cannot both ask and confirm.
  if (_started) return;
  put(_started, "_started", true);
  Script::playSoundOnChannel(Script::getSound(menu::ClickSound), 6);
  Script::runLater(100, whileAlive(this, [this] {
                     // _Reset is tested before it is raised: the first click finds it false and
                     // just asks, the second finds it true and confirms. In the other order a
                     // single click would start the countdown.
                     if (_Reset) put(_ConfirmReset, "_ConfirmReset", true);
                     put(_Reset, "_Reset", true);
                     Script::runLater(100, whileAlive(this, [this] { put(_started, "_started", false); }), actor);
                   }),
                   actor);
}

void Self::tick() {
  // Without a confirmation each tick refills the count, so a new countdown starts at 5. The ticks
  // run from init, not from the confirming click: the count goes 4, 3, 2, 1, 0 and the reset comes
  // on the fifth tick, four to five seconds after the confirmation.
  if (_ConfirmReset) put(_ResetatN, "_ResetatN", _ResetatN - 1);
  else put(_ResetatN, "_ResetatN", 5.0);
  if (_ResetatN <= 0 && _ConfirmReset) {
    // The reset event tests both flags itself, so it must run before they are lowered here.
    _customEvent_reset();
    put(_Reset, "_Reset", false);
    put(_ConfirmReset, "_ConfirmReset", false);
  }
}

void Self::_customEvent_reset() {
  if (!_Reset || !_ConfirmReset) return;
  // A null table falls back to a newly built default. That temporary lives until the call ends,
  // and resetAll stores copies, so nothing refers to it afterwards.
  saved::resetAll(_GamblersPilotsNames ? *_GamblersPilotsNames : *saved::defaultGamblers(),
                  _MIAListdefaut ? *_MIAListdefaut : *saved::defaultMIAList(),
                  _MIAMapdefaut ? *_MIAMapdefaut : *saved::defaultMIAMap());
  _customEvent_save();
}

void Self::_customEvent_save() {
  // The save is the scene's, not the row's: closing the panel before it is written does not lose the reset.
  routines::save(SaveDelayMs);
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Text", &Self::_Text, "text", "")
      .attr("Reset at N", &Self::_ResetatN, "number", 5.0)
      .attrAs("Confirm Reset?", "_ConfirmReset", &Self::_ConfirmReset, "boolean", false)
      .attrAs("Reset?", "_Reset", &Self::_Reset, "boolean", false)
      .attrAs("started?", "_started", &Self::_started, "boolean", false)
      .attrAs("MIA List defaut", "_MIAListdefaut", &Self::_MIAListdefaut, "list", rt::Value(saved::defaultMIAList()))
      .attrAs("MIA Map defaut", "_MIAMapdefaut", &Self::_MIAMapdefaut, "map", rt::Value(saved::defaultMIAMap()))
      .attrAs("Gamblers Pilots Names", "_GamblersPilotsNames", &Self::_GamblersPilotsNames, "list", rt::Value(saved::defaultGamblers()));
}

}  // namespace scripts
