/*
 * Runs the title screen: it loads the save, brings in the logo and blinks a prompt until a mouse
 * or key release opens the main menu. _Started separates two phases: until it is set, the prompt
 * may be drawn and a release starts the menu; afterwards cheatPress counts the control presses. A
 * finished sequence sets _cheatCodeComplete, whose change listener schedules unlock, and unlock
 * later resets the counters. The save at the start depends on _CanSAVE, which is set here only
 * after a completed tutorial, once the load callback has restored the run.
 */
#include "scripts/menus/Design_100_100_Startscreen.h"

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/graphics/G.h"
#include "platform/tween/Easing.h"
#include "scripts/CombatShaders.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/menus/ActorEvents_855.h"
#include "scripts/menus/MenuKit.h"
#include "scripts/menus/TrainingRun.h"

namespace scripts {

using orlinth::Script;
using Self = Design_100_100_Startscreen;
namespace tw = platform::tween;
using namespace menu;

void Self::init() {
  // Read before the load is requested and kept in a field, so the check after the load does not
  // rest on the loaded attributes; the flag is then written back as true.
  if (ga::isTrue(ga::TUTORIALDONE)) put(_TutorialDONE, "_TutorialDONE", true);
  Script::loadGame(SaveSlot, whileAlive(this, [this] {
                     // The run that a training set-up wrote over comes back once the training is left.
                     training::restoreRun(ActorEvents_855::writtenAttributes());
                     Script::runLater(100, whileAlive(this, [this] {
                                        if (!_TutorialDONE) return;
                                        ga::set(ga::ShipIsUpdating, false);
                                        ga::set(ga::TUTORIAL, false);
                                        ga::set(ga::TUTORIALDONE, true);
                                        // Set last, after the run is restored and the flags are
                                        // written, so a start before this point skips the save.
                                        put(_CanSAVE, "_CanSAVE", true);
                                      }));
                   }));
  _customEvent_ApplyShaders();

  if (orlinth::ActorPtr logo = createInFront(TitleLogo, 0, 112)) {
    logo->growTo(1.2, 5.25, 0.01, tw::Linear::easeNone);
    // Slides from y 112 to 40, the height at which ActorEvents_974 creates the logo again.
    logo->moveTo(0, 40, 1, tw::Expo::easeOut);
  }
  Script::runLater(500, whileAlive(this, [] { createInFront(RedTitle, 0, 150); }));
  Script::runLater(1000, whileAlive(this, [] { play(TitleSound, 22); }));
  Script::runLater(2000, whileAlive(this, [this] { put(_blink, "_blink", true); }));

  addMouseReleasedListener(whileEnabled(this, [this] { pressed(); }));
  addAnyKeyReleasedListener(whileEnabled(this, [this] { pressed(); }));
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           if (Script::isTransitioning() || _Started || !_blink || a.empty()) return;
                           auto g = a[0].as<orlinth::G>();
                           auto font = Script::getFont(TitleFont);
                           if (!g || !font) return;
                           g->translateToScreen();
                           g->setFont(font);
                           // Centres the prompt by its measured width: in a scene 640 wide, a
                           // prompt of 200 starts at 320 - 100 = 220.
                           const double w = app::TextUtils::getTextWidth(PROMPT, *font);
                           g->drawString(PROMPT, Script::getSceneWidth() / 2.0 - w / 2, 264);
                         }));
  Script::runPeriodically(500, whileEnabled(this, [this] { put(_blink, "_blink", true); }));
  Script::runPeriodically(2000, whileEnabled(this, [this] { put(_blink, "_blink", false); }));
  for (const char* control : {"up", "down", "right", "left", "B", "ACESS 1"}) {
    const std::string name = control;
    addKeyStateListener(name, whileEnabled(this, [this, name](rt::Args a) {
                          if (!a.empty() && a[0].toBool()) cheatPress(name);
                        }));
  }
  addPropertyChangeListener("_cheatCodeComplete", {}, whileEnabled(this, [this](rt::Args a) {
                              // Only a change to true counts; _customEvent_ResetKF writes false to
                              // the same field and must not unlock again.
                              if (a.empty() || !a[0].toBool() || !_Started) return;
                              Script::runLater(10, whileAlive(this, [this] { unlock(); }));
                            }));
}

// Also runs on releases after the menu is open. _customEvent_start then returns at its guard, and
// a red title that is still alive is told again to leave.
void Self::pressed() {
  if (Script::isTransitioning()) return;
  _customEvent_kill_red_title();
  _customEvent_start();
}

void Self::_customEvent_start() {
  if (_Started) return;
  put(_Started, "_Started", true);
  if (_CanSAVE) _customEvent_save();
  play(ClickSound, 9);
  create(StartMenuPanel, PanelX, PanelY, MenuLayer);
  loop(StartMenuMusic, 0);
}

void Self::_customEvent_kill_red_title() {
  forLiveOfType(RedTitle, [](const orlinth::ActorPtr& a) {
    if (a->isAlive()) a->shout("_customEvent_out", {});
  });
}

void Self::_customEvent_ApplyShaders() {
  // With shaders off, the engine's shaders are cleared but _DirectionalBlur and _Bloom keep their
  // last values.
  if (!ga::isTrue(ga::ShadersOnOff)) {
    if (orlinth::Engine::engine) orlinth::Engine::engine->clearShaders();
    return;
  }
  CombatShaders::Chain chain = CombatShaders::apply();
  put(_DirectionalBlur, "_DirectionalBlur", rt::Value(chain.blur));
  put(_Bloom, "_Bloom", rt::Value(chain.bloom));
}

