// "JumpGate and Store", its dialogs: the event roll, the events box's opening and closing, the distress-signal,
// unidentified-signal, shop and opening dialogs with their texts, the bets gambler, and the answers that only
// close.
#include <cctype>
#include <vector>

#include "app/TextUtils.h"
#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/station/Design_354_354_JumpGateandStore.h"
#include "scripts/station/StationCommon.h"
#include "scripts/station/StationIds.h"
#include "scripts/station/StationTexts.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_354_354_JumpGateandStore;
namespace st = station;

// ---- the roll, the box ----

void Self::_customEvent_SetEvent() {
  // Picks the event name for the current event type. Only "unsignal" and "shop" are kept; any
  // other type is overwritten with "sos", so callers need not set it for a distress call.
  if (ga::textIs(ga::EventType, "unsignal")) {
    const auto& names = st::unsignalNames();
    put(_RandomEvent, "_RandomEvent", static_cast<double>(Script::randomInt(0, names.size() - 1)));
    ga::set(ga::EventName, names[static_cast<size_t>(_RandomEvent)]);
    return;
  }
  if (ga::textIs(ga::EventType, "shop")) {
    // The RankUp flag is only read here. _customEvent_shop_Event clears it after the name has been
    // chosen.
    ga::set(ga::EventName, ga::isTrue(ga::RankUp) ? "rank_up" : "null");
    return;
  }
  ga::set(ga::EventType, "sos");
  // The normal events first, then the extras this landing allows: plans not yet found, the abandoned ship and,
  // in a storm, the stranded ship.
  std::vector<std::string> pool;
  const auto& normal = st::sosNormalNames();
  // The count is limited by both the attribute and the list's length, so a larger or negative
  // attribute cannot run outside the list.
  const size_t normals = std::min(normal.size(), static_cast<size_t>(std::max(0.0, _TotalNormalEvents)));
  pool.assign(normal.begin(), normal.begin() + static_cast<long>(normals));
  const std::pair<const char*, ga::Flag> plans[] = {
      {"dagger", ga::UnlockedDagger}, {"staff", ga::UnlockedStaff}, {"knight", ga::UnlockedKnight}};
  for (const auto& [plan, unlocked] : plans)
    if (!ga::isTrue(unlocked)) pool.emplace_back(plan);
  // This entry is added without a condition, so the pool is never empty and the roll below has at
  // least one choice.
  pool.emplace_back("ejected_ship");
  if (ga::textIs(ga::AmbientType, "storm")) pool.emplace_back("start_engine");
  put(_ExtraEvents, "_ExtraEvents", static_cast<double>(pool.size() - normals));
  // The roll starts at 1, hence the -1 in the lookup. With nine normal events, the dagger found
  // and no storm, the pool has 12 names: 10 is staff, 11 is knight and 12 is the ejected ship.
  put(_RandomEvent, "_RandomEvent", static_cast<double>(Script::randomInt(1, pool.size())));
  ga::set(ga::EventName, pool[static_cast<size_t>(_RandomEvent) - 1]);
}

void Self::_customEvent_CreateEventBox() {
  // Opening a box is what makes answers count again after the previous dialog's close.
  closing_ = false;
  // The panel slides up from y 300 to 70 in 0.3 seconds, so it is in place before the text and
  // buttons arrive at 400 ms.
  if (ActorPtr panel = createOnLayer(st::EventsBoxPanel, 86, 300, "interface_1"))
    panel->moveTo(86, 70, 0.3, platform::tween::Expo::easeOut);
  Script::playSoundOnChannel(Script::getSound(st::ClickSound), 6);
}

void Self::_customEvent_CloseEvent() {
  // One close per dialog: a second answer or close while the first one's clean-up runs changes nothing.
  if (closing_) return;
  closing_ = true;
  ga::set(ga::DidEvent, true);
  // An ejection is not saved here; its exit, _customEvent_GetOut_Ship, saves on its own.
  if (!ga::textIs(ga::EventType, "eject")) _customEvent_save();
  Script::runLater(10, task(this, [](Self* s) {
                     ga::set(ga::MenuType, "null");
                     forLiveOfType(st::EventsBoxPanel, [](const ActorPtr& p) {
                       if (p->isAlive()) p->say("Events Box Code", rt::Name("_customEvent_MenuOUT"), {});
                     });
                     // Type and name are cleared only 100 ms after the panel was told to leave, so
                     // they remain readable while it goes. closing_ stays true beyond this point,
                     // until the next box opens.
                     Script::runLater(100, task(s, [](Self* s2) {
                                        ga::set(ga::EventType, "null");
                                        ga::set(ga::EventName, "null");
                                        s2->_customEvent_RankPrice();
                                      }));
                   }));
}

