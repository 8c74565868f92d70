#pragma once
// Inside of the sound layer: decoded samples and the table of mixer channels. Only src/platform/media uses this.
#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace platform {
class SoundChannel;
}

namespace platform::detail {

// Decoded samples of one sound file, in the mixer's output format; freed when the last user lets go.
struct SoundData {
  Mix_Chunk* chunk = nullptr;
  double lengthMs = 0.0;
  explicit SoundData(Mix_Chunk* c);
  ~SoundData();
  SoundData(const SoundData&) = delete;
  SoundData& operator=(const SoundData&) = delete;
};

// A mixer channel that no sound holds, or -1.
int findFreeSlot();
// Gives the mixer channel to a sound about to start; its finish will be reported under `playId`.
void occupySlot(int channel, std::shared_ptr<SoundChannel> sound, std::uint64_t playId);
// Forgets the holder of a channel; a finish reported for it afterwards is ignored.
void vacateSlot(int channel);
// Bytes the mixer has taken from the channel's sound since it started.
std::uint64_t bytesPlayed(int channel);
// Registers the effect that counts bytesPlayed; needed again at every start.
bool watchChannel(int channel);
// Reports a finish as the mixer would (for a start with nothing left to play).
void reportFinished(int channel, std::uint64_t playId);
std::uint64_t nextPlayId();
// The sounds holding a mixer channel.
std::vector<std::shared_ptr<SoundChannel>> heldChannels();

}  // namespace platform::detail
