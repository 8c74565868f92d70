/*
 * Drives the static Script sound calls against a test world and reads the outcome back from the
 * engine's channel list. The mixer is started once for the whole suite, while each test gets its
 * own world with two sounds and a font registered as resources. Several tests fill channels with
 * looping sounds first, so that a channel cannot fall free by itself before it is checked. The
 * master volume is static and outlives a test, so it is put back to 1 both before and after each
 * one.
 */
#include <gtest/gtest.h>

#include "ApiWorld.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/SoundChannel.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundMixer.h"
#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

using namespace orlinth;
using platform::SoundMixer;

namespace {

struct ScriptSoundsTest : ::testing::Test {
  static void SetUpTestSuite() { ASSERT_TRUE(SoundMixer::init()); }
  static void TearDownTestSuite() { SoundMixer::shutdown(); }

  apitest::ApiWorld world;
  std::shared_ptr<Sound> beep, boom;
  std::shared_ptr<Font> font;

  void SetUp() override {
    // Has to come before the sounds are made: beep is expected to hold a loaded source as soon as
    // it is constructed.
    platform::Assets::initialize(std::make_shared<apitest::SoundLibrary>());
    beep = std::make_shared<Sound>(7, "Beep", false, false, 0, 1, "ogg");
    boom = std::make_shared<Sound>(8, "Boom", false, false, 0, 1, "ogg");
    ASSERT_TRUE(beep->src && beep->src->isLoaded());
    font = std::make_shared<Font>(9, -1, "Main", false);
    Data::instance->resources[7] = beep;
    Data::instance->resources[8] = boom;
    Data::instance->resources[9] = font;
    SoundChannel::masterVolume = 1.0;
  }
  void TearDown() override {
    // gtest calls TearDown before the fixture's members are destroyed, so the world still exists
    // here. The stop comes before the pump, so that events it raises can be handled too.
    Script::stopAllSounds();
    SoundMixer::pumpSoundEvents();
    SoundChannel::masterVolume = 1.0;
  }
  // The index is not checked, so callers must stay within 0 to Script::CHANNELS - 1; the cast
  // would turn a negative number into a huge one.
  SoundChannel& channel(int ch) { return *world.engine->channels[static_cast<size_t>(ch)]; }
};

TEST_F(ScriptSoundsTest, LookupsByIdAndName) {
  EXPECT_EQ(Script::getSound(7), beep);
  EXPECT_EQ(Script::getSound(4242), nullptr);
  EXPECT_EQ(Script::getFont(9), font);
  EXPECT_EQ(Script::getSoundByName("Boom"), boom);
  EXPECT_EQ(Script::getSoundByName("boom"), nullptr);
  // Id 9 holds the font and 7 a sound, so each is asked for as the other kind. An unknown id gives
  // null, but one of the wrong kind throws.
  for (int wrongKind : {9, 7}) {
    try {
      if (wrongKind == 9) Script::getSound(wrongKind);
      else Script::getFont(wrongKind);
      ADD_FAILURE() << "no error for id " << wrongKind;
    } catch (const rt::ScriptError& e) {
      EXPECT_STREQ(e.what(), "Invalid Cast");
    }
  }
}

TEST_F(ScriptSoundsTest, PlaySoundTakesTheFirstFreeChannel) {
  rt::TraceCapture traces;
  for (int ch = 0; ch < 3; ++ch) Script::loopSoundOnChannel(beep, ch);
  Script::playSound(boom);
  EXPECT_EQ(channel(3).currentClip, boom);
  // Channels 0 to 3 are busy now. Freeing 1 shows that the search begins at the lowest channel
  // again instead of going on to 4.
  Script::stopSoundOnChannel(1);
  EXPECT_TRUE(channel(1).isFree());
  Script::playSound(beep);
  EXPECT_EQ(channel(1).currentClip, beep);

  Script::loopSound(beep);  // channel 4
  Script::pauseSoundOnChannel(4);
  EXPECT_FALSE(channel(4).isFree());  // a paused channel stays taken
  Script::playSound(boom);
  EXPECT_EQ(channel(5).currentClip, boom);
  Script::resumeSoundOnChannel(4);
  EXPECT_FALSE(channel(4).isFree());

  Script::playSound(nullptr);
  EXPECT_TRUE(channel(6).isFree());
  EXPECT_TRUE(traces.records().empty());

  // Takes over channels that are still in use, including 3 and 5 with boom on them, so any boom
  // found afterwards would come from the two calls below.
  for (int ch = 0; ch < Script::CHANNELS; ++ch) Script::loopSoundOnChannel(beep, ch);
  Script::playSound(boom);
  Script::loopSound(boom);
  EXPECT_TRUE(traces.contains("No channels available to play sound"));
  EXPECT_TRUE(traces.contains("No channels available to loop sound"));
  for (int ch = 0; ch < Script::CHANNELS; ++ch) EXPECT_EQ(channel(ch).currentClip, beep) << ch;

  Script::stopAllSounds();
  for (int ch = 0; ch < Script::CHANNELS; ++ch) EXPECT_TRUE(channel(ch).isFree()) << ch;
}

// With every channel busy each sound asked for is dropped and traced, every time, and the engine's end adds nothing.
TEST_F(ScriptSoundsTest, EverySoundDroppedWithEveryChannelBusyIsTraced) {
  for (int ch = 0; ch < Script::CHANNELS; ++ch) Script::loopSoundOnChannel(beep, ch);
  // Capturing starts once the channels are full, so the list holds only what the dropped sounds
  // report.
  rt::TraceCapture traces;
  for (int i = 0; i < 3; ++i) Script::playSound(boom);
  Script::loopSound(boom);
  Script::playSound(boom);
  Script::loopSound(boom);
  const std::string once = "No channels available to play sound", looped = "No channels available to loop sound";
  EXPECT_EQ(traces.messages(), (std::vector<std::string>{once, once, once, looped, once, looped}));
  for (int ch = 0; ch < Script::CHANNELS; ++ch) EXPECT_EQ(channel(ch).currentClip, beep) << ch;
  Script::stopAllSounds();
  // The engine is ended while the capture is still open; the count must stay at the six messages
  // above.
  world.engine->cleanup();
  world.engine.reset();
  EXPECT_EQ(traces.messages().size(), 6u) << ::testing::PrintToString(traces.messages());
}

TEST_F(ScriptSoundsTest, VolumesMultiplyAndFadesReachOnlyPlayingChannels) {
  Script::loopSoundOnChannel(beep, 3);
  Script::setVolumeForChannel(0.5, 3);
  Script::setVolumeForAllSounds(0.5);
  EXPECT_DOUBLE_EQ(channel(3).volume, 0.5);
  EXPECT_DOUBLE_EQ(SoundChannel::masterVolume, 0.5);
  // The channel's own volume and the master volume are kept apart and multiplied for the playing
  // sound: 0.5 * 0.5 = 0.25.
  EXPECT_DOUBLE_EQ(channel(3).currentSound->soundTransform().volume, 0.25);

  Script::fadeOutForAllSounds(2);
  EXPECT_TRUE(platform::tween::Actuate::hasTweens(&channel(3).transform));
  EXPECT_FALSE(platform::tween::Actuate::hasTweens(&channel(4).transform));
  // Moves the tween clock 2500 ms ahead, past the end of the 2 second fade, without waiting for
  // it.
  platform::tween::Actuate::update(platform::tween::Actuate::now() + 2500);
  EXPECT_DOUBLE_EQ(channel(3).transform.volume, 0);

  Script::mute();
  Script::unmute();
  EXPECT_DOUBLE_EQ(channel(3).volume, 0.5);
}

TEST_F(ScriptSoundsTest, QueriesAnswerZeroWhenNothingIsThere) {
  // 40 and -1 lie outside the channel list, while 0 is a real channel with nothing playing.
  struct Case {
    int ch;
    double position, length;
  } cases[] = {{40, 0, 0}, {-1, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Script::getPositionForChannel(c.ch), c.position) << c.ch;
    EXPECT_EQ(Script::getSoundLengthForChannel(c.ch), c.length) << c.ch;
  }
  EXPECT_EQ(Script::getSoundLength(nullptr), 0);
  EXPECT_NEAR(Script::getSoundLength(beep), 100, 5);
  Script::playSoundOnChannel(beep, 2);
  EXPECT_NEAR(Script::getSoundLengthForChannel(2), 100, 5);
  EXPECT_GE(Script::getPositionForChannel(2), 0);
  // Called by name, the function takes dynamic values, so a font can arrive where a sound is
  // expected.
  EXPECT_EQ(Script::staticFunction("getSoundLength")(rt::Value(font)).toFloat(), 0);  // a font is no sound
}

TEST_F(ScriptSoundsTest, AChannelOutsideTheListIsTracedAndChangesNothing) {
  rt::TraceCapture traces;
  Script::playSoundOnChannel(beep, 32);
  Script::loopSoundOnChannel(beep, -1);
  Script::setVolumeForChannel(0.1, 99);
  Script::fadeInSoundOnChannel(32, 1);
  Script::pauseSoundOnChannel(-5);
  // One record for each of the five calls, whether the index is negative or too large.
  EXPECT_EQ(traces.records().size(), 5u);
  EXPECT_TRUE(traces.contains("playSoundOnChannel: no sound channel 32"));
  for (int ch = 0; ch < Script::CHANNELS; ++ch) EXPECT_TRUE(channel(ch).isFree());
}

}  // namespace
