/*
 * Keeps a speech balloon in step with the comic's two shared counters. On each draw it builds an
 * animation name from them, and when the shown animation changes it looks up the words and sends
 * them to the label behaviour on the same actor. words_ remembers what was sent, so an unchanged
 * balloon sends nothing.
 */
#include "scripts/story/ActorEvents_912.h"

#include <iterator>

#include "orlinth/models/Actor.h"
#include "scripts/GameAttributes.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/behaviours/Design_111_111_Label.h"

namespace scripts {

namespace {

// The attribute's whole-number text: "1" for the integer 1 (and for a float 1).
std::string numberText(const ga::Number& name) { return rt::Value(ga::number(name)).toString(); }

// The stand-in balloons' words, by animation: the pictures of the stand-in data carry no text, so the balloon's
// label shows them.
constexpr struct {
  // Has to equal the animation name built in init; an entry with another spelling is not found.
  const char* animation;
  const char* words;
} kWords[] = {
    {"cena01b1", "Pilot! The Federation needs you. Well... it needs somebody."},
    {"cena01b2", "The dragons took the last brewery of Zelvina this morning."},
    {"cena01b3", "Their mothership is running for deep space with every bottle we had."},
    {"cena01b4", "You fly, you shoot, you bring it back. Simple."},
    {"cena02b1", "Simple? That thing is the size of a moon!"},
    {"cena02b2", "Then do not miss."},
    {"cena02b3", "And mind your energy: every move and every shot costs some."},
    {"cena03b1", "Between jumps you dock at the gate stations: repairs, weapons, upgrades."},
    {"cena03b2", "Bank your scrap there. Dead pilots get no refunds."},
    {"cena03b3", "Pirates wait at every jump. Read their moves before you make yours."},
    {"cena03b4", "Reach the mothership. Destroy it... or stop it. Your call."},
    {"cena04b1", "And if my ship goes down?"},
    {"cena04b2", "Eject, and pray somebody picks you up."},
    {"cena05b1", "Ready?"},
    {"cena05b2", "Ready."},
    {"cena05b3", "JUMP!"},
};

}  // namespace

void ActorEvents_912::init() {
  addWhenDrawingListener(nullptr, whileEnabled(this, [this] {
                           if (!actor) return;
                           const std::string before = actor->getAnimation();
                           // Panel 2 with balloon 3 gives "cena02b3". The zero is fixed text, so
                           // the scheme fits panel numbers of one digit.
                           actor->setAnimation("cena0" + numberText(ga::CenaNumber) + "b" + numberText(ga::BalaoNumber));
                           // The animation is read back from the actor, so the words follow what
                           // is shown. The empty test lets the first draw through even if the
                           // animation was already the right one.
                           if (actor->getAnimation() == before && !words_.empty()) return;
                           // A space instead of an empty text: for an animation without words,
                           // words_ would otherwise stay empty and the label would be set again on
                           // every draw.
                           words_ = " ";
                           for (const auto& w : kWords)
                             if (actor->getAnimation() == w.animation) words_ = w.words;
                           const rt::Value args[] = {rt::Value(words_)};
                           actor->say(Design_111_111_Label::NAME, Design_111_111_Label::SetLabelText, rt::Args(args, 1));
                         }));
}

RT_REGISTER { orlinth::ScriptClass<ActorEvents_912>().eventSheet(912, "ActorEvents_912"); }

}  // namespace scripts
