#include "platform/media/SoundMixer.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/SdlSubsystems.h"
#include "platform/media/MixerLibrary.h"
#include "platform/media/MixerSlots.h"
#include "platform/media/SoundDecodes.h"
#include "platform/media/SoundChannel.h"
#include "runtime/Trace.h"

namespace platform {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

struct Finished {
  int channel;
  std::uint64_t playId;
};

// What the mixer's thread touches: atomics only (no lock, no allocation inside SDL_mixer's callback). Per mixer
// channel, the latest finished play: its play id in the high half, the order of the report in the low half. Only
// the latest play of a channel can still be current, so an older report that is overwritten was stale anyway.
struct AudioSide {
  std::array<std::atomic<std::uint64_t>, SoundMixer::kChannels> playIds{};
  std::array<std::atomic<std::uint64_t>, SoundMixer::kChannels> bytes{};
  std::array<std::atomic<std::uint64_t>, SoundMixer::kChannels> finished{};
  std::atomic<std::uint32_t> reports{0};
};

void noteFinished(AudioSide& a, int channel, std::uint64_t playId) {
  const std::uint64_t order = a.reports.fetch_add(1, std::memory_order_relaxed) + 1;
  const std::uint64_t packed = (playId << 32) | (order & 0xffffffffu);
  std::uint64_t seen = a.finished[channel].load();
  while ((seen >> 32) <= playId && !a.finished[channel].compare_exchange_weak(seen, packed)) {
  }
}

struct MixerState {
  std::mutex opening;  // init and shutdown: the first decode on a worker may open the mixer
  std::atomic<bool> attempted{false};
  std::atomic<bool> open{false};
  std::atomic<bool> programEnding{false};
  int frequency = kFrequency;
  int bytesPerFrame = 4;
  double master = 1.0;
  std::uint64_t lastPlayId = 0;
  std::array<std::shared_ptr<SoundChannel>, SoundMixer::kChannels> slots;
};

AudioSide& audio() {
  static AudioSide* a = new AudioSide;
  return *a;
}

// Never destroyed: at exit the mixer's thread may still run, and must not find its samples freed.
MixerState& state() {
  static MixerState* s = new MixerState;
  return *s;
}

// Mixer's thread, or the thread that halts a channel (SDL_mixer holds the audio lock around it).
void SDLCALL onChannelFinished(int channel) {
  if (channel < 0 || channel >= SoundMixer::kChannels) return;
  auto& a = audio();
  const std::uint64_t id = a.playIds[channel].load();
  if (id == 0) return;
  noteFinished(a, channel, id);
}

void SDLCALL countBytes(int channel, void*, int len, void*) {
  if (channel >= 0 && channel < SoundMixer::kChannels && len > 0) audio().bytes[channel].fetch_add(std::uint64_t(len));
}

// Opens the library and the device, with the format it gives; false, traced, when there is no audio.
bool openDevice(MixerState& s) {
  if (!mixerLibrary()) return false;  // traced
  if (initSdlSubsystems(SDL_INIT_AUDIO) != 0) {
    rt::trace(std::string("Sound is off: the audio system could not start: ") + SDL_GetError());
    return false;
  }
  mix().Init(MIX_INIT_OGG);
  if (mix().OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
    rt::trace(std::string("Sound is off: the audio device could not open: ") + SDL_GetError());
    mix().Quit();
    quitSdlSubsystems(SDL_INIT_AUDIO);
    return false;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  mix().QuerySpec(&frequency, &format, &channels);
  s.frequency = frequency > 0 ? frequency : kFrequency;
  s.bytesPerFrame = std::max(1, channels) * std::max(1, int(SDL_AUDIO_BITSIZE(format)) / 8);
  mix().AllocateChannels(SoundMixer::kChannels);
  mix().ChannelFinished(onChannelFinished);
  return true;
}

}  // namespace

bool SoundMixer::init() {
  auto& s = state();
  if (s.attempted) return s.open;
  std::lock_guard lock(s.opening);
  if (!s.attempted) {
    // Marked as tried only once the try is over: a sound loaded while the device opens must not find it missing.
    s.open = openDevice(s);
    s.attempted = true;
  }
  return s.open;
}

void SoundMixer::programEnding() { state().programEnding = true; }

void SoundMixer::shutdown() {
  auto& s = state();
  if (s.programEnding) {
    detail::SoundDecodes::abandonAll();
    // A worker opening the device holds `opening`: the device is then left as it is.
    std::unique_lock lock(s.opening, std::try_to_lock);
    if (lock.owns_lock() && s.open) {
      for (int i = 0; i < kChannels; ++i)
        if (auto ch = s.slots[i]) ch->release(false);
    }
    return;
  }
  // A decode under way reads the mixer's format; those not started are given up (their sounds stay silent).
  detail::SoundDecodes::cancelAll();
  std::lock_guard lock(s.opening);
  if (s.open) {
    for (int i = 0; i < kChannels; ++i)
      if (auto ch = s.slots[i]) ch->release(false);
    mix().ChannelFinished(nullptr);
    mix().CloseAudio();
    mix().Quit();
    quitSdlSubsystems(SDL_INIT_AUDIO);
  }
  for (auto& f : audio().finished) f.store(0);
  s.open = false;
  s.attempted = false;
}

bool SoundMixer::isOpen() { return state().open; }

bool SoundMixer::unavailable() { return state().attempted && !state().open; }

void SoundMixer::holdDecodes(bool held) { detail::SoundDecodes::hold(held); }

void SoundMixer::setMasterVolume(double volume) {
  auto& s = state();
  s.master = volume;
  for (auto& ch : s.slots)
    if (ch) ch->applyTransform();
}

double SoundMixer::masterVolume() { return state().master; }

int SoundMixer::freeChannels() {
  int n = 0;
  for (auto& ch : state().slots)
    if (!ch) ++n;
  return state().open ? n : 0;
}

void SoundMixer::pumpSoundEvents() {
  auto& s = state();
  // The reports in the order they came: (order, channel, play id).
  std::array<Finished, kChannels> done{};
  std::array<std::uint32_t, kChannels> order{};
  int n = 0;
  for (int c = 0; c < kChannels; ++c) {
    const std::uint64_t packed = audio().finished[c].exchange(0);
    if (packed == 0) continue;
    done[n] = {c, packed >> 32};
    order[n++] = static_cast<std::uint32_t>(packed & 0xffffffffu);
  }
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && order[j] < order[j - 1]; --j) {
      std::swap(order[j], order[j - 1]);
      std::swap(done[j], done[j - 1]);
    }
  for (int i = 0; i < n; ++i) {
    const Finished& f = done[i];
    std::shared_ptr<SoundChannel> ch = s.slots[f.channel];
    // A report for a sound that was stopped, or replaced on that mixer channel, is stale.
    if (!ch || ch->playId_ != f.playId) continue;
    const bool complete = !ch->silentEnd_;
    ch->release(true);
    if (complete && ch->onComplete_) {
      auto handler = ch->onComplete_;
      handler();
    }
  }
}

