/*
 * Closes a finished run and then waits for the way out. The training flag picks one of two paths
 * at the start: reading the saved run back, or filing the records and writing the save. Both end
 * by setting _saved, and _customEvent_died refuses to leave before that. Timers and listeners do
 * the rest: one timer opens the report, two drive the blinking prompt, and a key, the mouse or a
 * last timer ends the scene.
 */
#include "scripts/story/SceneEvents_3.h"

#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/G.h"
#include "scripts/GameAttributes.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/story/ResultRecords.h"
#include "scripts/story/StoryIds.h"

namespace scripts {

using orlinth::Script;
using Self = SceneEvents_3;

void Self::init() {
  _customEvent_ApplyShaders();
  const bool training = ga::isTrue(ga::TUTORIAL);
  if (training) {
    restoreSavedRun();
  } else {
    ga::set(ga::OnGoingGAME, false);
    ga::set(ga::NewGamePlusBool, false);
    ga::copy(ga::LastPilotName, ga::PilotNAME);
    // The records are filed before the save is asked for, so that the save can hold them.
    fileRecords();
    _customEvent_save();
  }
  // After 42 s the scene leaves without input, through the same checks as a key press.
  Script::runLater(42000, whileAlive(this, [this] { _customEvent_died(); }));
  // _ShowTextTimer is in seconds: the default 0.6 gives 600 ms.
  Script::runLater(_ShowTextTimer * 1000, whileAlive(this, [this] { showReport(); }));
  chooseTexts();
  Script::runLater(10, whileAlive(this, [this] { _customEvent_CreateDeadShips(); }));
  addWhenDrawingListener(nullptr, whileEnabled(this, [this](rt::Args a) {
                           if (!a.empty())
                             if (auto g = a[0].as<orlinth::G>()) draw(*g);
                         }));
  addAnyKeyPressedListener(whileEnabled(this, [this] { _customEvent_died(); }));
  addMousePressedListener(whileEnabled(this, [this] { _customEvent_died(); }));
  // The two timers share _blink: the slow one clears it every 2 s and the next tick of the fast
  // one sets it again, so the prompt is mostly on with short gaps.
  Script::runPeriodically(200, whileEnabled(this, [this] { put(_blink, "_blink", true); }));
  Script::runPeriodically(2000, whileEnabled(this, [this] { put(_blink, "_blink", false); }));
}

// The time row takes its dots from what the MIA row left of the supply.
std::string Self::pad(const std::string& name, const std::string& value) {
  // padRow works on locals, and the results go back through put so that the property changes are
  // announced.
  std::string supply = _DotSpace;
  double dots = 0;
  const std::string row = records::padRow(name, value, supply, dots);
  put(_NumberofDots, "_NumberofDots", dots);
  put(_DotSpace, "_DotSpace", supply);
  return row;
}

void Self::fileRecords() {
  const rt::Value pilot = ga::get(ga::PilotNAME);
  records::setEntry(ga::LastMIAMap, pilot, ga::get(ga::Reputation));
  // This row must be padded before the time row below, because both draw on _DotSpace.
  put(_SetMIAname, "_SetMIAname", pad(records::namePart(false), records::grouped(ga::number(ga::Reputation))));
  records::addRow(ga::LastMIALists, rt::Value(_SetMIAname));
  ga::add(ga::DeadPilots, 1);
  records::raiseTopReputation();
  // Set before the next line, which reads the total back for the pilot's entry.
  ga::set(ga::GameTIMETotal, records::runTimeText());
  records::setEntry(ga::PilotTIMEMap, pilot, ga::get(ga::GameTIMETotal));
  put(_SetRECORD, "_SetRECORD", pad(records::namePart(true), records::runTimeText()));
  records::addRow(ga::PilotTIMEList, rt::Value(_SetRECORD));
  // The limit is exclusive: 75000 earns nothing, 75001 does. The isNumber test keeps an attribute
  // that holds no number out of the comparison.
  if (ga::isNumber(ga::Reputation) && ga::number(ga::Reputation) > 75000) Script::shoutToScene("_customEvent_ach_pass_zelvina");
  if (ga::isNumber(ga::DistanceToBOSS) && ga::number(ga::DistanceToBOSS) <= 7 && !ga::textIs(ga::GameMODE, "bets"))
    Script::shoutToScene("_customEvent_ach_almost_there");
  records::uploadByDifficulty("highest_reputation_", ga::number(ga::Reputation));
}

void Self::restoreSavedRun() {
  Script::loadGame("mySave", rt::Value());
  // Cleared after the load, so that a value from the slot cannot turn training back on. Nothing is
  // written on this path, so _saved is set at once to free the exit.
  ga::set(ga::TUTORIAL, false);
  put(_saved, "_saved", true);
}

void Self::_customEvent_save() {
  // The callback ignores the result, so _saved means that the save attempt has ended, and a failed
  // one does not hold the player here. The weak pointer is checked first because the sheet may be
  // gone when the answer comes.
  routines::save(100, [weak = weak_from_this(), this](bool) {
    if (weak.lock()) put(_saved, "_saved", true);
  });
}

void Self::_customEvent_ApplyShaders() { put(_Bloom, "_Bloom", routines::applyShaders(routines::ResultShaders)); }

void Self::_customEvent_died() {
  if (Script::isTransitioning() || !_saved) return;
  switchSceneWithFades(story::StartMenuScene, 1.0, 0x000000, 1.0, 0xFFFFFF);
}

// The defaults repeat the header's initial values, so change both together. The text "null" is a
// marker that draw tests to leave a line out.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, "SceneEvents_3")
      .attr("Bloom", &Self::_Bloom, "shader")
      .attr("Square Opacity", &Self::_SquareOpacity, "number", 0.0)
      .attr("Screen Opacity", &Self::_ScreenOpacity, "number", 0.0)
      .attr("Death Text 2", &Self::_DeathText2, "text", "null")
      .attr("Sub Text", &Self::_SubText, "text", "null")
      .attr("Sub text 2", &Self::_Subtext2, "text", "null")
      .attr("blink", &Self::_blink, "boolean", false)
      .attr("Show End Text", &Self::_ShowEndText, "boolean", false)
      .attr("Show Text Timer", &Self::_ShowTextTimer, "number", 0.6)
      .attr("saved", &Self::_saved, "boolean", false)
      .attr("Set MIA name", &Self::_SetMIAname, "text", "")
      .attr("Number of Dots", &Self::_NumberofDots, "number", 0.0)
      .attr("Dot Space", &Self::_DotSpace, "text", std::string(51, '.'))
      .attr("Set RECORD", &Self::_SetRECORD, "text", "")
      .event("save", &Self::_customEvent_save)
      .event("ApplyShaders", &Self::_customEvent_ApplyShaders)
      .event("CreateDeadShips", &Self::_customEvent_CreateDeadShips)
      .event("died", &Self::_customEvent_died);
}

}  // namespace scripts
