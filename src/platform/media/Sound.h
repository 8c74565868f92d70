#pragma once
// A decoded sound, effect or music, ready to be played on mixer channels.
#include <memory>
#include <string>

#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"

namespace platform {

namespace detail {
struct SoundData;
struct PendingSound;
}

// Holds the decoded samples of one sound file (all kept in memory, music too, so that any sound can start at a
// position and pause per channel). A file that cannot be read gives a silent sound and a trace naming the file.
// Channels keep the samples alive while they play, so a sound may be dropped while it plays. The file is decoded
// on a worker thread after load() returns; whatever needs the samples (play, length, isLoaded) waits for them,
// and the decode's traces come then, on the calling thread. Game thread only.
class Sound : public std::enable_shared_from_this<Sound> {
public:
  // Never null: a missing or damaged file gives a silent sound (isLoaded false).
  // `asMusic` marks a sound forced to play as music (the asset library's music kinds).
  static std::shared_ptr<Sound> load(const std::string& path, bool asMusic = false);

  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Waits for the decode.
  bool isLoaded() const { return samples() != nullptr; }
  const std::string& path() const { return path_; }
  bool isMusic() const { return music_; }
  // Length in ms; 0 for a silent sound.
  double length() const;

  // Starts the sound at startTime ms, `loops` times in all (below 1 counts as once; each pass restarts at
  // startTime), with the transform (volume 1, pan 0 when null). Null when the sound is silent or no mixer channel
  // is free. A start at or beyond the end plays nothing and completes on the next pump.
  std::shared_ptr<SoundChannel> play(double startTime = 0.0, int loops = 0, const SoundTransform* transform = nullptr);
  // The same, rising from silence to the transform's volume over fadeMs.
  std::shared_ptr<SoundChannel> playFadeIn(double fadeMs, double startTime = 0.0, int loops = 0,
                                           const SoundTransform* transform = nullptr);

  // Stops every channel playing this sound (no completion calls) and releases the samples: the sound is silent
  // afterwards.
  void close();

private:
  explicit Sound(std::string path) : path_(std::move(path)) {}
  std::shared_ptr<SoundChannel> start(double fadeMs, double startTime, int loops, const SoundTransform* transform);
  // The decoded samples, waiting for the decode when it has not finished; null when the sound is silent.
  const std::shared_ptr<detail::SoundData>& samples() const;

  std::string path_;
  bool music_ = false;
  mutable std::shared_ptr<detail::PendingSound> pending_;  // the decode under way, until taken
  mutable std::shared_ptr<detail::SoundData> data_;
};

}  // namespace platform
