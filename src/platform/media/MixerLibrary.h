#pragma once
// SDL_mixer, opened on the first sound rather than linked: it and the codec libraries it brings (FluidSynth,
// GLib, JACK, ...) would add milliseconds to every start, and the first sound loads on the data thread while the
// window opens. Only the calls the sound code makes; SDL_mixer.h gives their types.
#include <SDL_mixer.h>

namespace platform {

struct MixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_ChannelFinished) ChannelFinished;
  decltype(&Mix_LoadWAV) LoadWAV;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_FadeInChannel) FadeInChannel;
  decltype(&Mix_FadeOutChannel) FadeOutChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_SetPanning) SetPanning;
  decltype(&Mix_RegisterEffect) RegisterEffect;
  decltype(&Mix_UnregisterEffect) UnregisterEffect;
};

// The library, opened once from whichever thread asks first; null, traced once, when it cannot be loaded or
// lacks a call.
const MixerLibrary* mixerLibrary();

// The opened library: only where mixerLibrary() has given it (every call once the mixer is open).
inline const MixerLibrary& mix() { return *mixerLibrary(); }

}  // namespace platform
