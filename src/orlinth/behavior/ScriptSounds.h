#pragma once
// ScriptSounds: the sound and font operations of the script API (Script derives from it). Sounds play on the
// engine's 32 numbered channels; volumes are fractions 0 to 1 times the master volume, fades last `time` seconds,
// positions and lengths are milliseconds. A channel number outside 0 .. 31 is traced and changes nothing.
#include <memory>
#include <string>

#include "orlinth/behavior/ScriptStatics.h"

namespace orlinth {

class Font;
class Sound;

class ScriptSounds {
public:
  // ---- lookup: null when the id names no resource, the text error "Invalid Cast" for another kind ----
  static std::shared_ptr<Sound> getSound(int id);
  // The first sound of exactly that name, or null.
  static std::shared_ptr<Sound> getSoundByName(const std::string& name);
  static std::shared_ptr<Font> getFont(int id);

  // ---- playing ----
  // Once (looped) on the first free channel; with none free, traced and dropped. A null sound does nothing.
  static void playSound(const std::shared_ptr<Sound>& sound);
  static void loopSound(const std::shared_ptr<Sound>& sound);
  // Whatever the channel played is stopped first.
  static void playSoundOnChannel(const std::shared_ptr<Sound>& sound, int channel);
  static void loopSoundOnChannel(const std::shared_ptr<Sound>& sound, int channel);
  static void stopSoundOnChannel(int channel);
  // A paused channel stays taken; resuming plays on from where it paused.
  static void pauseSoundOnChannel(int channel);
  static void resumeSoundOnChannel(int channel);
  static void stopAllSounds();

  // ---- volume and fades ----
  static void setVolumeForChannel(double volume, int channel);
  // The master volume; applied at once to every channel.
  static void setVolumeForAllSounds(double volume);
  static void fadeInSoundOnChannel(int channel, double time);
  static void fadeOutSoundOnChannel(int channel, double time);
  static void fadeInForAllSounds(double time);
  static void fadeOutForAllSounds(double time);
  static void mute() {}
  static void unmute() {}

  // ---- queries: 0 for a channel outside the list or with nothing loaded ----
  static double getPositionForChannel(int channel);
  static double getSoundLengthForChannel(int channel);
  static double getSoundLength(const std::shared_ptr<Sound>& sound);

  static void addStatics(StaticTable& table);
};

}  // namespace orlinth
