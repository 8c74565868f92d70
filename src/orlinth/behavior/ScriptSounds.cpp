// The sound and font operations of the script API.
#include "orlinth/behavior/ScriptSounds.h"

#include "orlinth/Engine.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/SoundChannel.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {

// The engine's channel of that number, or null (quietly) when there is none.
SoundChannel* channelAt(int ch) {
  // The lower bound is tested before the cast, since a negative number turned into size_t would
  // become a huge index. The queries below call this form directly, so asking about a channel that
  // does not exist gives 0 and leaves no trace.
  Engine* e = Engine::engine;
  if (!e || ch < 0 || ch >= static_cast<int>(e->channels.size())) return nullptr;
  return e->channels[static_cast<size_t>(ch)].get();
}

// The same for an operation that acts on the channel: a number outside the list is traced.
SoundChannel* channelFor(int ch, const char* operation) {
  // A missing engine and an empty slot are traced in the same way as a bad number. The caller
  // still has to test the result for null.
  SoundChannel* c = channelAt(ch);
  if (!c) rt::trace(std::string(operation) + ": no sound channel " + std::to_string(ch));
  return c;
}

template <class F>
void everyChannel(F&& f) {
  // The count is fixed, but each channel is fetched through channelAt, so a shorter list or an
  // empty slot is skipped quietly.
  for (int ch = 0; ch < Script::CHANNELS; ++ch)
    if (SoundChannel* c = channelAt(ch)) f(*c);
}

// The first free channel, or null.
SoundChannel* freeChannel() {
  // The lowest number wins: with 0 and 1 busy and 2 free, channel 2 is returned. Nothing is
  // reserved here, so the caller should start its sound at once.
  for (int ch = 0; ch < Script::CHANNELS; ++ch)
    if (SoundChannel* c = channelAt(ch); c && c->isFree()) return c;
  return nullptr;
}

}  // namespace

// ---- lookup ----

std::shared_ptr<Sound> ScriptSounds::getSound(int id) { return resourceOfKind<Sound>(id); }

std::shared_ptr<Sound> ScriptSounds::getSoundByName(const std::string& name) {
  // A linear search by exact, case-sensitive name; of several sounds with the same name the first
  // in the resource list is returned. Null for no match can go straight into playSound or
  // loopSound, which ignore it.
  for (auto& s : Data::get().getResourcesOfType<Sound>())
    if (s->name == name) return s;
  return nullptr;
}

std::shared_ptr<Font> ScriptSounds::getFont(int id) { return resourceOfKind<Font>(id); }

// ---- playing ----

void ScriptSounds::playSound(const std::shared_ptr<Sound>& sound) {
  // A null sound returns before a channel is looked for, so it leaves no trace. When all channels
  // are busy the new sound is dropped: it is not queued, and no playing sound is cut off for it.
  if (!sound) return;
  if (SoundChannel* c = freeChannel()) c->playSound(sound);
  else rt::trace("No channels available to play sound");
}

void ScriptSounds::loopSound(const std::shared_ptr<Sound>& sound) {
  // Loops draw on the same channels as playSound, so a loop that keeps its channel busy leaves one
  // fewer for other sounds.
  if (!sound) return;
  if (SoundChannel* c = freeChannel()) c->loopSound(sound);
  else rt::trace("No channels available to loop sound");
}

void ScriptSounds::playSoundOnChannel(const std::shared_ptr<Sound>& sound, int ch) {
  // The caller's choice of channel stands: isFree is not asked, and a null sound is handed on to
  // the channel.
  if (SoundChannel* c = channelFor(ch, "playSoundOnChannel")) c->playSound(sound);
}

void ScriptSounds::loopSoundOnChannel(const std::shared_ptr<Sound>& sound, int ch) {
  if (SoundChannel* c = channelFor(ch, "loopSoundOnChannel")) c->loopSound(sound);
}

void ScriptSounds::stopSoundOnChannel(int ch) {
  if (SoundChannel* c = channelFor(ch, "stopSoundOnChannel")) c->stopSound();
}

void ScriptSounds::pauseSoundOnChannel(int ch) {
  if (SoundChannel* c = channelFor(ch, "pauseSoundOnChannel")) c->setPause(true);
}

void ScriptSounds::resumeSoundOnChannel(int ch) {
  if (SoundChannel* c = channelFor(ch, "resumeSoundOnChannel")) c->setPause(false);
}

void ScriptSounds::stopAllSounds() {
  everyChannel([](SoundChannel& c) { c.stopSound(); });
}

// ---- volume and fades ----

void ScriptSounds::setVolumeForChannel(double volume, int ch) {
  if (SoundChannel* c = channelFor(ch, "setVolumeForChannel")) c->setVolume(volume);
}

