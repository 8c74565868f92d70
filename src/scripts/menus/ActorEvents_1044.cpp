/*
 * Hides the panel for half a second while the new-game choices are reset, then shows it and starts
 * the menu-in event.
 */
#include "scripts/menus/ActorEvents_1044.h"

#include "scripts/GameAttributes.h"

namespace scripts {

using Self = ActorEvents_1044;
using namespace menu;

namespace {
// Creation and removal both read this table, so a row added here is also recycled.
constexpr Self::Row kButtons[] = {
    {OriginalModeButton, 15}, {BetsModeButton, 30},  {EasyModeButton, 60},
    {NormalModeButton, 75},   {HardModeButton, 90}, {CancelNewGameButton, 120},
};
}  // namespace

void Self::init() {
  if (!actor) return;
  actor->disableActorDrawing();
  // This is the text "null", which matches neither "original" nor "bets", so no toggle reads as
  // selected.
  ga::set(ga::GameMODE, "null");
  ga::set(ga::DificultyMODE, "normal");
  later(500, [this] {
    if (!actor) return;
    actor->enableActorDrawing();
    _customEvent_MenuIN();
  });
}

void Self::createButtons() { createRows(kButtons, 3, StatsLayer); }
void Self::killButtons() { recycleRows(kButtons); }

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(1044, Self::NAME);
  Self::declare(c, true);
}

}  // namespace scripts
