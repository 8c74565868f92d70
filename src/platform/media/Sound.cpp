#include "platform/media/Sound.h"

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/media/MixerLibrary.h"
#include "platform/media/MixerSlots.h"
#include "platform/media/SoundDecodes.h"
#include "platform/media/SoundMixer.h"
#include "runtime/Trace.h"

namespace platform {

namespace detail {

// One decode on a worker: its samples (null when the file could not be decoded) and its traces, held back for
// the game thread.
struct PendingSound {
  std::uint64_t ticket = 0;  // its place in SoundDecodes' queue
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::shared_ptr<SoundData> data;
  std::vector<rt::TraceRecord> traces;
};

}  // namespace detail

namespace {

// SDL_mixer readies its decoder for a kind of file on the first load of that kind, in a way that two threads
// loading at once can break (the second may find no decoder): the first load of each kind of file runs alone.
// Never destroyed: the decode pool is made before it and joins its workers after it would be gone, so a decode
// still running at exit would read freed memory.
struct FirstLoads {
  std::mutex mutex;
  std::set<std::string> kinds;  // under mutex
};

Mix_Chunk* loadChunk(const std::string& path) {
  static FirstLoads& first = *new FirstLoads;
  const std::string kind = std::filesystem::path(path).extension().string();
  std::unique_lock lock(first.mutex);
  if (first.kinds.count(kind)) {
    lock.unlock();
    return mix().LoadWAV(path.c_str());
  }
  Mix_Chunk* chunk = mix().LoadWAV(path.c_str());
  if (chunk) first.kinds.insert(kind);
  return chunk;
}

// Raises nothing, on a worker as on the game thread: a sound there is no memory for stays silent.
void decode(const std::string& path, detail::PendingSound& pending) {
  std::shared_ptr<detail::SoundData> data;
  std::vector<rt::TraceRecord> traces;
  try {
    // The first decode opens the mixer, so that its library and the audio device are no part of a start (a window
    // holds the decodes until its first frame). Why there is no sound is said at once, not with this sound's traces.
    const bool mixer = SoundMixer::init();
    rt::TraceDeferral held;
    if (!mixer) {
      // No audio: the sound stays silent; init has said so once.
    } else if (Mix_Chunk* chunk = loadChunk(path); !chunk) {
      rt::trace("Could not load sound \"" + path + "\": " + SDL_GetError());
    } else if (chunk->alen == 0) {
      mix().FreeChunk(chunk);
      rt::trace("Could not load sound \"" + path + "\": it holds no samples");
    } else {
      data = std::make_shared<detail::SoundData>(chunk);
    }
    traces = held.take();
  } catch (const std::exception& e) {
    data.reset();
    try {
      rt::TraceDeferral held;
      rt::trace("Could not load sound \"" + path + "\": " + e.what());
      traces = held.take();
    } catch (const std::exception&) {
      // Not even the memory to say so.
    }
  }
  {
    std::lock_guard lock(pending.mutex);
    pending.data = std::move(data);
    pending.traces = std::move(traces);
    pending.done = true;
  }
  pending.finished.notify_all();
}

}  // namespace

std::shared_ptr<Sound> Sound::load(const std::string& path, bool asMusic) {
  std::shared_ptr<Sound> sound(new Sound(path));
  sound->music_ = asMusic;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    rt::trace("Could not load sound \"" + path + "\": no such file");
    return sound;
  }
  // With no audio device the sound stays silent; init has said so once.
  if (SoundMixer::unavailable()) return sound;
  auto pending = std::make_shared<detail::PendingSound>();
  sound->pending_ = pending;
  pending->ticket = detail::SoundDecodes::add([path, pending] { decode(path, *pending); },
                                              [pending] {
                                                // The device closed first: the sound stays silent.
                                                {
                                                  std::lock_guard lock(pending->mutex);
                                                  pending->done = true;
                                                }
                                                pending->finished.notify_all();
                                              });
  return sound;
}

Sound::~Sound() {
  // Traces of a decode nobody waited for still reach the log.
  if (pending_) {
    std::lock_guard lock(pending_->mutex);
    if (pending_->done)
      for (const rt::TraceRecord& r : pending_->traces) rt::emitTrace(r);
  }
}

const std::shared_ptr<detail::SoundData>& Sound::samples() const {
  if (pending_) {
    // Not started by a worker yet (behind others, or held): decoded here and now.
    detail::SoundDecodes::runIfQueued(pending_->ticket);
    std::vector<rt::TraceRecord> traces;
    {
      std::unique_lock lock(pending_->mutex);
      pending_->finished.wait(lock, [&] { return pending_->done; });
      data_ = std::move(pending_->data);
      traces = std::move(pending_->traces);
    }
    pending_.reset();
    for (const rt::TraceRecord& r : traces) rt::emitTrace(r);
  }
  return data_;
}

double Sound::length() const { return samples() ? data_->lengthMs : 0.0; }

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform* transform) {
  return start(0.0, startTime, loops, transform);
}

std::shared_ptr<SoundChannel> Sound::playFadeIn(double fadeMs, double startTime, int loops,
                                                const SoundTransform* transform) {
  return start(fadeMs, startTime, loops, transform);
}

std::shared_ptr<SoundChannel> Sound::start(double fadeMs, double startTime, int loops,
                                           const SoundTransform* transform) {
  if (!samples() || !SoundMixer::isOpen()) return nullptr;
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
  const int started = fadeMs > 0.0 ? mix().FadeInChannel(slot, ch->chunk_.get(), repeats, int(std::lround(fadeMs)))
                                    : mix().PlayChannel(slot, ch->chunk_.get(), repeats);
  if (started < 0) {
    rt::trace("Could not play sound \"" + path_ + "\": " + SDL_GetError());
    ch->release(false);
    return nullptr;
  }
  return ch;
}

void Sound::close() {
  if (!samples()) return;
  for (const auto& ch : detail::heldChannels())
    if (ch->data_ == data_) ch->stop();
  data_.reset();
}

}  // namespace platform
