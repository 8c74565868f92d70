#pragma once
#include <memory>
#include <string>

#include "orlinth/models/Resource.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"

namespace orlinth {

// Sound: the resource of one sound effect or piece of music. An effect's data is loaded once, when the record is
// made (decoded in the background; a start waits for it); music is fetched from its file afresh at every start.
// Owns its loaded data (`src`).
class Sound : public rt::Registered<Sound, Resource> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.Sound";
  // A looped sound repeats this many times (Utils.INTEGER_MAX).
  static constexpr int LOOP_COUNT = 100000000;

  // Atlas -1 until the reader sets it; `ext` is always "ogg", whatever is passed. Loads an effect at once.
  Sound(int ID, std::string name, bool streaming, bool looping, double panning, double volume, std::string ext);

  void loadGraphics() override;
  void unloadGraphics() override;
  // Starts the sound once (or looped) from position ms; channelNum is not used. Null when there is no data.
  std::shared_ptr<platform::SoundChannel> play(int channelNum = 0, double position = 0);
  std::shared_ptr<platform::SoundChannel> loop(int channelNum = 0, double position = 0);
  // Stops every engine channel that plays this sound's data.
  void stopInstances();

  // "assets/sfx/sound-87.ogg" for an effect, "assets/music/sound-87.ogg" for music.
  std::string assetPath() const;

  bool streaming;
  bool looping;   // kept with the record; a channel loops only through loopSound
  double panning; // kept with the record; not applied
  double volume;  // overwritten with the channel's effective volume at each start
  std::string ext;
  std::shared_ptr<platform::Sound> src;

private:
  std::shared_ptr<platform::SoundChannel> start(int loops, double position);
  void fetch();
};

using SoundPtr = std::shared_ptr<Sound>;

}  // namespace orlinth
