// The built stand-in sounds mixed as the game plays them at full volume (the volume, music and sounds options at
// 100 %): SDL_mixer decodes each to the device's 16-bit format and adds every channel to the output, saturating at
// full scale. The busiest combat moment (a combat's three loops, and six effects started together with their peaks
// on the loops' loudest instant) must fit under full scale, with each sound still heard.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/media/MixerLibrary.h"
#include "platform/media/SoundMixer.h"
#include "scripts/ResourceIds.h"
#include "../support/TestPaths.h"

namespace {

namespace ids = scripts::res::sound;
using platform::SoundMixer;

// A built sound decoded by SDL_mixer: interleaved 16-bit samples of the device's channels.
struct Decoded {
  std::vector<Sint16> samples;
  size_t channels = 2;
  size_t frames() const { return samples.size() / channels; }
  // The frame holding the sound's largest sample, or its largest of one sign (+1 or -1).
  size_t loudestFrame(int sign = 0) const {
    size_t at = 0;
    int peak = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
      const int v = sign ? sign * int(samples[i]) : std::abs(int(samples[i]));
      if (v > peak) peak = v, at = i;
    }
    return at / channels;
  }
  int peak() const { return samples.empty() ? 0 : std::abs(int(samples[loudestFrame() * channels])); }
};

class StandInMix : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(SoundMixer::init());
  }
  static void TearDownTestSuite() { SoundMixer::shutdown(); }

  void SetUp() override {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    platform::mix().QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(format, AUDIO_S16SYS) << "the mixer's output format";
    outputChannels = size_t(channels);
  }

  Decoded load(int id, bool music) const {
    const std::string path = std::string(FD_BUILD_DIR) + (music ? "/assets/music/" : "/assets/sfx/") + "sound-" +
                             std::to_string(id) + ".ogg";
    Decoded d;
    d.channels = outputChannels;
    Mix_Chunk* chunk = platform::mix().LoadWAV(path.c_str());
    EXPECT_NE(chunk, nullptr) << path << ": " << SDL_GetError();
    if (!chunk) return d;
    const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    d.samples.assign(s, s + chunk->alen / sizeof(Sint16));
    platform::mix().FreeChunk(chunk);
    return d;
  }

  // The loudest of these sounds.
  Decoded loudest(std::initializer_list<int> choices) const {
    Decoded best;
    for (int id : choices) {
      Decoded d = load(id, false);
      if (best.samples.empty() || d.peak() > best.peak()) best = std::move(d);
    }
    return best;
  }

  size_t outputChannels = 2;
};

// Adds `sound` into `out` with its frame `from` on output frame `at`, as SDL_mixer adds a channel at full volume
// (the part before the output's start is left out).
void mixIn(std::vector<Sint16>& out, const Decoded& sound, long at, size_t from, size_t channels) {
  const long outFrames = long(out.size() / channels);
  long start = at - long(from);
  size_t skip = 0;
  if (start < 0) skip = size_t(-start), start = 0;
  if (skip >= sound.frames() || start >= outFrames) return;
  const size_t frames = std::min(sound.frames() - skip, size_t(outFrames - start));
  SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data() + size_t(start) * channels),
                     reinterpret_cast<const Uint8*>(sound.samples.data() + skip * channels), AUDIO_S16SYS,
                     Uint32(frames * channels * sizeof(Sint16)), SDL_MIX_MAXVOLUME);
}

// A loop playing on through `out`, with its frame `from` on output frame `at`.
void mixLooped(std::vector<Sint16>& out, const Decoded& loop, long at, size_t from, size_t channels) {
  const long n = long(loop.frames());
  if (n == 0) return;
  long first = at - long(from);
  while (first > 0) first -= n;
  for (long s = first; s < long(out.size() / channels); s += n) mixIn(out, loop, s, 0, channels);
}

int clippedSamples(const std::vector<Sint16>& out) {
  return int(std::count_if(out.begin(), out.end(), [](Sint16 s) { return s == 32767 || s == -32768; }));
}

}  // namespace

