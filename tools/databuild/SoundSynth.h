#pragma once
// SoundSynth: makes short placeholder sounds and loops from a fixed seed and encodes them as
// Ogg Vorbis, so the same request always gives the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace databuild {

enum class SoundStyle { Blip, Sweep, Noise, Alarm, Chime, Loop, Ambience };

struct SoundRequest {
  int id = 0;
  SoundStyle style = SoundStyle::Blip;
  double seconds = 0.3;
  int sampleRate = 22050;
};

// Chooses a style from a sound's name ("ExplosionSound" is noise, "...Music" a loop, ...).
SoundStyle styleForName(const std::string& name, bool streaming);
double defaultSeconds(SoundStyle style);

std::vector<float> synthesise(const SoundRequest& request);
// Mono Ogg Vorbis; the stream serial number is derived from `serial`.
std::vector<uint8_t> encodeOggVorbis(const std::vector<float>& samples, int sampleRate, int serial);

}  // namespace databuild
