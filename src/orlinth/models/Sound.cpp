/*
 * Fetches, starts and stops the audio data of one sound. An effect is fetched during construction
 * and keeps its data until it is unloaded, while music is fetched again by each start. Both play
 * and loop go through start, which returns null unless src holds loaded data. The src pointer is
 * also the key by which stopInstances recognises the engine channels that play this sound.
 */
#include "orlinth/models/Sound.h"

#include "orlinth/Engine.h"
#include "orlinth/models/SoundChannel.h"
#include "platform/Assets.h"
#include "runtime/Trace.h"

namespace orlinth {

Sound::Sound(int ID, std::string name, bool streaming_, bool looping_, double panning_, double volume_, std::string)
    : Registered(ID, std::move(name), -1),
      streaming(streaming_),
      looping(looping_),
      panning(panning_),
      volume(volume_),
      ext("ogg") {
  loadGraphics();
}

std::string Sound::assetPath() const {
  return std::string(streaming ? "assets/music/sound-" : "assets/sfx/sound-") + std::to_string(ID) + "." + ext;
}

void Sound::fetch() {
  auto s = streaming ? platform::Assets::getMusic(assetPath(), false) : platform::Assets::getSound(assetPath(), false);
  // A missing file gives no data. The file decodes in the background: a damaged one is found silent when
  // first played.
  src = s;
}

void Sound::loadGraphics() {
  if (!streaming) fetch();
}

void Sound::unloadGraphics() {
  if (streaming || !src) return;
  // Has to run before src is reset, because channels are matched by comparing their currentSource
  // with src. After the reset, starting an effect gives null until loadGraphics fetches it again.
  stopInstances();
  src->close();
  src.reset();
}

std::shared_ptr<platform::SoundChannel> Sound::start(int loops, double position) {
  // Replaces src, so code that needs the data pointer of this start must read it afterwards.
  if (streaming) fetch();
  if (!src || !src->isLoaded()) {
    rt::trace("Trying to play uninitialized sound: " + name + " - " + std::to_string(ID));
    return nullptr;
  }
  return src->play(position, loops, nullptr);
}

std::shared_ptr<platform::SoundChannel> Sound::play(int, double position) { return start(0, position); }

std::shared_ptr<platform::SoundChannel> Sound::loop(int, double position) { return start(LOOP_COUNT, position); }

void Sound::stopInstances() {
  if (!Engine::engine) return;
  for (auto& channel : Engine::engine->channels)
    if (channel && channel->currentSource == src) channel->stopSound();
}

RT_REGISTER {
  rt::ClassBuilder<Sound>(Sound::CLASS_NAME, Resource::CLASS_NAME)
      .field("streaming", &Sound::streaming)
      .field("looping", &Sound::looping)
      .field("panning", &Sound::panning)
      .field("volume", &Sound::volume)
      .field("ext", &Sound::ext);
}

}  // namespace orlinth