void Self::_customEvent_save() { saveUnlessTraining(300); }

void Self::_customEvent_ResetKF() {
  // All the counters are zeroed before the first change notice goes out, so a listener does not
  // meet half-reset counters.
  for (auto* n : {&_UPn, &_DOWNn, &_LEFTn, &_RIGHTn, &_A, &_B}) *n = 0;
  propertyChanged("_UPn", rt::Value(0.0));
  propertyChanged("_DOWNn", rt::Value(0.0));
  propertyChanged("_LEFTn", rt::Value(0.0));
  propertyChanged("_RIGHTn", rt::Value(0.0));
  propertyChanged("_A", rt::Value(0.0));
  propertyChanged("_B", rt::Value(0.0));
  put(_DOWNok, "_DOWNok", false);
  put(_LEFTok, "_LEFTok", false);
  put(_RIGHTok, "_RIGHTok", false);
  put(_cheatCodeComplete, "_cheatCodeComplete", false);
}

// The sequence: up up, down down, left, right, left, right, B, then A. The two up presses open it and are not
// required; left waits for "DOWN ok" and right for "LEFT ok"; B may come anywhere before the last step. The last
// step asks only for the three flags and one B, so the first left and right runs already set them.
void Self::cheatPress(const std::string& control) {
  // The press whose release starts the screen arrives while _Started is still false, so it is not
  // part of the sequence.
  if (!_Started) return;
  // Adds the press first and compares afterwards: with a limit of 2, the third press makes 3,
  // resets the whole sequence and returns false. That press is lost and does not open a new
  // attempt.
  const auto count = [this](double& n, const char* field, int most) {
    put(n, field, n + 1);
    if (n > most) {
      _customEvent_ResetKF();
      return false;
    }
    return true;
  };
  if (control == "up") {
    count(_UPn, "_UPn", 2);
  } else if (control == "down") {
    if (count(_DOWNn, "_DOWNn", 2) && _DOWNn == 2) put(_DOWNok, "_DOWNok", true);
  } else if (control == "left") {
    if (!_DOWNok) return;
    if (!count(_LEFTn, "_LEFTn", 2)) return;
    // A second left keeps LEFT ok only if a right came before it. Left, left gives _LEFTn 2 with
    // _RIGHTok false, so LEFT ok is dropped, rights are ignored and a third left resets
    // everything.
    if (_LEFTn == 1) put(_LEFTok, "_LEFTok", true);
    else if (_LEFTn == 2) put(_LEFTok, "_LEFTok", _RIGHTok);
  } else if (control == "right") {
    if (!_LEFTok) return;
    if (!count(_RIGHTn, "_RIGHTn", 2)) return;
    if (_RIGHTn == 1) put(_RIGHTok, "_RIGHTok", true);
    else if (_RIGHTn == 2) put(_RIGHTok, "_RIGHTok", _LEFTok);
  } else if (control == "B") {
    count(_B, "_B", 1);
  } else if (control == "ACESS 1") {
    if (!count(_A, "_A", 1)) return;
    // A last step that comes too early throws away all progress. On success the counters stay
    // until unlock's delayed reset; pressing the control again before that makes _A 2 and resets
    // early, but the unlock already scheduled still runs.
    if (_DOWNok && _LEFTok && _RIGHTok && _B == 1)
      put(_cheatCodeComplete, "_cheatCodeComplete", true);
    else
      _customEvent_ResetKF();
  }
}

void Self::unlock() {
  // Set before the save is requested, so that the save can include it.
  ga::set(ga::UnlockedDagger, true);
  play(UnlockSound, 6);
  _customEvent_save();
  Script::runLater(100, whileAlive(this, [this] { _customEvent_ResetKF(); }));
  Script::shoutToScene("_customEvent_ach_kool_code");
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("blink", &Self::_blink, "boolean", false)
      .attr("Started", &Self::_Started, "boolean", false)
      .attr("Directional Blur", &Self::_DirectionalBlur, "shader")
      .attr("Bloom", &Self::_Bloom, "shader")
      .attr("Tutorial DONE", &Self::_TutorialDONE, "boolean", false)
      .attr("Can SAVE", &Self::_CanSAVE, "boolean", false)
      .attr("UP n", &Self::_UPn, "number", 0.0)
      .attr("DOWN n", &Self::_DOWNn, "number", 0.0)
      .attr("LEFT n", &Self::_LEFTn, "number", 0.0)
      .attr("RIGHT n", &Self::_RIGHTn, "number", 0.0)
      .attr("A", &Self::_A, "number", 0.0)
      .attr("B", &Self::_B, "number", 0.0)
      .attr("DOWN ok", &Self::_DOWNok, "boolean", false)
      .attr("LEFT ok", &Self::_LEFTok, "boolean", false)
      .attr("RIGHT ok", &Self::_RIGHTok, "boolean", false)
      .attrAs("cheatCodeComplete", "_cheatCodeComplete", &Self::_cheatCodeComplete, "boolean", false)
      .event("start", &Self::_customEvent_start)
      .event("kill_red_title", &Self::_customEvent_kill_red_title)
      .event("ApplyShaders", &Self::_customEvent_ApplyShaders)
      .event("save", &Self::_customEvent_save)
      .event("ResetKF", &Self::_customEvent_ResetKF);
}

}  // namespace scripts
