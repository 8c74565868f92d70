/*
 * Runs the manual page's life as a chain of timers: init slides the page in and creates the
 * buttons 1.5 s later, and ManualAway sends off the buttons first and then the page. The shared
 * _time is the length of the button moves in seconds, and the removal delays are computed from it,
 * so it has to be set before they are. The turn count runs beside this chain behind two gates, a
 * pause of one second after a counted turn and a wait of 42 s from init.
 */
#include "scripts/manual/Design_467_467_ManualCode.h"

#include "platform/tween/Easing.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/manual/ManualButtons.h"
#include "scripts/manual/ManualIds.h"

namespace scripts {

using orlinth::Script;
using Self = Design_467_467_ManualCode;
namespace tw = platform::tween;
using namespace manual;

namespace {

// The buttons around the page: their type, where they are created and where they come to rest.
struct ButtonPlace {
  int type;
  double x0, y0, x1, y1;
  bool chapter;
};
constexpr ButtonPlace kButtons[] = {
    {ChapterButton2, 93, 42, 93, 30, true},     {ChapterButton3, 159, 42, 159, 30, true},
    {ChapterButton12, 225, 42, 225, 30, true},  {ChapterButton19, 291, 42, 291, 30, true},
    {ChapterButton27, 357, 42, 357, 30, true},  {ChapterButton28, 423, 42, 423, 30, true},
    {CloseButton, 480, 64, 502, 64, false},     {NextButton, 480, 160, 502, 160, false},
    {PreviousButton, 480, 224, 502, 224, false},
};

}  // namespace

// The fixed channel 6 keeps this flip off the random draw that playFlip makes for a negative
// channel. The buttons wait 1500 ms, the length of the page's own 1.5 s move.
void Self::init() {
  if (!actor) return;
  put(_time, "_time", 1.0);
  put(_Cancount, "_Cancount", true);
  playFlip(_Flip1, _Flip2, 6);
  actor->moveTo(32, 40, 1.5, tw::Elastic::easeOut);
  Script::runLater(1500, whileAlive(this, [this] { _customEvent_CreateButtons(); }), actor);
  Script::runLater(AchievementGateMs, whileAlive(this, [this] {
                     if (actor->isAlive()) put(_Canachreadmanual, "_Canachreadmanual", true);
                   }),
                   actor);
}

// Places each button at its start point and lets it spring to rest: a chapter button rises from y
// 42 to 30, a side button goes from x 480 out to 502. A failed creation is skipped and the rest
// still come.
void Self::_customEvent_CreateButtons() {
  for (const ButtonPlace& b : kButtons)
    if (auto a = createOnLayer(b.type, b.x0, b.y0, "interface_2")) a->moveTo(b.x1, b.y1, _time, tw::Elastic::easeOut);
}

void Self::_customEvent_DestroyButtons() {
  // Must come before the loop, because both the moves and the recycle delay read it: 0.2 gives a
  // move of 0.2 s and a delay of 200 ms.
  put(_time, "_time", 0.2);
  for (const ButtonPlace& b : kButtons)
    forLiveOfType(b.type, [this, &b](const orlinth::ActorPtr& button) {
      // The way out is relative to where the button is: a chapter button at rest goes from y 30 to
      // 62, a side button from x 502 to 470.
      if (b.chapter) button->moveBy(0, 32, _time, tw::Expo::easeOut);
      else button->moveBy(-32, 0, _time, tw::Expo::easeOut);
      // The weak pointer keeps the waiting timer from holding the button, which may already be
      // gone when the timer fires.
      std::weak_ptr<orlinth::Actor> weak = button;
      Script::runLater(1000 * _time, whileAlive(this, [weak] {
                         if (auto a = weak.lock(); a && a->isAlive()) Script::recycleActor(a);
                       }),
                       actor);
    });
}

void Self::_customEvent_ManualAway() {
  if (!actor) return;
  _customEvent_DestroyButtons();
  put(_achreadmanualpages, "_achreadmanualpages", 0.0);
  put(_Canachreadmanual, "_Canachreadmanual", false);
  // _time is 0.2 by now, so the page starts to leave after 200 ms, once the buttons are gone. It
  // is recycled 700 ms later, when its 0.7 s move ends, about 900 ms after the call.
  Script::runLater(1000 * _time, whileAlive(this, [this] {
                     actor->moveTo(32, 345, 0.7, tw::Expo::easeOut);
                     Script::runLater(700, whileAlive(this, [this] {
                                        if (actor->isAlive()) Script::recycleActor(actor);
                                      }),
                                      actor);
                   }),
                   actor);
}

// Turns that come within a second of a counted one are dropped, not queued. Since the test is "at
// least", turns made early still count: three in the first 42 s shout nothing, but a fourth at 45
// s does, and so does each counted turn after it.
void Self::_customEvent_ach_read_manual_count() {
  if (!actor || !actor->isAlive() || !_Cancount) return;
  put(_achreadmanualpages, "_achreadmanualpages", _achreadmanualpages + 1);
  put(_Cancount, "_Cancount", false);
  Script::runLater(1000, whileAlive(this, [this] { put(_Cancount, "_Cancount", true); }), actor);
  if (_achreadmanualpages >= TurnsForAchievement && _Canachreadmanual) Script::shoutToScene("_customEvent_ach_read_manual");
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(10467, Self::NAME)
      .attr("time", &Self::_time, "number", 1.0)
      .attr("Flip 1", &Self::_Flip1, "sound", PageFlipSound3)
      .attr("Flip 2", &Self::_Flip2, "sound", PageFlipSound4)
      .attrAs("ach_read_manual_pages", "_achreadmanualpages", &Self::_achreadmanualpages, "number", 0.0)
      .attr("Can count?", &Self::_Cancount, "boolean", true)
      .attrAs("Can ach_read_manual?", "_Canachreadmanual", &Self::_Canachreadmanual, "boolean", false)
      .event("ach_read_manual_count", &Self::_customEvent_ach_read_manual_count)
      .event("CreateButtons", &Self::_customEvent_CreateButtons)
      .event("DestroyButtons", &Self::_customEvent_DestroyButtons)
      .event("ManualAway", &Self::_customEvent_ManualAway);
}

}  // namespace scripts