void Self::openDialog(const std::string& question, const std::string& first, const std::string& second) {
  openDialog(question, first, second, _EventA0Y);
}

// Creates the question and up to two answer buttons. An empty answer text creates no button, which
// is how a dialog offers a single choice.
void Self::openDialog(const std::string& question, const std::string& first, const std::string& second,
                      double firstY) {
  if (ActorPtr text = createOnLayer(st::EventsBoxText, _EventQuestionX, _EventQuestionY, "interface_2"))
    text->setActorValue("text", question);
  if (!first.empty()) st::setLabel(createOnLayer(st::AnswerButtonZero, _EventA01X, firstY, "interface_2"), first);
  if (!second.empty()) st::setLabel(createOnLayer(st::AnswerButtonOne, _EventA01X, _EventA1Y, "interface_2"), second);
}

// Takes only steps without arguments; the opening dialogs need a flag for introText and therefore
// schedule their own task with the same delay.
void Self::scheduleText(void (Self::*step)()) {
  Script::runLater(400, task(this, [step](Self* s) { (s->*step)(); }));
}

// ---- distress signal ----

void Self::_customEvent_SOS_Event() {
  ga::add(ga::TotalSOSCalls, 1);
  // From the sixteenth call on, the shout goes out with each further call, not just once.
  if (ga::isNumber(ga::TotalSOSCalls) && ga::number(ga::TotalSOSCalls) >= 16)
    Script::shoutToScene("_customEvent_ach_sos_calls");
  // The event must be chosen before the text is scheduled, because sosText looks up its wording
  // and quantity by EventName.
  _customEvent_SetEvent();
  _customEvent_RankPrice();
  _customEvent_CreateEventBox();
  scheduleText(&Self::sosText);
}

void Self::sosText() {
  const std::string name = ga::text(ga::EventName);
  const bool trade = name == "missile_scrap" || name == "scrap_missile" || name == "mine_scrap" || name == "scrap_mine";
  if (trade || name == "malfunction_ship" || name == "start_engine") {
    // The quantity is rolled before the wording is built and kept in the attribute, so the answer
    // later trades or pays by the number the dialog was given. Events outside this list leave the
    // old number in place.
    const int n = trade ? Script::randomInt(1, 3) : name == "malfunction_ship" ? Script::randomInt(3, 9)
                                                                               : Script::randomInt(1, 3);
    put(_StockEventNumber, "_StockEventNumber", static_cast<double>(n));
  }
  const st::DialogText t = st::sosDialog(name, _StockEventNumber);
  openDialog(t.question, t.first, t.second);
}

void Self::_customEvent_SOS_A_one() {
  // Refusing has no cost. The name check makes the button act only on distress-signal events,
  // since other dialogs have their own second answers.
  if (answered() || !st::isSosName(ga::text(ga::EventName))) return;
  _customEvent_CloseEvent();
}

// ---- unidentified signal ----

void Self::_customEvent_unsignal_Event() {
  ga::add(ga::TotalUnknownEvents, 1);
  if (ga::isNumber(ga::TotalUnknownEvents) && ga::number(ga::TotalUnknownEvents) >= 16)
    Script::shoutToScene("_customEvent_ach_investigate_signals");
  _customEvent_SetEvent();
  _customEvent_RankPrice();
  _customEvent_CreateEventBox();
  scheduleText(&Self::unsignalText);
}

void Self::unsignalText() {
  const std::string name = ga::text(ga::EventName);
  const st::PriceRange p = st::unsignalPrice(name);
  // A range whose high end is 0 marks an event without a price; the roll is skipped and the stored
  // number stays as it was.
  if (p.high > 0) put(_StockEventNumber, "_StockEventNumber", static_cast<double>(Script::randomInt(p.low, p.high)));
  const st::DialogText t = st::unsignalDialog(name, _StockEventNumber);
  openDialog(t.question, t.first, t.second);
}

void Self::_customEvent_unsignal_A_one() {
  if (answered() || !st::isUnsignalName(ga::text(ga::EventName))) return;
  _customEvent_CloseEvent();
}

// ---- shop: the rank-up offer ----

