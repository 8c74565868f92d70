#include "platform/media/Sound.h"

#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/media/MixerSlots.h"
#include "platform/media/SoundMixer.h"
#include "runtime/Trace.h"

namespace platform {

std::shared_ptr<Sound> Sound::load(const std::string& path, bool asMusic) {
  std::shared_ptr<Sound> sound(new Sound(path));
  sound->music_ = asMusic;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    rt::trace("Could not load sound \"" + path + "\": no such file");
    return sound;
  }
  // With no audio device the sound stays silent; init has said so once.
  if (!SoundMixer::init()) return sound;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    rt::trace("Could not load sound \"" + path + "\": " + Mix_GetError());
    return sound;
  }
  if (chunk->alen == 0) {
    Mix_FreeChunk(chunk);
    rt::trace("Could not load sound \"" + path + "\": it holds no samples");
    return sound;
  }
  sound->data_ = std::make_shared<detail::SoundData>(chunk);
  return sound;
}

Sound::~Sound() = default;

double Sound::length() const { return data_ ? data_->lengthMs : 0.0; }

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform* transform) {
  return start(0.0, startTime, loops, transform);
}

std::shared_ptr<SoundChannel> Sound::playFadeIn(double fadeMs, double startTime, int loops,
                                                const SoundTransform* transform) {
  return start(fadeMs, startTime, loops, transform);
}

std::shared_ptr<SoundChannel> Sound::start(double fadeMs, double startTime, int loops,
                                           const SoundTransform* transform) {
  if (!data_ || !SoundMixer::isOpen()) return nullptr;
  const int slot = detail::findFreeSlot();
  if (slot < 0) return nullptr;

  std::shared_ptr<SoundChannel> ch(new SoundChannel);
  ch->sound_ = shared_from_this();
  ch->data_ = data_;
  if (transform) ch->transform_ = *transform;
  ch->lengthMs_ = data_->lengthMs;
  ch->passes_ = loops < 1 ? 1 : loops;

  // The start, in whole sample frames, within the samples.
  const Uint32 frameBytes = Uint32(SoundMixer::bytesPerFrame());
  const Uint32 total = data_->chunk->alen;
  double startFrames = std::isnan(startTime) || startTime < 0.0 ? 0.0 : startTime * SoundMixer::sampleRate() / 1000.0;
  const double maxFrames = double(total / frameBytes);
  if (startFrames > maxFrames) startFrames = maxFrames;
  const Uint32 offset = Uint32(startFrames) * frameBytes;
  ch->startTime_ = ch->lengthMs_ > 0 ? std::min(ch->lengthMs_, double(offset) * ch->lengthMs_ / total) : 0.0;
  ch->endPosition_ = ch->startTime_;

  ch->chunk_ = std::make_unique<Mix_Chunk>();
  ch->chunk_->allocated = 0;
  ch->chunk_->abuf = data_->chunk->abuf + offset;
  ch->chunk_->alen = total - offset;
  ch->chunk_->volume = MIX_MAX_VOLUME;

  ch->playId_ = detail::nextPlayId();
  ch->mixerChannel_ = slot;
  detail::occupySlot(slot, ch, ch->playId_);

  if (ch->chunk_->alen == 0) {
    // Nothing left to play: it ends at once, reported like any end.
    detail::reportFinished(slot, ch->playId_);
    return ch;
  }
  detail::watchChannel(slot);
  ch->applyTransform();
  const int repeats = ch->passes_ - 1;
  const int started = fadeMs > 0.0 ? Mix_FadeInChannel(slot, ch->chunk_.get(), repeats, int(std::lround(fadeMs)))
                                    : Mix_PlayChannel(slot, ch->chunk_.get(), repeats);
  if (started < 0) {
    rt::trace("Could not play sound \"" + path_ + "\": " + Mix_GetError());
    ch->release(false);
    return nullptr;
  }
  return ch;
}

void Sound::close() {
  if (!data_) return;
  for (const auto& ch : detail::heldChannels())
    if (ch->data_ == data_) ch->stop();
  data_.reset();
}

}  // namespace platform
