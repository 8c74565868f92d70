/*
 * Works out from the saved records what the new-pilot button says and what a click does. The
 * record test is made once at creation and feeds the caption, while the click goes by
 * TUTORIALDONE. With a run in progress the first click only arms _ClickedandAbort and the next one
 * opens the new-game menu.
 */
#include "scripts/menus/ActorEvents_846.h"

#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_846;
using namespace menu;

namespace {
// An attribute that holds no number counts as below the limit, and the limit itself passes: 2 dead
// pilots satisfy a least of 2, 1 does not.
bool atLeast(const ga::Number& attribute, double least) { return ga::isNumber(attribute) && ga::number(attribute) >= least; }
}  // namespace

void Self::created() {
  put(_notrainingneeded, "_notrainingneeded", false);
  if (ga::isTrue(ga::TUTORIALDONE) || atLeast(ga::NewGamePlus, 1) || atLeast(ga::DragonsDefeated, 1) ||
      atLeast(ga::DragonsDefeatedOnHARD, 1) || atLeast(ga::DeadPilots, 2) || atLeast(ga::BetsWon, 2) ||
      atLeast(ga::TOPReputation, 50000))
    put(_notrainingneeded, "_notrainingneeded", true);
}

void Self::moreListeners() {
  // Escape withdraws a pending confirmation, so the next click has to ask again.
  addKeyStateListener("ESC QUIT", whileEnabled(this, [this](rt::Args a) {
                        if (!a.empty() && a[0].toBool()) put(_ClickedandAbort, "_ClickedandAbort", false);
                      }));
}

void Self::caption() {
  // The order ranks the messages: the training advice comes before all else, and the abort
  // question appears only while a run is in progress.
  const char* text = !_notrainingneeded          ? "[TRAINING SIM IS RECOMMENDED FIRST]"
                     : !ga::isTrue(ga::OnGoingGAME) ? "[CREATE PILOT AND START MISSION]"
                     : !_ClickedandAbort            ? "[START WITH NEW PILOT]"
                                                    : "[ABORT AND CREATE A NEW PILOT?]";
  put(_Text, "_Text", std::string(text));
}

void Self::clicked() {
  if (Script::isTransitioning()) return;
  if (!ga::isTrue(ga::TUTORIALDONE)) {
    play(DeniedSound, 5);
    return;
  }
  if (_started) return;
  lock();
  ga::set(ga::TUTORIAL, false);
  if (ga::isTrue(ga::OnGoingGAME)) {
    // The flag is tested before it is set; the other way round, the first click would already
    // abandon the run.
    if (_ClickedandAbort) openNewGame();
    else play(ClickSound, 5);
    put(_ClickedandAbort, "_ClickedandAbort", true);
  } else {
    openNewGame();
  }
  releaseLater(200);
}

// The start panel is told to leave before the new-game panel is created. The new-game menu's
// cancel button makes the opposite swap at the same position.
void Self::openNewGame() {
  sayToAll(StartMenuPanel, "start_bg_code", "_customEvent_MenuOUT");
  create(NewGamePanel, PanelX, PanelY, MenuLayer);
}

RT_REGISTER {
  orlinth::ScriptClass<Self> c;
  c.eventSheet(846, "ActorEvents_846");
  Self::declare(c, 1);
  Self::declareAbort(c).attrAs("no training needed", "_notrainingneeded", &Self::_notrainingneeded, "boolean", false);
}

}  // namespace scripts
