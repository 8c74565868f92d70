#include "scripts/menus/ActorEvents_846.h"

#include "scripts/GameAttributes.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_846;
using namespace menu;

namespace {
bool atLeast(const char* attribute, double least) { return ga::isNumber(attribute) && ga::number(attribute) >= least; }
}  // namespace

void Self::created() {
  put(_notrainingneeded, "_notrainingneeded", false);
  if (ga::isTrue("TUTORIAL DONE") || atLeast("New game Plus", 1) || atLeast("Dragons Defeated", 1) ||
      atLeast("Dragons Defeated on HARD", 1) || atLeast("Dead Pilots", 2) || atLeast("Bets Won", 2) ||
      atLeast("TOP Reputation", 50000))
    put(_notrainingneeded, "_notrainingneeded", true);
}

void Self::moreListeners() {
  addKeyStateListener("ESC QUIT", whileEnabled(this, [this](rt::Args a) {
                        if (!a.empty() && a[0].toBool()) put(_ClickedandAbort, "_ClickedandAbort", false);
                      }));
}

void Self::caption() {
  const char* text = !_notrainingneeded          ? "[TRAINING SIM IS RECOMMENDED FIRST]"
                     : !ga::isTrue("On Going GAME") ? "[CREATE PILOT AND START MISSION]"
                     : !_ClickedandAbort            ? "[START WITH NEW PILOT]"
                                                    : "[ABORT AND CREATE A NEW PILOT?]";
  put(_Text, "_Text", std::string(text));
}

void Self::clicked() {
  if (Script::isTransitioning()) return;
  if (!ga::isTrue("TUTORIAL DONE")) {
    refuse(5, "[FINISH THE TRAINING SIM FIRST]");
    return;
  }
  if (_started) return;
  lock();
  ga::set("TUTORIAL", false);
  if (ga::isTrue("On Going GAME")) {
    if (_ClickedandAbort) openNewGame();
    else play(ClickSound, 5);
    put(_ClickedandAbort, "_ClickedandAbort", true);
  } else {
    openNewGame();
  }
  releaseLater(200);
}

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
