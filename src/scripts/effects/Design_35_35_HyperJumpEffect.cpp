/*
 * Builds the jump effects from tweens, filters and timers that run side by side. The game
 * attribute Jumping is shared by all jumping actors: an effect that finds it clear sets it and may
 * play its sound, and the others stay silent. _TransitionTime and _EndTime are in seconds, as the
 * tweens take them, and are converted for the timers. The end time has to be the longer one, so
 * that clean-up follows the finished tween: the defaults are 0.11 and 0.12.
 */
#include "scripts/effects/Design_35_35_HyperJumpEffect.h"

#include <algorithm>

#include "scripts/ActorFilter.h"
#include "scripts/GameAttributes.h"
#include "scripts/effects/EffectKit.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
using Self = Design_35_35_HyperJumpEffect;

namespace {
void flash(orlinth::Actor& a) { a.setFilter(onlyFilter(Script::createBrightnessFilter(100))); }
// The first of the two sizings is replaced at once by the second, as every growTo replaces the running one.
void size(const ActorPtr& p, double first, double final) {
  p->growTo(first, first, 0.01, fx::tw::Linear::easeNone);
  p->growTo(final, final, 0.3, fx::tw::Expo::easeOut);
}
}  // namespace

void Self::init() {
  if (!_JumpwhenCreated) return;
  // The in effect swaps this for the ordinary jump sound after 250 ms.
  put(_JumpSound, "_JumpSound", Script::getSound(fx::CreationJumpSound));
  _customEvent_HyperJumpInEffect();
  fx::later(this, actor, 1000, [this] { put(_JustCREATED, "_JustCREATED", false); });
}

ActorPtr Self::piece(int type) {
  if (!Script::getLayer(1, "front") || !_PlaySound) return nullptr;
  return createOnLayer(type, actor->getX(), actor->getY(), "front");
}

void Self::_customEvent_HyperJumpInEffect() {
  if (ActorPtr spark = piece(fx::HitSpark)) {
    const double w = actor->getWidth();
    // Widths below 65 other than 32 and 64 leave the spark at the size it was created with, for
    // example 48.
    if (w == 32) size(spark, 0.6, 2.5);
    else if (w == 64) size(spark, 1.5, 3.5);
    else if (w >= 65) size(spark, 2.5, 4.5);
  }
  flash(*actor);
  actor->growTo(0.3, 1.3, 0.01, fx::tw::Linear::easeNone);
  // Undoes the hiding at the end of an out effect; without it an actor that had jumped out would
  // stay invisible.
  actor->enableActorDrawing();
  if (!ga::isTrue(ga::Jumping)) {
    ga::set(ga::Jumping, true);
    // An actor that jumps in on creation is silent here, as _JustCREATED is cleared only after
    // 1000 ms, yet it has still taken the shared flag.
    if (_PlaySound && !_JustCREATED) Script::playSoundOnChannel(_JumpSound, fx::JumpInChannel);
  }
  actor->growTo(1.0, 1.0, _TransitionTime, fx::tw::Expo::easeIn);
  fx::later(this, actor, fx::wholeMs(_EndTime), [this] { actor->clearFilters(); });
  fx::later(this, actor, 250, [this] {
    put(_JumpSound, "_JumpSound", Script::getSound(fx::JumpEffectSound));
    ga::set(ga::Jumping, false);
  });
}

void Self::_customEvent_HyperJumpOutEffect() {
  if (ActorPtr p = piece(fx::JumpOutFlash)) {
    // The longer side decides: 40 by 63 gets the small flash, 40 by 64 the large one.
    if (std::max(actor->getWidth(), actor->getHeight()) <= 63) size(p, 3.0, 0.5);
    else size(p, 4.0, 0.6);
  }
  // No timer here removes this filter; that is left to the in effect.
  flash(*actor);
  put(_JumpSound, "_JumpSound", Script::getSound(fx::JumpEffectSound));
  if (!ga::isTrue(ga::Jumping)) {
    ga::set(ga::Jumping, true);
    if (_PlaySound) Script::playSoundOnChannel(_JumpSound, fx::JumpOutChannel);
  }
  actor->growTo(0.3, 1.3, _TransitionTime, fx::tw::Expo::easeIn);
  // Hiding waits for the squeeze to finish, 110 ms with the default time.
  fx::later(this, actor, fx::wholeMs(_TransitionTime), [this] { actor->disableActorDrawing(); });
  fx::later(this, actor, 250, [] { ga::set(ga::Jumping, false); });
}

void Self::_customEvent_HyperJump() {
  _customEvent_HyperJumpOutEffect();
  // By default this comes 10 ms after the actor was hidden, so it does not vanish in mid-squeeze.
  fx::later(this, actor, fx::wholeMs(_EndTime), [this] { fx::recycleIfAlive(actor); });
}

RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Bright Effect", &Self::_BrightEffect, "number", 100.0)
      .attr("Hyper Instance", &Self::_HyperInstance, "image")
      .attr("Jump when Created?", &Self::_JumpwhenCreated, "boolean", true)
      .attr("Transition Time", &Self::_TransitionTime, "number", 0.11)
      .attr("End Time", &Self::_EndTime, "number", 0.12)
      .attr("Jump Sound", &Self::_JumpSound, "sound", fx::JumpEffectSound)
      .attr("Play Sound?", &Self::_PlaySound, "boolean", true)
      .attr("Just CREATED", &Self::_JustCREATED, "boolean", true);
}

}  // namespace scripts
