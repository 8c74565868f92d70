/*
 * Turns the scene name and the boss and ambience attributes into looping channels, then keeps
 * their volumes moving. init() chooses the tracks before it starts the scene, because startScene()
 * loops whatever the sound fields hold at that moment. Three level fields on a 0 to 100 scale are
 * shared: fadeLevel() tweens them and step() copies them to the channels. For about the first four
 * seconds the fades drive the ambient and base levels; once _Started is set, step() overwrites
 * both with the player's settings. The action level goes its own way, raised by a ship update and
 * lowered by a one-second counter.
 */
#include "scripts/behaviours/Design_92_92_BackgroundMusic.h"

#include "orlinth/behavior/Script.h"
#include "platform/tween/Actuate.h"
#include "platform/tween/Easing.h"
#include "scripts/GameAttributes.h"
#include "scripts/ResourceIds.h"
#include "scripts/ScriptFunctions.h"

namespace scripts {

using orlinth::Script;
using Self = Design_92_92_BackgroundMusic;

namespace {

// A channel attribute cut to a whole number; -1 when it names none of the engine's channels.
int channelOf(double c) {
  // The cast drops the fraction toward zero, so 2.9 gives channel 2 and -0.5 gives channel 0,
  // while -1 stays -1 and is refused. The range test runs on the double, before the value is
  // narrowed to int.
  const double t = static_cast<double>(static_cast<long long>(c));
  return t >= 0 && t < Script::CHANNELS ? static_cast<int>(t) : -1;
}

// An empty sound stops the channel instead of leaving it alone, so a layer without a track does
// not keep the loop of the scene before.
void loopOn(const Self::SoundPtr& sound, double channel) {
  const int c = channelOf(channel);
  if (c < 0) return;
  if (sound) Script::loopSoundOnChannel(sound, c);
  else Script::stopSoundOnChannel(c);
}
void stopOn(double channel) {
  if (const int c = channelOf(channel); c >= 0) Script::stopSoundOnChannel(c);
}
// Levels are percentages and the engine takes a fraction: a level of 40 is sent as 0.4.
void volumeOn(double level, double channel) {
  if (const int c = channelOf(channel); c >= 0) Script::setVolumeForChannel(level / 100.0, c);
}
void fadeOutOn(double channel, double seconds) {
  if (const int c = channelOf(channel); c >= 0) Script::fadeOutSoundOnChannel(c, seconds);
}
// Channels 0 to 30 but 5 (the channel that outlives scene changes).
void stopAllButFive() {
  for (int c = 0; c <= 30; ++c)
    if (c != 5) Script::stopSoundOnChannel(c);
}
// A game attribute as a tween target: the value itself when it is a number, else as a number by the usual rules.
double targetOf(const rt::Value& v) { return v.isNumber() ? v.toFloat() : Script::asNumber(v); }

// An id of 0 means "no track for this layer": chooseMusic() then leaves the sound field as it was.
struct Tracks {
  int ambient, base, action;
};

}  // namespace

// The field name selects the member, the key in fades_ and the property that is announced. A name
// other than the first two compared falls through to _AmbientMusicLocal, so a new level field
// needs its own case here.
void Self::fadeLevel(const char* field, const rt::Value& target, double seconds) {
  using namespace platform::tween;
  // Two tweens on one field would write over each other, so the running one is stopped first. The
  // new one starts from the level reached so far, which avoids a jump in volume.
  if (auto it = fades_.find(field); it != fades_.end()) it->second.stop();
  std::weak_ptr<rt::Object> weak = weak_from_this();
  const std::string name = field;
  double* member = name == "_ActionsMusic" ? &_ActionsMusic : name == "_MusicVolumeLocal" ? &_MusicVolumeLocal
                                                                                           : &_AmbientMusicLocal;
  // The tween can outlive this object. The weak pointer is tested before the raw member pointer
  // and this are used; without that test a late tick would write to freed memory.
  fades_[name] = Actuate::tweenValue(*member, targetOf(target), seconds, [weak, this, member, name](double v) {
                   if (!weak.lock()) return;
                   *member = v;
                   propertyChanged(name, rt::Value(v));
                 }).ease(Expo::easeOut);
}

// A boss outranks the ambience. The ambience table is used only when the boss attribute is the
// text "null"; another unknown text, or a value that is not text, leaves the sound fields
// untouched.
void Self::chooseMusic() {
  const rt::Value boss = ga::get(ga::BossAmbient);
  const std::string ambience = ga::text(ga::AmbientType);
  const auto set = [this](Tracks t) {
    if (t.ambient) put(_AmbientMusic, "_AmbientMusic", Script::getSound(t.ambient));
    if (t.base) put(_BaseMusic, "_BaseMusic", Script::getSound(t.base));
    if (t.action) put(_ActionMusic, "_ActionMusic", Script::getSound(t.action));
  };
  if (!boss.isText()) return;
  const std::string b = boss.text();
  using namespace res::sound;
  if (b == "boss") return set({SpaceAmbience, BossMusicA, BossMusicB});
  if (b == "final_boss") return set({SpaceAmbience, BossMusicB, BossMusicC});
  if (b != "null") return;
  static const std::map<std::string, Tracks> byAmbience = {
      {"normal", {SpaceAmbience, NormalBaseMusic, NormalActionMusic}},
      {"meteors", {SpaceAmbience, MeteorsBaseMusic, MeteorsActionMusic}},
      {"nebula", {SpaceAmbience, NebulaBaseMusic, NebulaActionMusic}},
      {"storm", {StormAmbience, StormBaseMusic, StormActionMusic}},
      {"wind", {WindAmbience, WindBaseMusic, WindActionMusic}},
      {"wreckage", {SpaceAmbience, WreckageBaseMusic, WreckageActionMusic}},
  };
  // An ambience outside the table still gets the space ambience, while base and action keep the
  // sounds they already had.
  const auto it = byAmbience.find(ambience);
  set(it != byAmbience.end() ? it->second : Tracks{SpaceAmbience, 0, 0});
}

void Self::startScene() {
  const std::string scene = Script::getCurrentSceneName();
  // The levels drop to 0 before the tweens are made, since a tween takes its start from the
  // current field.
  const auto fadeInBoth = [this](double ambientSeconds) {
    put(_AmbientMusicLocal, "_AmbientMusicLocal", 0.0);
    put(_MusicVolumeLocal, "_MusicVolumeLocal", 0.0);
    fadeLevel("_AmbientMusicLocal", ga::get(ga::SoundsVolume), ambientSeconds);
    fadeLevel("_MusicVolumeLocal", ga::get(ga::MusicVolume), 1);
  };
  if (scene == "Combat Scene") {
    if (ga::isTrue(ga::FirstLastJump)) {
      stopOn(_AmbientBase), stopOn(_BaseChannel), stopOn(_ActionChannel);
    }
    loopOn(_BaseMusic, _BaseChannel);
    loopOn(_ActionMusic, _ActionChannel);
    // Base and action start looping together but silent. The action layer keeps running unheard at
    // level 0, so it can later be brought in by volume alone, without starting a track.
    volumeOn(0, _AmbientBase), volumeOn(0, _ActionChannel), volumeOn(0, _BaseChannel);
    fadeInBoth(1);
  } else if (scene == "JumpGate Store Scene") {
    put(_BaseMusic, "_BaseMusic", Script::randomInt(0, 1) == 0 ? _AmbientMusic1 : _AmbientMusic2);
    if (_StopChannelFirst) stopOn(_BaseChannel), stopOn(_ActionChannel);
    loopOn(_AmbientMusic, _AmbientBase);
    loopOn(_BaseMusic, _BaseChannel);
    fadeInBoth(2);
  } else if (scene == "Died" || scene == "WON_end") {
    const bool won = scene == "WON_end";
    put(_BaseMusic, "_BaseMusic", Script::getSound(won ? 969 : 968));
    if (_StopChannelFirst) {
      stopAllButFive();
      // The loop above spares channel 5 and ends at 30; stopping the three configured channels by
      // number also covers a layer that was set to one of those.
      stopOn(_AmbientBase), stopOn(_BaseChannel), stopOn(_ActionChannel);
    }
    loopOn(_AmbientMusic, _AmbientBase);
    if (!won) {
      loopOn(_BaseMusic, _BaseChannel);
      fadeInBoth(2);
      return;
    }
    put(_AmbientMusicLocal, "_AmbientMusicLocal", 0.0);
    put(_MusicVolumeLocal, "_MusicVolumeLocal", 0.0);
    fadeLevel("_AmbientMusicLocal", ga::get(ga::SoundsVolume), 2);
    // The winning scene holds its music back for 3 seconds and then brings it in within 0.15. That
    // ends at about 3.15 seconds, before _Started lets step() take over the level at 4.
    runLater(3000, whileAlive(this, [this] {
               loopOn(_BaseMusic, _BaseChannel);
               fadeLevel("_MusicVolumeLocal", ga::get(ga::MusicVolume), 0.15);
             }));
  } else {
    if (_StopChannelFirst) {
      // During the tutorial only the base and action channels are stopped here, so sounds on the
      // other channels play on across the scene change.
      if (!ga::isTrue(ga::TUTORIAL)) {
        stopAllButFive();
        stopOn(_AmbientBase);
      }
      stopOn(_BaseChannel), stopOn(_ActionChannel);
    }
    loopOn(_AmbientMusic, _AmbientBase);
    put(_AmbientMusicLocal, "_AmbientMusicLocal", 0.0);
    fadeLevel("_AmbientMusicLocal", ga::get(ga::SoundsVolume), 2);
  }
}

void Self::init() {
  Script::setVolumeForAllSounds(Script::asNumber(ga::get(ga::GlobalVolume)) / 100.0);
  // The delay must stay longer than the opening fades. If _Started were set earlier, step() would
  // put the full volumes in place and cut the fades short.
  runLater(4000, whileAlive(this, [this] { put(_Started, "_Started", true); }));
  chooseMusic();
  startScene();
  runLater(1010, whileAlive(this, [] {
             const double v = Script::asNumber(ga::get(ga::SoundsVolume)) / 100.0;
             // Starts at 2 and so passes over channels 0 and 1, the defaults for base and action,
             // which follow the music volume instead.
             for (int c = 2; c <= 30; ++c) Script::setVolumeForChannel(v, c);
           }));
  addWhenUpdatedListener(nullptr, whileEnabled(this, [this] { step(); }));
  // step() assigns this property on each update, so the count returns to 0 for as long as the ship
  // is updating. Only the first notice, with _StartsAction still false, starts the fade-in.
  addPropertyChangeListener("_ShipisUpdating", rt::Value(), whileEnabled(this, [this](rt::Args a) {
                              if (a.empty() || !a[0].toBool()) return;
                              if (!_StartsAction) {
                                put(_StartsAction, "_StartsAction", true);
                                put(_TimeOut, "_TimeOut", 0.0);
                                _customEvent_ActivateActionMusic();
                              } else {
                                put(_TimeOut, "_TimeOut", 0.0);
                              }
                            }));
  addPropertyChangeListener("_InTransition", rt::Value(), whileEnabled(this, [this](rt::Args a) {
                              if (a.empty() || !a[0].toBool() || !_Started) return;
                              // Clearing _Started makes this run once per transition. It also
                              // stops step() from refreshing _InTransition, which stays true and
                              // keeps step() from writing volumes over the channel fades.
                              put(_Started, "_Started", false);
                              fadeOutOn(_AmbientBase, 1), fadeOutOn(_BaseChannel, 1), fadeOutOn(_ActionChannel, 1);
                            }));
  runPeriodically(1000, whileEnabled(this, [this] {
                    if (!_StartsAction) return;
                    put(_TimeOut, "_TimeOut", _TimeOut + 1);
                    // The count grows by one a second, so the action layer begins to fade about
                    // six seconds after the last ship update.
                    if (_TimeOut >= 6) _customEvent_DEactivateActionMusic();
                  }));
}

void Self::step() {
  put(_ShipisUpdating, "_ShipisUpdating", ga::isTrue(ga::ShipIsUpdating));
  if (_Started) {
    put(_InTransition, "_InTransition", Script::isTransitioning());
    put(_AmbientMusicLocal, "_AmbientMusicLocal", Script::asNumber(ga::get(ga::SoundsVolume)));
    put(_MusicVolumeLocal, "_MusicVolumeLocal", Script::asNumber(ga::get(ga::MusicVolume)));
  }
  if (_InTransition || ga::isTrue(ga::SHIPISDEAD)) return;
  volumeOn(_AmbientMusicLocal, _AmbientBase);
  volumeOn(_MusicVolumeLocal, _BaseChannel);
  volumeOn(_ActionsMusic, _ActionChannel);
}

void Self::_customEvent_ActivateActionMusic() { fadeLevel("_ActionsMusic", ga::get(ga::MusicVolume), 1); }

void Self::_customEvent_DEactivateActionMusic() {
  fadeLevel("_ActionsMusic", rt::Value(0), 1);
  // The flag is cleared only after the one-second fade. From then on the next ship update counts
  // as a new start and raises the layer again.
  runLater(1000, whileAlive(this, [this] {
             put(_TimeOut, "_TimeOut", 0.0);
             put(_StartsAction, "_StartsAction", false);
           }));
}

// The defaults repeat the member initialisers in the header, so a changed default belongs in both
// places. Base and action music have no default sound and rely on chooseMusic(), startScene() or
// the scene's data.
RT_REGISTER {
  orlinth::ScriptClass<Self>()
      .behavior(Self::BEHAVIOR_ID, Self::NAME)
      .attr("Stop Channel First", &Self::_StopChannelFirst, "boolean", true)
      .attr("Base Channel", &Self::_BaseChannel, "number", 0.0)
      .attr("Action Channel", &Self::_ActionChannel, "number", 1.0)
      .attr("Ambient Base", &Self::_AmbientBase, "number", 2.0)
      .attr("Base Music", &Self::_BaseMusic, "sound")
      .attr("Action Music", &Self::_ActionMusic, "sound")
      .attr("Ambient Music", &Self::_AmbientMusic, "sound", 102)
      .attr("Ambient Music 1", &Self::_AmbientMusic1, "sound", 970)
      .attr("Ambient Music 2", &Self::_AmbientMusic2, "sound", 971)
      .attr("Music Volume Local", &Self::_MusicVolumeLocal, "number", 0.0)
      .attr("Ambient Music Local", &Self::_AmbientMusicLocal, "number", 0.0)
      .attr("Actions Music", &Self::_ActionsMusic, "number", 0.0)
      .attr("Starts Action", &Self::_StartsAction, "boolean", false)
      .attr("Time Out", &Self::_TimeOut, "number", 0.0)
      .attr("Ship is Updating", &Self::_ShipisUpdating, "boolean", false)
      .attr("In Transition", &Self::_InTransition, "boolean", false)
      .attr("Started", &Self::_Started, "boolean", false)
      .attr("Turns Left Local", &Self::_TurnsLeftLocal, "number", 4.0)
      .event("ActivateActionMusic", &Self::_customEvent_ActivateActionMusic)
      .event("DEactivateActionMusic", &Self::_customEvent_DEactivateActionMusic);
}

}  // namespace scripts
