#pragma once
#include <memory>

#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"

namespace orlinth {

class Engine;
class Sound;

// SoundChannel: one of the engine's 32 numbered sound channels. It plays one sound at a time, once or looped, at
// its own volume times the master volume, pauses and resumes at the paused position, fades, and reports the end of
// a sound to the engine (Engine::soundFinished), which frees it. Owns its transform and the playing instance.
// Game thread only: completions arrive through platform::pumpSoundEvents.
class SoundChannel : public std::enable_shared_from_this<SoundChannel> {
public:
  // Shared by all channels; apply a change with setVolume(volume) on each.
  static inline double masterVolume = 1.0;

  SoundChannel(Engine* engine, int channelNum);
  virtual ~SoundChannel();
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  // Stops what plays and starts the clip once (or looped); null when it could not start. A null clip only stops
  // what played and leaves the channel free.
  std::shared_ptr<platform::SoundChannel> playSound(const std::shared_ptr<Sound>& clip);
  std::shared_ptr<platform::SoundChannel> loopSound(const std::shared_ptr<Sound>& clip);
  // Pause keeps the channel occupied; resume plays the rest of the sound from the paused position.
  void setPause(bool pause);
  // Completion of a resumed loop pass: starts looping again from the beginning.
  void looped();
  // Completion of a sound started here: tells the engine, which runs the sound listeners and frees the channel.
  void stopped();
  // Stops without reporting an end; the channel is free afterwards.
  void stopSound();
  // Tweens the transform's volume to 1 (in) or 0 (out) over `time` seconds; nothing on a free channel.
  void fadeInSound(double time);
  void fadeOutSound(double time);
  // Applies the transform to the playing instance.
  void onUpdate();
  void setVolume(double volume);

  bool isFree() const { return currentSound == nullptr; }

  std::shared_ptr<platform::Sound> currentSource;
  std::shared_ptr<platform::SoundChannel> currentSound;  // null: the channel is free
  std::shared_ptr<Sound> currentClip;
  double volume = 1.0;
  int channelNum;
  bool looping = false;
  double position = 0;  // ms, saved by the last pause
  Engine* engine;
  platform::SoundTransform transform{1.0, 0.0};

private:
  std::shared_ptr<platform::SoundChannel> start(const std::shared_ptr<Sound>& clip, bool loop);
  // Completion handlers, bound to the instance they were set on so that a late call for an old one is ignored.
  void onCompleteStopped(const std::shared_ptr<platform::SoundChannel>& instance);
  void onCompleteLooped(const std::shared_ptr<platform::SoundChannel>& instance);
  void fadeTo(double target, double time);
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

}  // namespace orlinth
