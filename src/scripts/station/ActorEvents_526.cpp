/*
 * Drives a station button that opens and closes the shop by moving the "MenuType" attribute
 * between "null" and "shop". The mouse and the "COM" key both end in PressButton, which picks its
 * action from "TempBuyType" and "MenuType"; every draw sets the button's opacity from the same two
 * values.
 */
#include "scripts/station/ActorEvents_526.h"

#include "orlinth/behavior/Script.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/station/StationIds.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
namespace st = station;

void ActorEvents_526::init() {
  if (!actor) return;
  addMouseOverActorListener(actor, whileEnabled(this, [this](rt::Args a) {
                              if (a.empty()) return;
                              const int state = static_cast<int>(a[0].toInt());
                              if (state == 1) actor->setAnimation("over");
                              else if (state == -1) actor->setAnimation("idle");
                              else if (state == 5) _customEvent_PressButton();
                            }));
  addKeyStateListener("COM", whileEnabled(this, [this](rt::Args a) {
                        if (!a.empty() && a[0].toBool()) _customEvent_PressButton();
                      }));
  addWhenDrawingListener(nullptr, whileEnabled(this, [this] {
                           const bool free = ga::textIs("TempBuyType", "null") &&
                                             (ga::textIs("MenuType", "null") || ga::textIs("MenuType", "shop"));
                           if (actor) actor->setAlpha(free ? 1.0 : 0.5);
                         }));
}

void ActorEvents_526::_customEvent_PressButton() {
  const auto refuse = [] {
    Script::playSoundOnChannel(Script::getSound(st::MenuOpenSound), 7);
    Script::playSoundOnChannel(Script::getSound(st::DeniedSound), 6);
  };
  // Tested before the menu, so a "TempBuyType" other than "null" blocks closing the shop as well
  // as opening it.
  if (!ga::textIs("TempBuyType", "null")) return refuse();
  if (ga::textIs("MenuType", "radar")) {
    forLiveOfType(st::JumpRadarButton, [](const ActorPtr& b) { b->shout(rt::Name("_customEvent_PressButton"), {}); });
    // After the radar button is told to act, this event runs again in 500 ms: it opens the shop if
    // "MenuType" is "null" by then, and repeats the radar branch if it still reads "radar".
    runLater(500, whileAlive(this, [this] { _customEvent_PressButton(); }), actor);
    return;
  }
  if (ga::textIs("MenuType", "shop")) {
    // "MenuType" stays "shop" for the 420 ms of closing, so without this flag a second press would
    // schedule another close.
    if (animating_) return;
    animating_ = true;
    // The store panel ("Upgrade Shop Interface") goes out here once the store exists.
    runLater(420, whileAlive(this, [this] {
               animating_ = false;
               ga::set("MenuType", "null");
             }),
             actor);
    return;
  }
  if (!ga::textIs("MenuType", "null")) return refuse();
  ga::set("MenuType", "shop");
  Script::playSoundOnChannel(Script::getSound(st::MenuOpenSound), 7);
  // The store panel is created here once the store exists.
}

RT_REGISTER { orlinth::ScriptClass<ActorEvents_526>().eventSheet(526, "ActorEvents_526"); }

}  // namespace scripts
