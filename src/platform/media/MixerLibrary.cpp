/*
 * Loads SDL_mixer at run time and fills a table of function pointers from it. The first
 * mixerLibrary call does the work and later calls return the same answer, a complete table or
 * null, so callers never receive a partly filled one.
 */
#include "platform/media/MixerLibrary.h"

#include <dlfcn.h>

#include <string>

#include "runtime/Trace.h"

namespace platform {

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

// F is deduced from the table's field, so the untyped address from dlsym takes the type
// SDL_mixer.h declares.
template <typename F>
bool bind(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

const MixerLibrary* open() {
  static MixerLibrary m;
  // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
  // rather than a later call.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    rt::trace(std::string("Sound is off: ") + kLibrary + " could not be loaded (" + (why ? why : "not found") +
              "); install libsdl2-mixer-2.0-0");
    return nullptr;
  }
  // The chain stops at the first name not found.
  const bool all =
      bind(library, "Mix_Init", m.Init) && bind(library, "Mix_Quit", m.Quit) &&
      bind(library, "Mix_OpenAudio", m.OpenAudio) && bind(library, "Mix_CloseAudio", m.CloseAudio) &&
      bind(library, "Mix_QuerySpec", m.QuerySpec) && bind(library, "Mix_AllocateChannels", m.AllocateChannels) &&
      bind(library, "Mix_ChannelFinished", m.ChannelFinished) && bind(library, "Mix_LoadWAV", m.LoadWAV) &&
      bind(library, "Mix_FreeChunk", m.FreeChunk) && bind(library, "Mix_PlayChannel", m.PlayChannel) &&
      bind(library, "Mix_FadeInChannel", m.FadeInChannel) && bind(library, "Mix_FadeOutChannel", m.FadeOutChannel) &&
      bind(library, "Mix_HaltChannel", m.HaltChannel) && bind(library, "Mix_Pause", m.Pause) &&
      bind(library, "Mix_Resume", m.Resume) && bind(library, "Mix_Playing", m.Playing) &&
      bind(library, "Mix_Volume", m.Volume) && bind(library, "Mix_SetPanning", m.SetPanning) &&
      bind(library, "Mix_RegisterEffect", m.RegisterEffect) && bind(library, "Mix_UnregisterEffect", m.UnregisterEffect);
  if (!all) {
    rt::trace(std::string("Sound is off: ") + kLibrary + " lacks a call this program needs");
    return nullptr;
  }
  return &m;
}

}  // namespace

const MixerLibrary* mixerLibrary() {
  // Initialising a function's static is thread-safe: simultaneous first callers wait for one open.
  // A null result is kept as well, so a failure isn't retried.
  static const MixerLibrary* loaded = open();
  return loaded;
}

}  // namespace platform
