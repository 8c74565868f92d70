#pragma once
// One playing instance of a sound on a mixer channel.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/media/SoundTransform.h"

struct Mix_Chunk;

namespace platform {

namespace detail {
struct SoundData;
}
class Sound;

// A sound being played, made by Sound::play; it holds a mixer channel from its start until it ends, is stopped or
// fades out. Its completion call runs on the game thread (SoundMixer::pumpSoundEvents) when it plays to its end;
// stop() and fadeOut() make none. Game thread only; the mixer keeps a playing channel alive on its own.
class SoundChannel : public std::enable_shared_from_this<SoundChannel> {
public:
  ~SoundChannel();
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  // Playback position in ms from the sound's beginning (within the current pass when looping); it stays where it
  // was once the channel has ended or stopped.
  double position() const;

  void stop();
  // Lowers the volume to silence over fadeMs, then stops (no completion call).
  void fadeOut(double fadeMs);
  // Holds the sound where it is; a paused channel keeps its mixer channel.
  void pause();
  void resume();

  bool isPlaying() const { return mixerChannel_ >= 0; }
  bool isPaused() const { return paused_; }

  const SoundTransform& soundTransform() const { return transform_; }
  void setSoundTransform(const SoundTransform& transform);

  // The completion call ("soundComplete"): runs once when the sound has played all its passes.
  void setOnComplete(std::function<void()> handler) { onComplete_ = std::move(handler); }

  const std::shared_ptr<Sound>& sound() const { return sound_; }
  // The mixer channel in use, or -1 once ended.
  int mixerChannel() const { return mixerChannel_; }

private:
  friend class Sound;
  friend class SoundMixer;
  SoundChannel() = default;

  void applyTransform();
  // Leaves the mixer channel; with `reachedEnd` the position goes to the end of the sound.
  void release(bool reachedEnd);

  std::shared_ptr<Sound> sound_;
  std::shared_ptr<detail::SoundData> data_;  // samples the mixer reads while this plays
  std::unique_ptr<Mix_Chunk> chunk_;         // view of the samples from the start position on
  SoundTransform transform_;
  std::function<void()> onComplete_;
  std::uint64_t playId_ = 0;
  int mixerChannel_ = -1;
  double startTime_ = 0.0;   // ms
  double lengthMs_ = 0.0;    // of the whole sound
  int passes_ = 1;
  double endPosition_ = 0.0; // position after the end
  bool paused_ = false;
  bool silentEnd_ = false;   // fading out: the end is a stop, not a completion
};

}  // namespace platform
