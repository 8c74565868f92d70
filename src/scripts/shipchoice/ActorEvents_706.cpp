/*
 * Drives one banner from init() to its end on timers: the text and a frame actor come at 390 ms,
 * the shrinking at 4000 ms and the recycling 410 ms after that. Label changes go through sayLabel,
 * which wraps the value as the single argument of a named block call.
 */
#include "scripts/shipchoice/ActorEvents_706.h"

#include "orlinth/models/Font.h"
#include "platform/tween/Easing.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = ActorEvents_706;
namespace tw = platform::tween;

namespace {

constexpr int BannerFrame = 918, TitleFont = 135;

void sayLabel(const orlinth::ActorPtr& a, const char* block, const rt::Value& v) {
  const rt::Value args[] = {v};
  a->say("Label", rt::Name(block), rt::Args(args, 1));
}

}  // namespace

void Self::init() {
  if (!actor) return;
  if (Script::getCurrentSceneName() == "ship select screen")
    sayLabel(actor, "_customBlock_SetLabelFont", rt::Value(Script::getFont(TitleFont)));
  actor->growTo(0.2, 1.0, 0.01, tw::Linear::easeNone);
  actor->growTo(1.0, 1.0, 0.39, tw::Expo::easeOut);
  // The 390 ms match the 0.39 s growth, so the text appears when the banner is due to reach full
  // width.
  Script::runLater(390, whileAlive(this, [this] {
                     sayLabel(actor, "_customBlock_SetLabelText", actor->getActorValue("text"));
                     if (auto type = Script::getActorType(BannerFrame))
                       Script::createRecycledActor(type, actor->getX(), actor->getY(), Script::MIDDLE);
                   }),
                   actor);
  Script::runLater(4000, whileAlive(this, [this] {
                     sayLabel(actor, "_customBlock_SetLabelText", rt::Value(""));
                     actor->setAnimation("end");
                     actor->growTo(0.2, 0.0, 0.4, tw::Expo::easeIn);
                     // The 410 ms let the 0.4 s shrink finish first; an actor already dead by then
                     // is not recycled again.
                     Script::runLater(410, whileAlive(this, [this] {
                                        if (actor->isAlive()) Script::recycleActor(actor);
                                      }),
                                      actor);
                   }),
                   actor);
}

RT_REGISTER { orlinth::ScriptClass<Self>().eventSheet(Self::SHEET_ID, "ActorEvents_706"); }

}  // namespace scripts
