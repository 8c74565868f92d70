/*
 * Turns a click on an answer into a message chosen by the open event, and gives the button its
 * look. The table below is searched at click time, not at set-up, so a button follows "Event Type"
 * as it changes. Click, drawing, enter and leave have separate listeners, so the drawn look never
 * affects what is sent.
 */
#include "scripts/routes/AnswerButton.h"

#include <string>

#include "orlinth/models/Font.h"
#include "platform/tween/Easing.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/routes/RouteIds.h"
#include "scripts/behaviours/Design_111_111_Label.h"
#include "scripts/GameAttributes.h"

namespace scripts::routes {

using orlinth::ActorPtr;
using orlinth::Script;
namespace tw = platform::tween;

namespace {

// The rows of the answer table, in the order the buttons test them.
struct Row {
  const char* eventType;
  AnswerMessage zero, one;
};
// Empty braces leave the kind at None, so the second answer does nothing for "shop" and "intro".
// Deny carries no message because its case plays only a sound.
constexpr Row kRows[] = {
    {"sos", {AnswerMessage::Say, "_customEvent_SOS_A_zero"}, {AnswerMessage::Say, "_customEvent_SOS_A_one"}},
    {"unsignal", {AnswerMessage::Say, "_customEvent_unsignal_A_zero"}, {AnswerMessage::Say, "_customEvent_unsignal_A_one"}},
    {"shop", {AnswerMessage::Say, "_customEvent_shop_A_zero"}, {}},
    {"eject", {AnswerMessage::Shout, "_customEvent_eject_A_zero"}, {AnswerMessage::Shout, "_customEvent_eject_A_one"}},
    {"intro", {AnswerMessage::Shout, "_customEvent_intro_A_zero"}, {}},
    {"introbets", {AnswerMessage::Deny, nullptr}, {AnswerMessage::Shout, "_customEvent_introBets_A"}},
};

}  // namespace

// A value that is not text, or a text without a row, gives kind None and the click passes
// silently. For example "sos" with Answer::One gives Say with "_customEvent_SOS_A_one".
AnswerMessage answerFor(Answer answer, const rt::Value& eventType) {
  if (!eventType.isText()) return {};
  for (const Row& r : kRows)
    if (eventType.text() == r.eventType) return answer == Answer::Zero ? r.zero : r.one;
  return {};
}

void setUpAnswerButton(Script& s, const ActorPtr& actor, Answer answer, std::function<void()> caption) {
  actor->setActorValue("deletable", true);
  s.addMouseOverActorListener(actor, whileEnabled(&s, [answer](rt::Args a) {
                                // The same kind of listener also reports entering and leaving, so
                                // anything but a release must be dropped here or hovering would
                                // send the answer.
                                if (mouseStateOf(a) != MouseState::Released) return;
                                const AnswerMessage m = answerFor(answer, ga::get(ga::EventType));
                                switch (m.kind) {
                                  case AnswerMessage::Say: Script::sayToScene("JumpGate and Store", m.message); break;
                                  case AnswerMessage::Shout: Script::shoutToScene(m.message); break;
                                  case AnswerMessage::Deny: play(DeniedSound, 6); break;
                                  case AnswerMessage::None: break;
                                }
                              }));
  s.addWhenDrawingListener(actor, whileEnabled(&s, [a = actor.get(), caption] {
                             // Calling an empty std::function throws, hence the test.
                             if (caption) caption();
                             // Hover is read once per frame so that the font and the animation
                             // agree.
                             const bool over = a->isMouseOver();
                             const rt::Value font[] = {rt::Value(Script::getFont(over ? MenuOverFont : MenuFont))};
                             a->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelFont, rt::Args(font, 1));
                             a->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelAlignmentMiddle, {});
                             a->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelAlignmentLeft, {});
                             a->setAnimation(over ? "over" : "idle");
                           }));
  // Growth starts on the enter and leave changes, not per frame, so the 0.1 s tween is not
  // restarted while the pointer rests on the button.
  s.addMouseOverActorListener(actor, whileEnabled(&s, [a = actor.get()](rt::Args args) {
                                if (mouseStateOf(args) == MouseState::Entered)
                                  a->growTo(1.02, 1.25, 0.1, tw::Expo::easeOut);
                              }));
  s.addMouseOverActorListener(actor, whileEnabled(&s, [a = actor.get()](rt::Args args) {
                                if (mouseStateOf(args) == MouseState::Left) a->growTo(1.0, 1.0, 0.1, tw::Expo::easeOut);
                              }));
}

}  // namespace scripts::routes
