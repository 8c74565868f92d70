// The engine's sound channels on SDL's dummy audio driver: starts, completion on the game thread, pause and resume,
// volumes and fades.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "FixtureSupport.h"
#include "orlinth/Engine.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/SoundChannel.h"
#include "platform/display/Sprite.h"
#include "platform/media/SoundMixer.h"
#include "platform/tween/Actuate.h"
#include "runtime/Function.h"
#include "runtime/Trace.h"

using namespace orlinth;
using platform::SoundMixer;

namespace {

// Plays real sounds through an engine built on the basic data folder. The end of a sound reaches
// the listeners inside SoundMixer::pumpSoundEvents, so tests wait with pumpUntil, and the inPump
// flag lets the callbacks made by listen record whether they ran within that call. The mixer is
// opened once for the suite, while folder, engine and beep are rebuilt for each test.
// SoundChannel::masterVolume is static and is therefore set back before and after each test.
class SoundChannelTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(SoundMixer::init()); }
  static void TearDownTestSuite() { SoundMixer::shutdown(); }

  void SetUp() override {
    dir = std::make_unique<fixture::DataDir>("basic");
    // The folder has to be in place before the engine and the sound are made: beep loads its file
    // in its constructor, as the check of src shows.
    fixture::useFolder(dir->root());
    engine = std::make_unique<Engine>(platform::Sprite::create(), EngineOptions{false, false});
    ASSERT_EQ(engine->channels.size(), 32u);
    beep = std::make_shared<Sound>(7, "Beep", false, false, 0, 1, "mp3");
    ASSERT_TRUE(beep->src) << "assets/sfx/sound-7.ogg";
    SoundChannel::masterVolume = 1.0;
  }
  void TearDown() override {
    // Channels are stopped while the engine that owns them still exists. The pump after its end
    // drains what is still queued, so that nothing is left for the next test.
    for (auto& c : engine->channels) c->stopSound();
    engine.reset();
    beep.reset();
    SoundMixer::pumpSoundEvents();
    SoundChannel::masterVolume = 1.0;
    Data::reset();
    platform::Assets::reset();
  }

  // Pumps like the frame loop until the condition holds (false when it never does).
  bool pumpUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < limit) {
      inPump = true;
      SoundMixer::pumpSoundEvents();
      inPump = false;
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  // Registers one callback for a target, either a channel number or a sound, and replaces a list
  // already set for it. The callback holds a reference to log, so log must outlive every pump that
  // can still report an end.
  void listen(const rt::Value& target, std::vector<std::string>& log, const std::string& tag) {
    auto list = rt::newList();
    const auto gameThread = std::this_thread::get_id();
    list->push(rt::Value(rt::fn([&log, tag, gameThread, this](rt::Args) {
      log.push_back(tag + (std::this_thread::get_id() == gameThread && inPump ? "@pump" : "@elsewhere"));
      return rt::Value();
    })));
    if (!engine->tables.soundListeners) engine->tables.soundListeners = rt::newMap();  // made by scene loading otherwise
    engine->tables.soundListeners->set(target, rt::Value(list));
  }

  std::unique_ptr<fixture::DataDir> dir;
  std::unique_ptr<Engine> engine;
  std::shared_ptr<Sound> beep;
  bool inPump = false;
};

}  // namespace

TEST_F(SoundChannelTest, EndOfASoundRunsChannelThenSoundListenersOnTheGameThreadAndFreesIt) {
  SoundChannel& channel = *engine->channels[3];
  std::vector<std::string> log;
  listen(rt::Value(beep), log, "sound");
  listen(rt::Value(3), log, "channel");
  ASSERT_TRUE(channel.playSound(beep));
  EXPECT_FALSE(channel.isFree());
  EXPECT_EQ(channel.currentSource, beep->src);
  ASSERT_TRUE(pumpUntil([&] { return channel.isFree(); }));
  // The sound's listener was registered first, yet the channel's runs first: the order is fixed by
  // the kind of target and not by registration.
  EXPECT_EQ(log, std::vector<std::string>({"channel@pump", "sound@pump"}));
  EXPECT_EQ(channel.currentClip, beep);  // kept after the end
}