int SoundMixer::sampleRate() { return state().frequency; }
int SoundMixer::bytesPerFrame() { return state().bytesPerFrame; }

void pumpSoundEvents() { SoundMixer::pumpSoundEvents(); }

namespace detail {

SoundData::SoundData(Mix_Chunk* c) : chunk(c) {
  const double bytesPerMs = SoundMixer::sampleRate() * SoundMixer::bytesPerFrame() / 1000.0;
  lengthMs = c && bytesPerMs > 0 ? c->alen / bytesPerMs : 0.0;
}

SoundData::~SoundData() {
  if (chunk) mix().FreeChunk(chunk);
}

int findFreeSlot() {
  auto& s = state();
  if (!s.open) return -1;
  for (int i = 0; i < SoundMixer::kChannels; ++i)
    if (!s.slots[i] && !mix().Playing(i)) return i;
  return -1;
}

void occupySlot(int channel, std::shared_ptr<SoundChannel> sound, std::uint64_t playId) {
  audio().bytes[channel].store(0);
  audio().playIds[channel].store(playId);
  state().slots[channel] = std::move(sound);
}

void vacateSlot(int channel) {
  audio().playIds[channel].store(0);
  state().slots[channel].reset();
}

std::uint64_t bytesPlayed(int channel) { return audio().bytes[channel].load(); }

bool watchChannel(int channel) {
  // A start that failed may have left one behind; two would count twice.
  mix().UnregisterEffect(channel, countBytes);
  return mix().RegisterEffect(channel, countBytes, nullptr, nullptr) != 0;
}

void reportFinished(int channel, std::uint64_t playId) { noteFinished(audio(), channel, playId); }

std::uint64_t nextPlayId() { return ++state().lastPlayId; }

std::vector<std::shared_ptr<SoundChannel>> heldChannels() {
  std::vector<std::shared_ptr<SoundChannel>> held;
  for (auto& slot : state().slots)
    if (slot) held.push_back(slot);
  return held;
}

}  // namespace detail

}  // namespace platform