void Self::_customEvent_shop_Event() {
  _customEvent_SetEvent();
  if (ga::textIs(ga::EventName, "rank_up")) {
    // Clearing the flag spends the offer, so a later shop visit finds no rank-up until it is set
    // again.
    ga::set(ga::RankUp, false);
    // The rank rises before the text is built, so the dialog shows the new one. Rank 1 becomes 2,
    // 5 stays 5, and a value below 0 is lifted to 1.
    if (ga::number(ga::Rank) < 5) ga::setNumber(ga::Rank, std::max(1.0, ga::number(ga::Rank) + 1));
  }
  _customEvent_CreateEventBox();
  scheduleText(&Self::shopText);
}

void Self::shopText() {
  const st::DialogText t = st::shopDialog(ga::text(ga::EventName), ga::number(ga::Rank));
  // The medal of the pilot's rank writes its rank line at (108, 176), the first answer's row: the rank-up dialog's
  // only answer takes the second row, under the line it accepts.
  openDialog(t.question, t.first, t.second, ga::textIs(ga::EventName, "rank_up") ? _EventA1Y : _EventA0Y);
}

void Self::_customEvent_shop_A_zero() {
  if (answered() || !ga::textIs(ga::EventName, "rank_up")) return;
  const double rank = ga::number(ga::Rank);
  // The rank was already raised when the dialog opened, so these are new ranks: reaching 2 or 4
  // pays 999 into the bank, and reaching 5 gives the achievement instead.
  if (ga::isNumber(ga::Rank) && (rank == 2 || rank == 4)) {
    ga::add(ga::ScrapBank, 999);
    sign(st::ScrapSign, Readout::Scrap, 0.7);
  } else if (ga::isNumber(ga::Rank) && rank >= 5) {
    Script::shoutToScene("_customEvent_ach_rank_five");
  }
  _customEvent_CloseEvent();
}

// ---- the opening dialogs and the bet ----

void Self::_customEvent_intro_event() {
  // Only the name is set here, yet the answer checks the type, so EventType must already be
  // "intro" when this runs.
  ga::set(ga::EventName, "intro");
  _customEvent_CreateEventBox();
  Script::runLater(400, task(this, [](Self* s) { s->introText(false); }));
}

void Self::_customEvent_intro_event_bets() {
  ga::set(ga::EventName, "introbets");
  // The gambler and the score to beat must exist before introText reads them into the question.
  _customEvent_bet_creator();
  _customEvent_CreateEventBox();
  Script::runLater(400, task(this, [](Self* s) { s->introText(true); }));
}

void Self::introText(bool bets) {
  const st::DialogText t = bets ? st::introBetsDialog(ga::get(ga::BetCurrentName), ga::number(ga::BetCurrentTopRep))
                                : st::introDialog(ga::number(ga::DistanceToBOSS), st::introReputation());
  openDialog(t.question, t.first, t.second);
}

void Self::_customEvent_intro_A_zero() {
  if (answered() || !ga::textIs(ga::EventType, "intro")) return;
  // The reward comes from the same function that supplied the figure for the opening text.
  ga::add(ga::Reputation, st::introReputation());
  sign(st::ReputationSign, Readout::Reputation, 0.5);
  _customEvent_CloseEvent();
}

void Self::_customEvent_introBets_A() {
  if (answered() || !ga::textIs(ga::EventType, "introbets")) return;
  ga::add(ga::Reputation, st::introReputation());
  sign(st::ReputationSign, Readout::Reputation, 0.5);
  // The extra bank payment belongs to New Game Plus runs; a first run gets the reputation alone.
  if (ga::number(ga::NewGamePlus) > 0) {
    ga::add(ga::ScrapBank, st::introBetsBank());
    sign(st::ScrapSign, Readout::Scrap, 0.7);
  }
  _customEvent_CloseEvent();
}

void Self::_customEvent_bet_creator() {
  const rt::ListPtr names = ga::get(ga::GamblersNames).asList();
  // A missing or empty list of gamblers leaves the name "null" and avoids drawing an index from an
  // empty range.
  std::string name = "null";
  if (names && !names->items.empty())
    name = names->items[static_cast<size_t>(Script::randomInt(0, names->items.size() - 1))].toString();
  ga::set(ga::BetCurrentName, name);
  ga::setNumber(ga::BetCurrentTopRep, st::betToBeat(ga::get(ga::DificultyMODE), ga::number(ga::DragonsDefeated)));
}

}  // namespace scripts