TEST_F(SoundChannelTest, ChannelIsFreeAgainAfterPauseAndResumeAndAfterANullSound) {
  SoundChannel& channel = *engine->channels[0];
  std::vector<std::string> log;
  listen(rt::Value(0), log, "end");
  // A 2 s tone: however late this thread runs, the pause comes long before the end.
  auto tone = std::make_shared<Sound>(9, "Tone", false, false, 0, 1, "ogg");
  ASSERT_TRUE(tone->src) << "assets/sfx/sound-9.ogg";
  ASSERT_TRUE(channel.playSound(tone));
  // Waits until playback has really moved, so that the position saved by the pause is above 0.
  ASSERT_TRUE(pumpUntil([&] { return channel.currentSound->position() > 20; }));
  channel.setPause(true);
  EXPECT_FALSE(channel.isFree());  // paused is occupied
  const double paused = channel.position;
  EXPECT_GT(paused, 0);
  // A pause must not look like the end of the sound, however often events are pumped.
  for (int i = 0; i < 20; ++i) SoundMixer::pumpSoundEvents();
  EXPECT_TRUE(log.empty());
  channel.setPause(false);
  // Playback goes on from the saved position and does not start over.
  EXPECT_GE(channel.currentSound->position(), paused);
  ASSERT_TRUE(pumpUntil([&] { return channel.isFree(); }));  // the end of the resumed rest is reported
  EXPECT_EQ(log.size(), 1u);

  ASSERT_TRUE(channel.playSound(beep));
  // Playing null on a busy channel stops what was playing and leaves the channel free.
  EXPECT_EQ(channel.playSound(nullptr), nullptr);
  EXPECT_TRUE(channel.isFree());
  EXPECT_FALSE(channel.currentSource);

  ASSERT_TRUE(channel.loopSound(beep));
  channel.setPause(true);
  channel.stopSound();  // frees a paused channel without reporting an end
  EXPECT_TRUE(channel.isFree());
  for (int i = 0; i < 20; ++i) SoundMixer::pumpSoundEvents();
  // Still the one entry from the tone: neither the null sound nor stopSound on the paused loop was
  // reported as an end.
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(SoundChannelTest, ALoopingChannelKeepsPlayingAndAResumedLoopLoopsAgain) {
  SoundChannel& channel = *engine->channels[1];
  ASSERT_TRUE(channel.loopSound(beep));
  EXPECT_TRUE(channel.looping);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));  // over two passes of the 100 ms tone
  SoundMixer::pumpSoundEvents();
  EXPECT_FALSE(channel.isFree());
  channel.setPause(true);
  channel.setPause(false);
  // After a resume only the rest of the interrupted pass is played. When it ends, the channel
  // starts a new looping sound, which shows as a different currentSound.
  auto restPass = channel.currentSound;
  ASSERT_TRUE(pumpUntil([&] { return channel.currentSound != restPass; }));  // the rest ended: a new loop began
  EXPECT_FALSE(channel.isFree());
  EXPECT_TRUE(channel.looping);
}

TEST_F(SoundChannelTest, VolumeIsChannelTimesMasterAndFadesLeaveTheChannelVolume) {
  SoundChannel& channel = *engine->channels[2];
  channel.fadeOutSound(1);  // free channel: nothing
  EXPECT_FALSE(platform::tween::Actuate::hasTweens(&channel.transform));
  SoundChannel::masterVolume = 0.5;
  ASSERT_TRUE(channel.loopSound(beep));
  channel.setVolume(0.5);
  // Channel volume 0.5 times master volume 0.5. The sound being played gets the product, while
  // channel.volume keeps its own 0.5.
  EXPECT_DOUBLE_EQ(channel.transform.volume, 0.25);
  EXPECT_DOUBLE_EQ(channel.currentSound->soundTransform().volume, 0.25);
  EXPECT_DOUBLE_EQ(channel.volume, 0.5);
  EXPECT_DOUBLE_EQ(beep->volume, 0.5);  // the start wrote the effective volume 1 * 0.5

  const double start = platform::tween::Actuate::now();
  channel.fadeInSound(2);
  // The time is set by hand to 2500 ms after the start, past the 2 seconds of the fade, so no real
  // waiting is needed.
  platform::tween::Actuate::update(start + 2500);  // past the end, whenever the tween read its start
  // A fade in ends at full volume: neither the master volume of 0.5 nor the channel volume of 0.5
  // is applied to its target.
  EXPECT_DOUBLE_EQ(channel.transform.volume, 1.0);
  EXPECT_DOUBLE_EQ(channel.currentSound->soundTransform().volume, 1.0);
  EXPECT_DOUBLE_EQ(channel.volume, 0.5);
}

TEST_F(SoundChannelTest, UnloadingAnEffectStopsItsChannelsAndPlayingItThenTraces) {
  ASSERT_TRUE(engine->channels[4]->playSound(beep));
  ASSERT_TRUE(engine->channels[5]->loopSound(beep));
  // Unloading reaches every channel that plays the sound, be it a single pass or a loop, so none
  // goes on with data that is gone.
  beep->unloadGraphics();
  EXPECT_TRUE(engine->channels[4]->isFree());
  EXPECT_TRUE(engine->channels[5]->isFree());
  rt::TraceCapture traces;
  // The Sound object still exists but has nothing loaded. playSound answers with null and a trace,
  // and the channel stays free.
  EXPECT_EQ(engine->channels[4]->playSound(beep), nullptr);
  EXPECT_TRUE(traces.contains("Trying to play uninitialized sound: Beep - 7"));
  EXPECT_TRUE(engine->channels[4]->isFree());
}

TEST_F(SoundChannelTest, SoundRecordsUseOggPathsByKind) {
  // beep was made with "mp3", but the record always says ogg, and its path follows from that.
  EXPECT_EQ(beep->ext, "ogg");
  EXPECT_EQ(beep->assetPath(), "assets/sfx/sound-7.ogg");
  Sound music(8, "Tune", true, true, 0, 1, "ogg");
  EXPECT_FALSE(music.src);  // streamed: nothing loaded at read time
  EXPECT_EQ(music.assetPath(), "assets/music/sound-8.ogg");
  EXPECT_EQ(music.atlasID, -1);
}
