/*
 * Runs the ejection as a small state machine kept in the global EventName: "null", then
 * "eject_armed", then "eject". Clicks and the EJECT control pass through gate() to the press
 * handler, which moves the state on, while _customEvent_cancel() takes it back to "null". The
 * drawing callback picks the animation from EventName, so the look follows when other code changes
 * it. _Clicked blocks a second confirmation until a cancel.
 */
#include "scripts/actionbar/Design_305_305_ButtonEjectACTIVATE.h"

#include "orlinth/Input.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/actionbar/ActionBar.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_305_305_ButtonEjectACTIVATE;
namespace tw = platform::tween;

namespace {

constexpr int EventsBoxPanel = res::actor::EventsBoxPanel, EventsBoxText = res::actor::EventsBoxText,
              AnswerButtonOne = res::actor::AnswerButtonOne, AnswerButtonZero = res::actor::AnswerButtonZero;
const char* const kArmed = "[EJECTION ARMED! LEFT CLICK TO CONFIRM / RIGHT CLICK TO CANCEL]>";
const char* const kActive = "[EJECTION ACTIVE. USE MENU TO PROCEED]>";
const char* const kNegative =
    " [WARNING: You currently have a negative Scrap balance with the Federation and is unable to request new ships]";

// An attribute that holds no number counts as below 2.
bool atLeast2(const ga::Number& name) { return ga::isNumber(name) && ga::number(name) >= 2; }

// Accepts a null actor, so the result of createOnLayer can be passed straight in. The argument
// array is local and has to last only for the say call.
void label(const ActorPtr& a, const char* text) {
  if (!a) return;
  const rt::Value args[] = {rt::Value(text)};
  a->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(args, 1));
}

}  // namespace

// Outside bets, the maximum hull is judged along with the current one. Hull 3 of 5 gives the
// "withstand" text, 1 of 5 the critical one, and a maximum of 1 the fragile one even when the ship
// is undamaged.
std::string Self::warningText() {
  if (ga::textIs(ga::GameMODE, "bets"))
    return "RED BETTING SYSTEM ALERT:\nEject will be considered as a waiver of the current bet and all of your assets "
           "will be confiscated to pay off the debt.";
  // A balance of exactly 0 is still solvent; one that holds no number is not, and adds the
  // negative-balance warning.
  const bool solvent = ga::isNumber(ga::ScrapBank) && ga::number(ga::ScrapBank) >= 0;
  if (atLeast2(ga::ShipHullMAX) && atLeast2(ga::ShipHull)) {
    const std::string t = "Your HULL still seems to withstand some impact, do you really want to Eject?";
    return solvent ? t : t + kNegative;
  }
  if (atLeast2(ga::ShipHullMAX))
    return solvent ? "ALERT: HULL in CRITICAL state, Eject is recommended."
                   : std::string("ALERT: HULL in CRITICAL state, it's recommended to Eject.") + kNegative;
  const std::string t = "Your ship currently has a fragile HULL, it's recommended to Eject in case of doubt.";
  return solvent ? t : t + kNegative;
}

std::string Self::idleLook() const { return "eject " + ga::text(ga::ShipType); }

void Self::init() {
  if (!actor) return;
  put(_DescriptionText, "_DescriptionText",
      std::string(ga::isTrue(ga::TUTORIAL) ? "[EJECTION DISABLED IN TRAINING]>" : "[CLICK TO ARM EJECTION] [E]>"));
  actor->setAnimation(idleLook());
  if (bar::inStore()) bar::popIn(*actor);
  addWhenUpdatedListener(actor, whileEnabled(this, [this] {
                           // This is the global mouse state, so a right click anywhere on the
                           // screen cancels an armed ejection, not just one on the button.
                           if (!orlinth::Input::rightMouseReleased) return;
                           if (ga::textIs(ga::EventName, "eject_armed")) _customEvent_cancel();
                           else bar::play(bar::HoverSound);
                         }));
  addWhenDrawingListener(actor, whileEnabled(this, [this](rt::Args a) {
                           orlinth::G* g = bar::drawingContext(a);
                           if (!g || !actor) return;
                           g->translateToScreen();
                           g->setFont(Script::getFont(bar::TooltipFont));
                           if (_showtext) bar::drawOneLineBox(*g, *actor, _DescriptionText);
                           // In the store the button is dimmed and keeps its animation, as the
                           // return skips the choice by EventName below.
                           if (bar::inStore()) {
                             actor->setAlpha(0.42);
                             return;
                           }
                           actor->setAlpha(1.0);
                           if (ga::textIs(ga::EventName, "null")) actor->setAnimation(idleLook());
                           else if (ga::textIs(ga::EventName, "eject_armed")) actor->setAnimation("armed");
                           else if (ga::textIs(ga::EventName, "eject")) actor->setAnimation("active");
                         }));
  bar::listenControl(*this, "EJECT", true, [this] { gate(); });
  bar::listenMouse(*this, actor, [this](bool on) { put(_showtext, "_showtext", on); }, [this] { gate(); });
}