void ScriptSounds::setVolumeForAllSounds(double volume) {
  // The master volume is shared by all channels and must be set first, so that it is already new
  // when the channels are set again. Each one gets its own volume back: a channel at 0.5 is set to
  // 0.5 again, whatever the master is.
  SoundChannel::masterVolume = volume;
  everyChannel([](SoundChannel& c) { c.setVolume(c.volume); });
}

void ScriptSounds::fadeInSoundOnChannel(int ch, double time) {
  if (SoundChannel* c = channelFor(ch, "fadeInSoundOnChannel")) c->fadeInSound(time);
}

void ScriptSounds::fadeOutSoundOnChannel(int ch, double time) {
  if (SoundChannel* c = channelFor(ch, "fadeOutSoundOnChannel")) c->fadeOutSound(time);
}

void ScriptSounds::fadeInForAllSounds(double time) {
  // Every existing channel gets the call with the same time, whether or not it is playing.
  everyChannel([time](SoundChannel& c) { c.fadeInSound(time); });
}

void ScriptSounds::fadeOutForAllSounds(double time) {
  everyChannel([time](SoundChannel& c) { c.fadeOutSound(time); });
}

// ---- queries ----

double ScriptSounds::getPositionForChannel(int ch) {
  SoundChannel* c = channelAt(ch);
  // 0 stands for a missing channel and for one without a current sound, so a caller cannot tell
  // these from a sound at its very start.
  return c && c->currentSound ? c->currentSound->position() : 0;
}

double ScriptSounds::getSoundLengthForChannel(int ch) {
  SoundChannel* c = channelAt(ch);
  // The length is read from the channel's source, not from the playing sound that gives the
  // position, so the two queries test different pointers.
  return c && c->currentSource ? c->currentSource->length() : 0;
}

double ScriptSounds::getSoundLength(const std::shared_ptr<Sound>& sound) {
  return sound && sound->src ? sound->src->length() : 0;
}

// ---- by name ----

void ScriptSounds::addStatics(StaticTable& t) {
  using SoundPtr = std::shared_ptr<Sound>;
  // The strings are the names the functions are registered under, so renaming a method must leave
  // its string alone. Each lambda spells out the parameter types for rt::fn.
  addStatic(t, "getSound", rt::fn([](int id) { return getSound(id); }));
  addStatic(t, "getSoundByName", rt::fn([](std::string n) { return getSoundByName(n); }));
  addStatic(t, "getFont", rt::fn([](int id) { return getFont(id); }));
  addStatic(t, "playSound", rt::fn([](SoundPtr s) { playSound(s); }));
  addStatic(t, "loopSound", rt::fn([](SoundPtr s) { loopSound(s); }));
  addStatic(t, "playSoundOnChannel", rt::fn([](SoundPtr s, int ch) { playSoundOnChannel(s, ch); }));
  addStatic(t, "loopSoundOnChannel", rt::fn([](SoundPtr s, int ch) { loopSoundOnChannel(s, ch); }));
  addStatic(t, "stopSoundOnChannel", rt::fn([](int ch) { stopSoundOnChannel(ch); }));
  addStatic(t, "pauseSoundOnChannel", rt::fn([](int ch) { pauseSoundOnChannel(ch); }));
  addStatic(t, "resumeSoundOnChannel", rt::fn([](int ch) { resumeSoundOnChannel(ch); }));
  addStatic(t, "stopAllSounds", rt::fn([]() { stopAllSounds(); }));
  addStatic(t, "setVolumeForChannel", rt::fn([](double v, int ch) { setVolumeForChannel(v, ch); }));
  addStatic(t, "setVolumeForAllSounds", rt::fn([](double v) { setVolumeForAllSounds(v); }));
  // The fades take the channel first, while setVolumeForChannel takes it last. int and double
  // convert silently, so swapped arguments would still compile.
  addStatic(t, "fadeInSoundOnChannel", rt::fn([](int ch, double time) { fadeInSoundOnChannel(ch, time); }));
  addStatic(t, "fadeOutSoundOnChannel", rt::fn([](int ch, double time) { fadeOutSoundOnChannel(ch, time); }));
  addStatic(t, "fadeInForAllSounds", rt::fn([](double time) { fadeInForAllSounds(time); }));
  addStatic(t, "fadeOutForAllSounds", rt::fn([](double time) { fadeOutForAllSounds(time); }));
  addStatic(t, "mute", rt::fn([]() { mute(); }));
  addStatic(t, "unmute", rt::fn([]() { unmute(); }));
  addStatic(t, "getPositionForChannel", rt::fn([](int ch) { return getPositionForChannel(ch); }));
  addStatic(t, "getSoundLengthForChannel", rt::fn([](int ch) { return getSoundLengthForChannel(ch); }));
  addStatic(t, "getSoundLength", rt::fn([](SoundPtr s) { return getSoundLength(s); }));
}

}  // namespace orlinth