TEST_F(StandInMix, TheBusiestCombatMomentAtFullVolumeNeverClips) {
  // Each combat's loops, as the background music chooses them: the ambience (which goes on from the station, so
  // at any point of its loop), then the base and action music, started together as the combat begins.
  struct Combat {
    const char* name;
    int ambience, base, action;
  };
  const Combat combats[] = {
      {"normal", ids::SpaceAmbience, ids::NormalBaseMusic, ids::NormalActionMusic},
      {"meteors", ids::SpaceAmbience, ids::MeteorsBaseMusic, ids::MeteorsActionMusic},
      {"nebula", ids::SpaceAmbience, ids::NebulaBaseMusic, ids::NebulaActionMusic},
      {"storm", ids::StormAmbience, ids::StormBaseMusic, ids::StormActionMusic},
      {"wind", ids::WindAmbience, ids::WindBaseMusic, ids::WindActionMusic},
      {"wreckage", ids::SpaceAmbience, ids::WreckageBaseMusic, ids::WreckageActionMusic},
      {"boss", ids::SpaceAmbience, ids::BossMusicA, ids::BossMusicB},
      {"final boss", ids::SpaceAmbience, ids::BossMusicB, ids::BossMusicC},
  };
  // The busiest moment: the player's loudest weapon, its blast destroying two ships (the explosions' two
  // channels) and taking a third's shield down, a collision, and a storm's thunder, all in one frame.
  const Decoded weapon = loudest({ids::HammerFireSound0, ids::HammerFireSound1, ids::BalistaFireSound0,
                                  ids::BalistaFireSound1, ids::DaggerFireSound0, ids::DaggerFireSound1,
                                  ids::DaggerFireSound2, ids::StaffFireSound0, ids::StaffFireSound1,
                                  ids::ShotgunSound, ids::LauncherSound, ids::BeamSound, ids::SwordSound});
  const Decoded explosion = load(ids::ExplosionSound, false), shieldDown = load(ids::ShieldDownSound, false),
                collision = load(ids::CollisionSound, false);
  const Decoded thunder = loudest({ids::Thunder01, ids::Thunder02, ids::Thunder03});
  const Decoded* moment[] = {&weapon, &explosion, &explosion, &shieldDown, &collision, &thunder};
  // Heard: quieter than full scale is the point, silence is not (a thirtieth of full scale, some -30 dB).
  constexpr int kHeard = 32768 / 30;
  for (const Decoded* e : moment) EXPECT_GT(e->peak(), kHeard) << "an effect of the moment is all but silent";

  const size_t ch = outputChannels;
  for (const Combat& c : combats) {
    SCOPED_TRACE(c.name);
    const Decoded ambience = load(c.ambience, true), base = load(c.base, true), action = load(c.action, true);
    for (const Decoded* m : {&ambience, &base, &action}) EXPECT_GT(m->peak(), kHeard) << "a loop is all but silent";
    ASSERT_GT(base.frames(), 0u);
    // Two passes of the loops; the loudest instant of the second has every effect's lead-in before it.
    const size_t loop = base.frames();
    std::vector<Sint16> out(2 * loop * ch, 0);
    mixLooped(out, base, 0, 0, ch);
    mixLooped(out, action, 0, 0, ch);
    size_t loudest = loop;
    int loudestSample = -1;
    for (size_t i = loop * ch; i < out.size(); ++i)
      if (std::abs(int(out[i])) > loudestSample) loudestSample = std::abs(int(out[i])), loudest = i / ch;
    const int sign = out[loudest * ch] < 0 ? -1 : 1;
    // The ambience and every effect with its own loudest sample of that sign on that instant: the worst case.
    mixLooped(out, ambience, long(loudest), ambience.loudestFrame(sign), ch);
    for (const Decoded* e : moment) mixIn(out, *e, long(loudest), e->loudestFrame(sign), ch);

    int top = 0;
    for (Sint16 s : out) top = std::max(top, std::abs(int(s)));
    EXPECT_EQ(clippedSamples(out), 0) << "loudest sample " << top << " of 32767";
  }
}
