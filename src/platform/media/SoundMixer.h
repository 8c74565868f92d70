#pragma once
// The audio device and its mixer channels, shared by every playing sound.
#include <cstddef>

namespace platform {

// Opens the audio device through SDL_mixer with the engine's 32 channels plus a reserve, holds the master volume,
// and hands completion events from the mixer's thread to the game thread (pumpSoundEvents). Game thread only.
class SoundMixer {
public:
  static constexpr int kEngineChannels = 32;
  static constexpr int kReserveChannels = 8;
  static constexpr int kChannels = kEngineChannels + kReserveChannels;

  // Opens the device once, from any thread; the first decode of a sound does it. False (traced once) when there
  // is no audio: sounds are then silent.
  static bool init();
  // Stops every sound without completion calls and closes the device; init may open it again.
  static void shutdown();
  // Said once the program is ending: shutdown then stops every sound and the decodes not started, but waits
  // neither for a decode under way nor for the device's audio thread, and leaves the device for the system to
  // close as the process ends.
  static void programEnding();
  static bool isOpen();
  // Opening was tried and failed: sounds stay silent.
  static bool unavailable();
  // While held, the sounds loaded are decoded by no worker: each waits for the hold to end, or is decoded by the
  // first use of its samples on that thread. The window holds it until its first frame is on screen.
  static void holdDecodes(bool held);

  // Scales every channel's volume; 0 to 1, 1 at start.
  static void setMasterVolume(double volume);
  static double masterVolume();

  // Mixer channels not held by a playing or paused sound. A sound that has ended keeps its channel until its
  // completion is delivered by pumpSoundEvents.
  static int freeChannels();

  // Delivers, on the calling (game) thread, the completion calls of the sounds that ended since the last call, and
  // frees their channels. The frame loop calls it once per frame.
  static void pumpSoundEvents();

  // Output format, for converting between bytes and milliseconds.
  static int sampleRate();
  static int bytesPerFrame();
};

// Same as SoundMixer::pumpSoundEvents.
void pumpSoundEvents();

}  // namespace platform
