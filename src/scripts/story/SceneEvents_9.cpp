/*
 * Plays a timed intro: init creates the pictures, then queues timers for their scrolling, for each
 * voice and for a counter of seconds. The counter goes through put, whose change notice wakes the
 * listener that moves on to the comic. Keys and the mouse take the other way out, to the start
 * menu. Both exits check for a running transition, so whichever comes first wins. The order inside
 * init matters, because _timedivider is changed several times and timers read it when they fire.
 */
#include "scripts/story/SceneEvents_9.h"

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "platform/tween/Easing.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/story/StoryIds.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
namespace tw = platform::tween;
using Self = SceneEvents_9;

const Self::Cue Self::CUES[9] = {
    {1, 3, 1.5, 3.6},  {2, 3, 1.7, 28},  {3, 3, 1.6, 49},   {4, 3, 1.8, 72},  {5, 3, 0, 100},
    {6, 3, 0, 120},    {7, 3, 0, 141},   {8, 3, 1.78, 162}, {9, 4, 1.72, 185},
};

// Creates the actor invisible, fades it in over 3 s and scales it to 1.1 almost at once. Returns
// null if the actor could not be created, which scroll tolerates.
ActorPtr Self::createLore(int type, double x, double y, const char* layerId, const tw::Easing& fade) {
  ActorPtr a = Script::createRecycledActorOnLayer(Script::getActorType(type), x, y, 0, layerId);
  if (!a) return a;
  a->setAlpha(0);
  a->fadeTo(1, 3.0, fade);
  a->growTo(1.1, 1.1, 0.01, tw::Linear::easeNone);
  return a;
}

void Self::scroll(const ActorPtr& a) {
  // The duration is worked out when the timer fires, after the cue loop has left _timedivider at
  // 1.72: 167.27 / 1.72 is about 97 s. Picture and text get the same target and duration, which
  // keeps them together.
  if (isLive(a)) a->moveTo(-3, -2960, _Time / _timedivider, tw::Linear::easeNone);
}

void Self::init() {
  put(_Time, "_Time", 184.0);
  put(_timedivider, "_timedivider", 1.1);
  // Shortens 184 to about 167.27; both the scroll and the end of the scene are derived from this
  // value.
  put(_Time, "_Time", _Time / _timedivider);
  routines::applySavedVolumes();
  _customEvent_ApplyShaders();
  Script::createRecycledActorOnLayer(Script::getActorType(story::IntroBackdrop), -1, -1, 0, "0");
  put(_LoreDraw, "_LoreDraw", createLore(story::LorePicture, -3, 0, "1", tw::Quad::easeIn));
  // The delay is fixed here with the divider still at 1.1, giving about 3.27 s, just after the 3 s
  // fade-in ends.
  Script::runLater(3.6 / _timedivider * 1000, whileAlive(this, [this] { scroll(_LoreDraw); }));
  put(_LoreText, "_LoreText", createLore(story::LoreText, -3, 0, "2", tw::Back::easeIn));
  Script::runLater(3.6 / _timedivider * 1000, whileAlive(this, [this] { scroll(_LoreText); }));
  Script::loopSoundOnChannel(Script::getSound(story::IntroMusic), 0);
  Script::runLater(1000, whileAlive(this, [this] { put(_Passlore, "_Passlore", true); }));
  for (const Cue& c : CUES) {
    if (c.divider > 0) put(_timedivider, "_timedivider", c.divider);
    Script::runLater(c.k / _timedivider * 1000, whileAlive(this, [c] {
                       Script::playSoundOnChannel(Script::getSoundByName("intro " + std::to_string(c.number)), c.channel);
                     }));
  }
  Script::runPeriodically(1000, whileEnabled(this, [this] { put(_Part, "_Part", _Part + 1); }));
  // The limit is 167.27 / 1.4, about 119.5, so a count of 119 stays and 120 moves on. Later counts
  // call again, and _customEvent_NextLore drops them while the transition runs.
  addPropertyChangeListener("_Part", rt::Value(), whileEnabled(this, [this](rt::Args a) {
                              if (!a.empty() && a[0].toFloat() > _Time / 1.4) _customEvent_NextLore();
                            }));
  addAnyKeyPressedListener(whileEnabled(this, [this] { skip(); }));
  addMousePressedListener(whileEnabled(this, [this] { skip(); }));
}

void Self::skip() {
  if (_Passlore && !orlinth::Engine::paused) _customEvent_JumpStart();
}

void Self::_customEvent_ApplyShaders() { put(_Bloom, "_Bloom", routines::applyShaders(routines::IntroShaders)); }

void Self::_customEvent_NextLore() {
  if (Script::isTransitioning()) return;
  Script::switchScene(story::ComicScene, nullptr, Script::createCrossfadeTransition(2.0));
}

// The sounds fade over the same 1 s as the picture, so the music does not stop abruptly at the
// switch.
void Self::_customEvent_JumpStart() {
  if (Script::isTransitioning()) return;
  Script::fadeOutForAllSounds(1.0);
  switchSceneWithFades(story::StartMenuScene, 1.0, 0x000000, 1.1, 0xFFFFFF);
}

// The defaults here match the field initialisers, but init overwrites Time and time divider before
// using them.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, "SceneEvents_9")
      .attr("Part", &Self::_Part, "number", 0.0)
      .attr("Time", &Self::_Time, "number", 184.0)
      .attr("Bloom", &Self::_Bloom, "shader")
      .attr("Pass lore", &Self::_Passlore, "boolean", false)
      .attr("Lore Draw", &Self::_LoreDraw, "actor")
      .attr("Lore Text", &Self::_LoreText, "actor")
      .attr("time divider", &Self::_timedivider, "number", 1.5)
      .attr("Base Talk Time", &Self::_BaseTalkTime, "number", 7.0)
      .attr("time mod", &Self::_timemod, "number", 0.0)
      .event("ApplyShaders", &Self::_customEvent_ApplyShaders)
      .event("NextLore", &Self::_customEvent_NextLore)
      .event("JumpStart", &Self::_customEvent_JumpStart);
}

}  // namespace scripts
