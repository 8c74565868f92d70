/*
 * Plays the comic intro as a chain of timed beats. init sets up the actors and music and starts
 * beat 0; from then on show writes a beat's panel and balloon numbers to the game attributes,
 * sound plays its voice and schedules the next show. The comic actors read those attributes when
 * they draw, so no direct call links them to this scene. The chain ends in the JumpStart event,
 * which a key or mouse press can also reach early.
 */
#include "scripts/story/SceneEvents_10.h"

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Actor.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"
#include "scripts/SceneRoutines.h"
#include "scripts/ScriptFunctions.h"
#include "scripts/story/StoryIds.h"

namespace scripts {

using orlinth::ActorPtr;
using orlinth::Script;
namespace tw = platform::tween;
using Self = SceneEvents_10;

// A beat holds panel, balloon, sound, channel and talk time in seconds. The times add up to 215,
// so the last beat comes about 215 seconds after the start. Each panel and balloon pair has its
// words in the balloon's table, so a new beat needs an entry there too.
const Self::Beat Self::BEATS[16] = {
    {1, 1, res::sound::ComicSound893, 4, 8},
    {1, 2, res::sound::ComicSound894, 4, 13},
    {1, 3, res::sound::ComicSound895, 4, 12},
    {1, 4, res::sound::ComicSound896, 4, 8},
    {2, 1, res::sound::ComicSound897, 4, 13},
    {2, 2, res::sound::ComicSound898, 4, 5},
    {2, 3, res::sound::ComicSound899, 4, 7},
    {3, 1, res::sound::ComicSound900, 4, 27},
    {3, 2, res::sound::ComicSound901, 4, 38},
    {3, 3, res::sound::ComicSound902, 4, 34},
    {3, 4, res::sound::ComicSound903, 4, 35},
    {4, 1, res::sound::ComicSound904, 4, 5},
    {4, 2, res::sound::ComicSound905, 4, 3},
    {5, 1, res::sound::ComicSound907, 4, 4},
    {5, 2, res::sound::ComicSound908, 4, 3},
    {5, 3, res::sound::ComicBeatSound, 5, 0},
};

namespace {

ActorPtr comicActor(int type, double x, double y, const char* layerId) {
  ActorPtr a = Script::createRecycledActorOnLayer(Script::getActorType(type), x, y, 0, layerId);
  // Grows the actor to 107 percent almost at once, in 0.01 seconds.
  if (a) a->growTo(1.07, 1.07, 0.01, tw::Linear::easeNone);
  return a;
}

}  // namespace

void Self::init() {
  routines::applySavedVolumes();
  // Set before the actors are created, so that their first draw already finds panel 1 and balloon
  // 1.
  ga::set(ga::CenaNumber, 1);
  ga::set(ga::BalaoNumber, 1);
  Script::stopSoundOnChannel(1);
  _customEvent_ApplyShaders();
  Script::loopSoundOnChannel(Script::getSound(story::ComicMusic), 0);
  Script::loopSoundOnChannel(Script::getSound(story::BannerSound), 5);
  comicActor(story::ComicPanel, -2, -8, "0");
  if (ActorPtr balloon = comicActor(story::ComicBalloon, -2, -1, "1")) {
    // Starts invisible so that the three-second fade has something to rise from.
    balloon->setAlpha(0);
    balloon->fadeTo(1, 3.0, tw::Quad::easeIn);
  }
  // Presses during the first second do not skip, which keeps a click left over from the previous
  // scene from ending the comic.
  Script::runLater(1000, whileAlive(this, [this] { put(_Passlore, "_Passlore", true); }));
  // Beat 0 is started by hand, as its numbers are already set; the chain takes over with show(1).
  Script::playSoundOnChannel(Script::getSound(BEATS[0].sound), BEATS[0].channel);
  put(_TalkTime, "_TalkTime", BEATS[0].talkTime);
  Script::runLater(1000 * _TalkTime, whileAlive(this, [this] { show(1); }));
  addWhenUpdatedListener(nullptr, whileEnabled(this, [this] {
                           // Copies for the sheet's own attributes; the game attributes remain the
                           // source.
                           put(_CenaN, "_CenaN", ga::number(ga::CenaNumber));
                           put(_BalaoN, "_BalaoN", ga::number(ga::BalaoNumber));
                         }));
  const auto skip = [this] {
    // A press while the game is paused does not skip either.
    if (!_Passlore || orlinth::Engine::paused) return;
    Script::fadeOutForAllSounds(1.0);
    _customEvent_JumpStart();
  };
  addAnyKeyPressedListener(whileEnabled(this, skip));
  addMousePressedListener(whileEnabled(this, skip));
}

// A delay of 10 ms or less scheduled from a task runs in the same step: each beat's show and sound steps fall
// into one logic step.
void Self::show(size_t beat) {
  ga::set(ga::CenaNumber, BEATS[beat].panel);
  ga::set(ga::BalaoNumber, BEATS[beat].balloon);
  Script::runLater(10, whileAlive(this, [this, beat] { sound(beat); }));
}

void Self::sound(size_t beat) {
  Script::playSoundOnChannel(Script::getSound(BEATS[beat].sound), BEATS[beat].channel);
  put(_TalkTime, "_TalkTime", BEATS[beat].talkTime);
  // The next beat is scheduled from here, so the talk time counts from the start of the voice. The
  // bound keeps show within the table.
  if (beat + 1 < std::size(BEATS)) {
    Script::runLater(1000 * _TalkTime, whileAlive(this, [this, beat] { show(beat + 1); }));
    return;
  }
  // The last beat has talk time 0, so the jump follows its sound almost immediately.
  Script::runLater(1000 * _TalkTime, whileAlive(this, [this] {
                     Script::runLater(10, whileAlive(this, [this] { _customEvent_JumpStart(); }));
                   }));
}

void Self::_customEvent_ApplyShaders() { put(_Bloom, "_Bloom", routines::applyShaders(routines::ComicShaders)); }

void Self::_customEvent_JumpStart() {
  // Both a skip and the end of the chain arrive here, and keys may be pressed repeatedly; a change
  // already under way is not started twice.
  if (Script::isTransitioning()) return;
  switchSceneWithFades(story::StartMenuScene, 1.5, 0xFFFFFF, 0.5, 0xFFFFFF);
}



RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .eventSheet(Self::SHEET_ID, "SceneEvents_10")
      .attr("Bloom", &Self::_Bloom, "shader")
      .attr("Cena N", &Self::_CenaN, "number", 0.0)
      .attr("Balao N", &Self::_BalaoN, "number", 0.0)
      .attr("Talk Time", &Self::_TalkTime, "number", 0.0)
      .attr("Pass lore", &Self::_Passlore, "boolean", false)
      .event("ApplyShaders", &Self::_customEvent_ApplyShaders)
      .event("JumpStart", &Self::_customEvent_JumpStart);
}

}  // namespace scripts
