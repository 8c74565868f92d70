#include "SoundSynth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace databuild {
namespace {

constexpr double kPi = 3.14159265358979323846;

// xorshift32: a small generator whose sequence depends only on the seed.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x1234567u) {}
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Peak levels, of full scale. The mixer adds its channels and saturates at full scale, so the busiest moment of
// play has to fit whole: a combat's base and action music and its ambience, with six effects started in one frame
// (a weapon, two explosions, a shield down, a collision, a thunder): 2 x 0.06 + 0.05 + 6 x 0.11 = 0.83, the
// rest for the encoder's overshoot (a decoded sound peaks above the level it was made at: a noise or a square wave
// by up to a half, so those are made lower). The effects stand above the music.
constexpr double kEffectPeak = 0.11;
constexpr double kMusicPeak = 0.06;
constexpr double kAmbiencePeak = 0.05;

bool contains(const std::string& text, const char* word) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find(word) != std::string::npos;
}

}  // namespace

SoundStyle styleForName(const std::string& name, bool streaming) {
  if (contains(name, "ambience")) return SoundStyle::Ambience;
  if (streaming || contains(name, "music")) return SoundStyle::Loop;
  if (contains(name, "explosion") || contains(name, "collision") || contains(name, "shock")) return SoundStyle::Noise;
  if (contains(name, "alarm") || contains(name, "alert") || contains(name, "denied") || contains(name, "countdown"))
    return SoundStyle::Alarm;
  if (contains(name, "jump") || contains(name, "shot") || contains(name, "energy") || contains(name, "shield"))
    return SoundStyle::Sweep;
  if (contains(name, "unlock") || contains(name, "achievement") || contains(name, "banner") || contains(name, "equip"))
    return SoundStyle::Chime;
  return SoundStyle::Blip;
}

double defaultSeconds(SoundStyle style) {
  switch (style) {
    case SoundStyle::Blip: return 0.12;
    case SoundStyle::Sweep: return 0.35;
    case SoundStyle::Noise: return 0.6;
    case SoundStyle::Alarm: return 0.5;
    case SoundStyle::Chime: return 0.6;
    case SoundStyle::Loop: return 4.0;
    case SoundStyle::Ambience: return 4.0;
  }
  return 0.3;
}

std::vector<float> synthesise(const SoundRequest& r) {
  const int n = std::max(1, static_cast<int>(r.seconds * r.sampleRate));
  std::vector<float> out(static_cast<size_t>(n), 0.0f);
  Noise noise(static_cast<uint32_t>(r.id) * 2654435761u);
  const double base = 220.0 * std::pow(2.0, (r.id % 24) / 12.0);  // a pitch of its own per id
  const double sr = r.sampleRate;
  double phase = 0.0;
  float low = 0.0f;
  for (int i = 0; i < n; ++i) {
    const double t = i / sr;
    const double u = static_cast<double>(i) / n;  // 0..1 through the sound
    double v = 0.0;
    switch (r.style) {
      case SoundStyle::Blip:
        phase += 2 * kPi * base * 2 / sr;
        v = std::sin(phase) * (1.0 - u) * kEffectPeak;
        break;
      case SoundStyle::Sweep: {
        const bool up = (r.id % 2) == 0;
        const double f = up ? base * (1.0 + 3.0 * u) : base * (4.0 - 3.0 * u);
        phase += 2 * kPi * f / sr;
        v = std::sin(phase) * (1.0 - u) * kEffectPeak;
        break;
      }
      case SoundStyle::Noise:
        low += 0.25f * (noise.next() - low);
        // Rounded off (tanh): loud for its peak.
        v = std::tanh(low * 4.0) * std::exp(-5.0 * u) * kEffectPeak * 0.75;
        break;
      case SoundStyle::Alarm: {
        const double f = (static_cast<int>(t * 8) % 2) ? base * 2 : base * 1.5;
        phase += 2 * kPi * f / sr;
        v = (std::sin(phase) > 0 ? 0.7 : -0.7) * (1.0 - 0.5 * u) * kEffectPeak;
        break;
      }
      case SoundStyle::Chime: {
        const double f = base * (u < 0.33 ? 2.0 : (u < 0.66 ? 2.52 : 3.0));
        phase += 2 * kPi * f / sr;
        v = std::sin(phase) * std::exp(-3.0 * std::fmod(u, 0.33)) * kEffectPeak;
        break;
      }
      case SoundStyle::Loop: {
        // A four-note arpeggio, each note an eighth of the loop, with a soft bass under it.
        static constexpr double steps[] = {1.0, 1.2599, 1.4983, 2.0, 1.4983, 1.2599, 1.0, 0.7491};
        const int note = static_cast<int>(u * 8) % 8;
        const double noteU = std::fmod(u * 8, 1.0);
        phase += 2 * kPi * base * steps[note] / sr;
        v = (std::sin(phase) * 0.7 * std::exp(-2.5 * noteU) + std::sin(2 * kPi * base * 0.5 * t) * 0.3) * kMusicPeak;
        break;
      }
      case SoundStyle::Ambience:
        low += 0.02f * (noise.next() - low);
        v = std::tanh(low * 8.0 + std::sin(2 * kPi * base * 0.25 * t) * 0.15) * kAmbiencePeak * 0.85;
        break;
    }
    // Short fades at both ends keep the start and the loop point free of clicks.
    const double edge = std::min(1.0, std::min(t, (n - i) / sr) / 0.005);
    out[static_cast<size_t>(i)] = static_cast<float>(std::clamp(v * edge, -1.0, 1.0));
  }
  return out;
}

std::vector<uint8_t> encodeOggVorbis(const std::vector<float>& samples, int sampleRate, int serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, sampleRate, 0.1f) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis encoder refused the sample rate " + std::to_string(sampleRate));
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  std::vector<uint8_t> out;
  auto writePage = [&out](const ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page og;
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);

  const size_t chunk = 1024;
  size_t pos = 0;
  bool eos = false;
  bool ended = false;
  while (!eos) {
    const size_t count = std::min(chunk, samples.size() - pos);
    if (count == 0) {
      if (ended) break;
      vorbis_analysis_wrote(&vd, 0);
      ended = true;
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(count));
      std::copy(samples.begin() + static_cast<long>(pos), samples.begin() + static_cast<long>(pos + count), buffer[0]);
      vorbis_analysis_wrote(&vd, static_cast<int>(count));
      pos += count;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          writePage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace databuild
