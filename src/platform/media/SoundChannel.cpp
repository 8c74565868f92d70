#include "platform/media/SoundChannel.h"

#include <cmath>

#include "platform/media/MixerLibrary.h"
#include "platform/media/MixerSlots.h"
#include "platform/media/SoundMixer.h"

namespace platform {

SoundChannel::~SoundChannel() {
  // Only reached with a mixer channel if the start failed half-way: the mixer must not read freed samples.
  if (mixerChannel_ >= 0) {
    mix().HaltChannel(mixerChannel_);
    detail::vacateSlot(mixerChannel_);
  }
}

double SoundChannel::position() const {
  if (mixerChannel_ < 0) return endPosition_;
  const double bytesPerMs = SoundMixer::sampleRate() * SoundMixer::bytesPerFrame() / 1000.0;
  if (bytesPerMs <= 0.0) return startTime_;
  const double played = double(detail::bytesPlayed(mixerChannel_)) / bytesPerMs;
  const double pass = lengthMs_ - startTime_;
  if (pass <= 0.0 || played >= pass * passes_) return lengthMs_;
  return startTime_ + std::fmod(played, pass);
}

void SoundChannel::stop() {
  release(false);
}

void SoundChannel::fadeOut(double fadeMs) {
  if (mixerChannel_ < 0) return;
  if (!(fadeMs > 0.0) || paused_) {
    stop();
    return;
  }
  silentEnd_ = true;
  mix().FadeOutChannel(mixerChannel_, int(std::lround(fadeMs)));
}

void SoundChannel::pause() {
  if (mixerChannel_ < 0 || paused_) return;
  mix().Pause(mixerChannel_);
  paused_ = true;
}

void SoundChannel::resume() {
  if (mixerChannel_ < 0 || !paused_) return;
  mix().Resume(mixerChannel_);
  paused_ = false;
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
  transform_.volume = transform.volume;
  transform_.pan = transform.pan;
  applyTransform();
}

void SoundChannel::applyTransform() {
  if (mixerChannel_ < 0) return;
  mix().Volume(mixerChannel_, transform_.mixerVolume(SoundMixer::masterVolume()));
  const auto levels = transform_.panLevels();
  mix().SetPanning(mixerChannel_, levels.left, levels.right);
}

void SoundChannel::release(bool reachedEnd) {
  if (mixerChannel_ < 0) return;
  auto self = weak_from_this().lock();  // the slot may hold the last reference
  const int channel = mixerChannel_;
  endPosition_ = reachedEnd && !silentEnd_ ? lengthMs_ : position();
  if (!reachedEnd) {
    // The finish this reports is stale: the slot forgets the play first.
    detail::vacateSlot(channel);
    mix().HaltChannel(channel);
  }
  detail::vacateSlot(channel);
  mixerChannel_ = -1;
  paused_ = false;
  // The mixer has let go of the samples.
  chunk_.reset();
  data_.reset();
}

}  // namespace platform
