/*
 * Drives one platform sound instance at a time through start, pause, resume, fade and end. A
 * non-null currentSound marks the channel as occupied, and currentClip and currentSource remember
 * what a resume has to play. Completion handlers lead to stopped, which reports to the engine, or
 * to looped, which starts the clip again. Each deliberate stop clears the handler first, so only a
 * sound that ran out reports its end.
 */
#include "orlinth/models/SoundChannel.h"

#include "orlinth/Engine.h"
#include "orlinth/models/Sound.h"
#include "platform/tween/Actuate.h"
#include "runtime/Trace.h"

namespace orlinth {

using platform::tween::Actuate;

SoundChannel::SoundChannel(Engine* engine_, int channelNum_) : channelNum(channelNum_), engine(engine_) {}

SoundChannel::~SoundChannel() {
  // The tween works on the address of a member, so it has to be dropped before the channel's
  // memory goes.
  Actuate::unload(&transform);
  if (currentSound) {
    currentSound->setOnComplete(nullptr);
    currentSound->stop();
  }
}

void SoundChannel::onCompleteStopped(const std::shared_ptr<platform::SoundChannel>& instance) {
  // Weak pointers keep the handler from owning the channel, or the instance that holds the
  // handler.
  std::weak_ptr<SoundChannel> self = weak_from_this();
  std::weak_ptr<platform::SoundChannel> which = instance;
  instance->setOnComplete([self, which] {
    auto channel = self.lock();
    // The null test on currentSound matters: on a free channel with an expired instance both sides
    // of the comparison would be null, hence equal, and an end would be reported for nothing.
    if (channel && channel->currentSound && channel->currentSound == which.lock()) channel->stopped();
  });
}

void SoundChannel::onCompleteLooped(const std::shared_ptr<platform::SoundChannel>& instance) {
  std::weak_ptr<SoundChannel> self = weak_from_this();
  std::weak_ptr<platform::SoundChannel> which = instance;
  instance->setOnComplete([self, which] {
    auto channel = self.lock();
    if (channel && channel->currentSound && channel->currentSound == which.lock()) channel->looped();
  });
}

std::shared_ptr<platform::SoundChannel> SoundChannel::start(const std::shared_ptr<Sound>& clip, bool loop) {
  if (currentSound) {
    currentSound->setOnComplete(nullptr);
    currentSound->stop();
  }
  if (!clip) {
    // The stopped instance is not kept: a channel given no sound is free, not occupied for ever.
    position = 0;
    looping = false;
    currentSound.reset();
    currentSource.reset();
    return nullptr;
  }
  // With volume 0.5 and masterVolume 0.8 the clip records 0.4.
  clip->volume = volume * masterVolume;
  currentClip = clip;
  currentSound = loop ? clip->loop(channelNum) : clip->play(channelNum);
  if (!currentSound) {
    currentClip.reset();
    return nullptr;
  }
  // Needs currentSound to be set already, since setVolume otherwise stores the number without
  // touching the transform. It also overwrites the transform volume left by an earlier fade.
  setVolume(volume);
  onCompleteStopped(currentSound);
  position = 0;
  // Read only after the clip has started, because starting music replaces the clip's src.
  currentSource = clip->src;
  looping = loop;
  return currentSound;
}

std::shared_ptr<platform::SoundChannel> SoundChannel::playSound(const std::shared_ptr<Sound>& clip) {
  return start(clip, false);
}

std::shared_ptr<platform::SoundChannel> SoundChannel::loopSound(const std::shared_ptr<Sound>& clip) {
  return start(clip, true);
}

void SoundChannel::setPause(bool pause) {
  if (!currentSound) return;
  if (pause) {
    currentSound->setOnComplete(nullptr);
    // The stopped instance stays in currentSound, so isFree remains false during the pause.
    position = currentSound->position();
    currentSound->stop();
    return;
  }
  if (!currentSource || !currentClip) return;
  // Resuming plays a single pass even for a looped sound: the rest from the paused position. When
  // that pass ends, onCompleteLooped leads to loopSound, which repeats from the beginning.
  currentSound = currentClip->play(channelNum, position);
  if (!currentSound) {
    // The clip can no longer start (its data is gone): nothing to resume, the channel is free.
    rt::trace("Could not resume sound on channel " + std::to_string(channelNum));
    currentSource.reset();
    return;
  }
  // The new instance has not received the channel's volume yet; the transform still holds it,
  // including the level a fade had reached.
  currentSound->setSoundTransform(transform);
  // The end of a resumed single pass is reported like any other end, so the channel is freed.
  if (looping)
    onCompleteLooped(currentSound);
  else
    onCompleteStopped(currentSound);
}

void SoundChannel::looped() {
  if (currentSound) currentSound->setOnComplete(nullptr);
  loopSound(currentClip);
}

void SoundChannel::stopped() {
  if (currentSound) currentSound->setOnComplete(nullptr);
  // Falls back to the global engine when the channel was made without one.
  Engine* owner = engine ? engine : Engine::engine;
  if (owner)
    owner->soundFinished(channelNum);
  else
    currentSound.reset();  // no engine to report to: just free the channel
}

void SoundChannel::stopSound() {
  if (!currentSound) return;
  currentSound->setOnComplete(nullptr);
  currentSound->stop();
  position = 0;
  currentSource.reset();
  currentSound.reset();
}

void SoundChannel::fadeTo(double target, double time) {
  if (!currentSound) return;
  std::weak_ptr<SoundChannel> self = weak_from_this();
  // Only the transform changes, not the volume field, so the next setVolume(volume) or start
  // returns to volume times masterVolume.
  Actuate::tween(&transform, time, {{"volume", target}}).onUpdate([self] {
    if (auto channel = self.lock()) channel->onUpdate();
  });
}

void SoundChannel::fadeInSound(double time) { fadeTo(1.0, time); }

void SoundChannel::fadeOutSound(double time) { fadeTo(0.0, time); }

void SoundChannel::onUpdate() {
  if (currentSound) currentSound->setSoundTransform(transform);
}

void SoundChannel::setVolume(double v) {
  volume = v;
  if (!currentSound) return;
  transform.volume = v * masterVolume;
  currentSound->setSoundTransform(transform);
}

}  // namespace orlinth