// Shared by the mouse and the key control, so that neither can arm the ejection in training.
void Self::gate() {
  if (ga::isTrue(ga::TUTORIAL)) {
    bar::deny();
    return;
  }
  _customEvent_activate_button();
}

// The first accepted press arms and returns; the next one confirms. Before Jumped is true a press
// outside the store has no effect and gives no sound here.
void Self::_customEvent_activate_button() {
  if (bar::inStore()) {
    bar::deny();
    return;
  }
  if (!ga::isTrue(ga::Jumped)) return;
  if (ga::textIs(ga::EventName, "null")) {
    bar::play(bar::ClickSound);
    put(_DescriptionText, "_DescriptionText", std::string(kArmed));
    actor->setAnimation("armed");
    ga::set(ga::EventName, "eject_armed");
    return;
  }
  // After a confirmation EventName is no longer "null", so further presses arrive here and are
  // denied instead of opening a second dialog.
  if (_Clicked) {
    bar::deny();
    return;
  }
  bar::play(bar::ClickSound);
  put(_Clicked, "_Clicked", true);
  put(_DescriptionText, "_DescriptionText", std::string(kActive));
  actor->setAnimation("active");
  ga::set(ga::EventType, "eject");
  ga::set(ga::EventName, "eject");
  _customEvent_CreateEventBox();
  // The delay lets the panel finish its 0.3 second slide before the text and answers appear on the
  // layer in front of it. whileAlive drops the call if this script is gone by then.
  runLater(400, whileAlive(this, [this] { fillDialog(); }), actor);
}

// The panel is created at y 300 and slides up to 70; the dialog's contents are placed for that
// final position.
void Self::_customEvent_CreateEventBox() {
  if (ActorPtr panel = createOnLayer(EventsBoxPanel, 86, 300, "interface_front"))
    panel->moveTo(86, 70, 0.3, tw::Expo::easeOut);
  bar::play(bar::ClickSound);
}

void Self::fillDialog() {
  if (ActorPtr text = createOnLayer(EventsBoxText, 122, 120, "interface_front2"))
    text->setActorValue("text", warningText());
  label(createOnLayer(AnswerButtonZero, 109, 175, "interface_front2"), "[EJECT and SELF DESTRUCT SHIP]");
  label(createOnLayer(AnswerButtonOne, 109, 192, "interface_front2"), "[CLOSE EJECT SYSTEMS]");
}

// Clears _Clicked together with both event attributes, so the next press starts again at arming.
// Leaving _Clicked set would let the button arm but never confirm.
void Self::_customEvent_cancel() {
  bar::deny();
  put(_Clicked, "_Clicked", false);
  put(_DescriptionText, "_DescriptionText", std::string("[CLICK TO ARM EJECTION]>"));
  if (actor) actor->setAnimation(idleLook());
  ga::set(ga::EventType, "null");
  ga::set(ga::EventName, "null");
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("show text", &Self::_showtext, "boolean", false)
      .attr("Description Text", &Self::_DescriptionText, "text", "[CLICK TO ARM EJECTION]>")
      .attr("Clicked", &Self::_Clicked, "boolean", false);
}

}  // namespace scripts
