#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "platform/media/MixerLibrary.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundMixer.h"
#include "platform/tween/Actuate.h"
#include "runtime/ThreadStart.h"
#include "runtime/Trace.h"
#include "../support/TestPaths.h"

using platform::Sound;
using platform::SoundChannel;
using platform::SoundMixer;
using platform::SoundTransform;

namespace {

const std::string kTone = std::string(FD_TEST_FIXTURES) + "/sound/tone-100ms.ogg";

class SoundTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(SoundMixer::init());
  }
  static void TearDownTestSuite() { SoundMixer::shutdown(); }

  void SetUp() override {
    tone = Sound::load(kTone);
    ASSERT_TRUE(tone->isLoaded());
  }
  void TearDown() override {
    tone->close();
    SoundMixer::pumpSoundEvents();
    SoundMixer::setMasterVolume(1.0);
    EXPECT_EQ(SoundMixer::freeChannels(), SoundMixer::kChannels);
  }

  // Pumps like a frame loop until the condition holds; false if it never does within a generous bound.
  bool pumpUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < limit) {
      pumping = true;
      SoundMixer::pumpSoundEvents();
      pumping = false;
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  std::shared_ptr<Sound> tone;
  bool pumping = false;
};

}  // namespace

TEST(SoundTransformTest, VolumeAndPanArithmetic) {
  struct Case {
    double volume, pan, master;
    int mixerVolume;
    int left, right;
  };
  const Case cases[] = {
      {1.0, 0.0, 1.0, 128, 255, 255},  {0.5, 0.0, 0.5, 32, 255, 255},   {1.0, -1.0, 1.0, 128, 255, 0},
      {1.0, 1.0, 1.0, 128, 0, 255},    {1.0, 0.5, 1.0, 128, 128, 255},  {2.0, -3.0, 1.0, 128, 255, 0},
      {-1.0, 0.0, 1.0, 0, 255, 255},   {0.25, -0.5, 0.0, 0, 255, 128},  {std::nan(""), std::nan(""), 1.0, 0, 255, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan << " master " << c.master);
    SoundTransform t(c.volume, c.pan);
    EXPECT_EQ(t.mixerVolume(c.master), c.mixerVolume);
    EXPECT_EQ(t.panLevels().left, c.left);
    EXPECT_EQ(t.panLevels().right, c.right);
  }
}

TEST(SoundTransformTest, FadesAnimateTheVolumeByName) {
  using platform::tween::Actuate;
  double clock = 0.0;
  Actuate::setClock([&] { return clock; });
  SoundTransform t(0.5, 0.0);
  Actuate::tween(&t, 2.0, {{"volume", 1.0}}).ease(platform::tween::Linear::easeNone);
  clock = 1000.0;
  Actuate::update();
  EXPECT_DOUBLE_EQ(t.volume, 0.75);
  Actuate::reset();
  Actuate::setClock(nullptr);
}

TEST_F(SoundTest, LoadsOggWithItsLength) {
  EXPECT_NEAR(tone->length(), 100.0, 1.0);
  EXPECT_EQ(tone->path(), kTone);
}

TEST_F(SoundTest, CompletionRunsOnTheGameThreadAndFreesTheChannel) {
  const auto gameThread = std::this_thread::get_id();
  auto ch = tone->play();
  ASSERT_NE(ch, nullptr);
  EXPECT_TRUE(ch->isPlaying());
  EXPECT_EQ(SoundMixer::freeChannels(), SoundMixer::kChannels - 1);
  int completions = 0;
  bool inPump = false, onGameThread = false;
  ch->setOnComplete([&] {
    ++completions;
    inPump = pumping;
    onGameThread = std::this_thread::get_id() == gameThread;
  });
  ASSERT_TRUE(pumpUntil([&] { return completions > 0; }));
  EXPECT_TRUE(inPump);
  EXPECT_TRUE(onGameThread);
  EXPECT_FALSE(ch->isPlaying());
  EXPECT_NEAR(ch->position(), tone->length(), 1e-9);
  EXPECT_EQ(SoundMixer::freeChannels(), SoundMixer::kChannels);
  // The mixer's reports are delivered once.
  for (int i = 0; i < 5; ++i) SoundMixer::pumpSoundEvents();
  EXPECT_EQ(completions, 1);
}

TEST_F(SoundTest, PausedChannelHoldsItsPlaceAndItsChannelThenFinishes) {
  // 20 passes (2 s): however late this thread runs, the pause comes long before the end.
  auto ch = tone->play(0.0, 20);
  ASSERT_NE(ch, nullptr);
  bool done = false;
  ch->setOnComplete([&] { done = true; });
  ASSERT_TRUE(pumpUntil([&] { return ch->position() > 20.0; }));
  ch->pause();
  EXPECT_TRUE(ch->isPaused());
  const double at = ch->position();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  SoundMixer::pumpSoundEvents();
  EXPECT_FALSE(done);
  EXPECT_DOUBLE_EQ(ch->position(), at);
  EXPECT_EQ(SoundMixer::freeChannels(), SoundMixer::kChannels - 1);
  ch->resume();
  ASSERT_TRUE(pumpUntil([&] { return done; }));
  EXPECT_EQ(SoundMixer::freeChannels(), SoundMixer::kChannels);
}

TEST_F(SoundTest, StopFreesAtOnceWithoutCompletionAndKeepsThePosition) {
  auto ch = tone->play(0.0, 1000);
  ASSERT_NE(ch, nullptr);
  bool done = false;
  ch->setOnComplete([&] { done = true; });
  ASSERT_TRUE(pumpUntil([&] { return ch->position() > 10.0; }));
  ch->stop();
  const double at = ch->position();
  EXPECT_GT(at, 0.0);
  EXPECT_LE(at, tone->length());
  EXPECT_EQ(SoundMixer::freeChannels(), SoundMixer::kChannels);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  SoundMixer::pumpSoundEvents();
  EXPECT_FALSE(done);
  EXPECT_DOUBLE_EQ(ch->position(), at);
  ch->stop();  // twice is harmless
}

TEST_F(SoundTest, StartTimeAndPasses) {
  // A later start begins further in; a start beyond the end completes on the next pump.
  auto late = tone->play(60.0);
  ASSERT_NE(late, nullptr);
  EXPECT_GE(late->position(), 59.0);
  late->stop();
  auto past = tone->play(500.0);
  ASSERT_NE(past, nullptr);
  bool pastDone = false;
  past->setOnComplete([&] { pastDone = true; });
  SoundMixer::pumpSoundEvents();
  EXPECT_TRUE(pastDone);
  // Three passes end after one pass started at the same time.
  std::vector<int> order;
  auto thrice = tone->play(0.0, 3);
  auto once = tone->play();
  ASSERT_NE(thrice, nullptr);
  ASSERT_NE(once, nullptr);
  thrice->setOnComplete([&] { order.push_back(3); });
  once->setOnComplete([&] { order.push_back(1); });
  ASSERT_TRUE(pumpUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(SoundTest, TransformAndMasterVolumeReachTheMixer) {
  SoundTransform t(0.5, -1.0);
  auto ch = tone->play(0.0, 1000, &t);
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(platform::mix().Volume(ch->mixerChannel(), -1), 64);
  SoundMixer::setMasterVolume(0.5);
  EXPECT_EQ(platform::mix().Volume(ch->mixerChannel(), -1), 32);
  ch->setSoundTransform(SoundTransform(1.0, 0.0));
  EXPECT_EQ(platform::mix().Volume(ch->mixerChannel(), -1), 64);
  EXPECT_DOUBLE_EQ(ch->soundTransform().volume, 1.0);
  ch->stop();
}

TEST_F(SoundTest, NoFreeChannelGivesNull) {
  std::vector<std::shared_ptr<SoundChannel>> all;
  for (int i = 0; i < SoundMixer::kChannels; ++i) {
    auto ch = tone->play(0.0, 1000);
    ASSERT_NE(ch, nullptr) << i;
    all.push_back(ch);
  }
  EXPECT_EQ(SoundMixer::freeChannels(), 0);
  EXPECT_EQ(tone->play(), nullptr);
  // Closing the sound stops all of its channels.
  tone->close();
  EXPECT_FALSE(tone->isLoaded());
  EXPECT_EQ(SoundMixer::freeChannels(), SoundMixer::kChannels);
  for (auto& ch : all) EXPECT_FALSE(ch->isPlaying());
  EXPECT_EQ(tone->play(), nullptr);
}

TEST_F(SoundTest, FadeOutEndsAsAStop) {
  auto ch = tone->play(0.0, 1000);
  ASSERT_NE(ch, nullptr);
  bool done = false;
  ch->setOnComplete([&] { done = true; });
  ch->fadeOut(30.0);
  ASSERT_TRUE(pumpUntil([&] { return !ch->isPlaying(); }));
  EXPECT_FALSE(done);
  auto in = tone->playFadeIn(30.0);
  ASSERT_NE(in, nullptr);
  bool inDone = false;
  in->setOnComplete([&] { inDone = true; });
  ASSERT_TRUE(pumpUntil([&] { return inDone; }));
}

TEST_F(SoundTest, DroppedChannelPlaysOnAndItsSoundMayGo) {
  std::weak_ptr<SoundChannel> weak;
  {
    auto sound = Sound::load(kTone);
    weak = sound->play();
  }
  ASSERT_FALSE(weak.expired());
  ASSERT_TRUE(pumpUntil([&] { return weak.expired(); }));
}

TEST_F(SoundTest, SoundsPlayedRightAfterLoadingWaitForTheirDecode) {
  // Decodes are queued behind each other: every sound, started at once, still plays in full.
  std::vector<std::shared_ptr<Sound>> sounds;
  for (int i = 0; i < 12; ++i) sounds.push_back(Sound::load(kTone));
  for (auto& s : sounds) {
    auto ch = s->play();
    ASSERT_NE(ch, nullptr);
    EXPECT_NEAR(s->length(), tone->length(), 1.0);
    ch->stop();
  }
  for (auto& s : sounds) s->close();
}

TEST_F(SoundTest, ClosingTheDeviceEndsTheDecodesItHad) {
  // Those under way finish, those not started are given up: no sound waits for ever, and sounds loaded once the
  // device is open again play.
  std::vector<std::shared_ptr<Sound>> sounds;
  for (int i = 0; i < 12; ++i) sounds.push_back(Sound::load(kTone));
  SoundMixer::shutdown();
  for (auto& s : sounds) EXPECT_EQ(s->isLoaded(), s->length() > 0);
  ASSERT_TRUE(SoundMixer::init());
  sounds.clear();
  tone = Sound::load(kTone);
  EXPECT_NE(tone->play(), nullptr);
}

TEST_F(SoundTest, SoundsLoadedWhileTheFirstDecodeOpensTheDeviceAllDecode) {
  // The device opens on the first decode, on a worker: the loads that come while it opens are decoded too, none
  // is taken for a sound with no device.
  SoundMixer::shutdown();
  ASSERT_FALSE(SoundMixer::isOpen());
  std::vector<std::shared_ptr<Sound>> sounds;
  for (int i = 0; i < 40; ++i) sounds.push_back(Sound::load(kTone));
  for (size_t i = 0; i < sounds.size(); ++i) EXPECT_NEAR(sounds[i]->length(), tone->length(), 1.0) << "sound " << i;
  EXPECT_TRUE(SoundMixer::isOpen());
  for (auto& s : sounds) s->close();
}

TEST_F(SoundTest, WhileDecodesAreHeldAFirstUseDecodesItsSoundAtOnce) {
  // Held, as while the window makes its first frame: no worker decodes, and a sound played or measured meanwhile
  // is decoded on the thread that uses it rather than waiting for the hold to end.
  SoundMixer::holdDecodes(true);
  std::vector<std::shared_ptr<Sound>> sounds;
  for (int i = 0; i < 6; ++i) sounds.push_back(Sound::load(kTone));
  auto ch = sounds[3]->play();
  ASSERT_NE(ch, nullptr);
  ch->stop();
  EXPECT_NEAR(sounds[0]->length(), tone->length(), 1.0);
  SoundMixer::holdDecodes(false);
  for (auto& s : sounds) EXPECT_NEAR(s->length(), tone->length(), 1.0);
  for (auto& s : sounds) s->close();
}

TEST_F(SoundTest, MissingOrDamagedFileGivesASilentSoundAndATrace) {
  const auto dir = std::filesystem::temp_directory_path() / "fd-sound-test";
  std::filesystem::create_directories(dir);
  const std::string damaged = (dir / "damaged.ogg").string();
  {
    std::ofstream out(damaged, std::ios::binary);
    out << "OggS this is not a sound at all";
  }
  const std::string missing = (dir / "missing.ogg").string();
  for (const std::string& path : {damaged, missing}) {
    SCOPED_TRACE(path);
    rt::TraceCapture traces;
    auto s = Sound::load(path);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isLoaded());
    EXPECT_EQ(s->length(), 0.0);
    EXPECT_EQ(s->play(), nullptr);
    EXPECT_TRUE(traces.contains("Could not load sound \"" + path + "\": ")) << ::testing::PrintToString(traces.messages());
  }
  std::filesystem::remove_all(dir);
}

TEST(SoundExitTest, AnExitWhileSoundsDecodeLeavesNoWorkerOnFreedMemory) {
  // The program may end with decodes queued: the workers go on decoding while the exit destroys what was made
  // after their pool. Here the exit pauses in between (a handler registered after the pool, before the first
  // decode), so that the workers decode on meanwhile; a sanitizer build reports a read of freed memory, and the
  // child then does not exit cleanly.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!SoundMixer::init()) std::_Exit(3);
        auto* sounds = new std::vector<std::shared_ptr<Sound>>;
        SoundMixer::holdDecodes(true);
        sounds->push_back(Sound::load(kTone));  // makes the pool, decodes nothing
        std::atexit([] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
        SoundMixer::holdDecodes(false);
        for (int i = 0; i < 80; ++i) sounds->push_back(Sound::load(kTone));
        if (sounds->front()->length() <= 0) std::_Exit(4);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SoundDecodeWorkersTest, WorkersThatCannotStartLeaveNoSoundUndecoded) {
  // The worker that started decodes every sound; with none, each is decoded when it is first played or measured.
  // Each case in a process of its own: the decode pool lives as long as the program.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    int allowed;
    const char* told;
  };
  const bool two = std::thread::hardware_concurrency() >= 2;  // one worker is all a single core is given
  for (const Case c : {Case{0, "Sound decoding: no worker could start"},
                       Case{1, two ? "Sound decoding: 1 worker\\(s\\) only" : ""}}) {
    SCOPED_TRACE(c.allowed);
    EXPECT_EXIT(
        {
          setenv("SDL_AUDIODRIVER", "dummy", 1);
          if (!SoundMixer::init()) std::_Exit(3);
          rt::ThreadRefusal refusal(c.allowed);
          std::vector<std::shared_ptr<Sound>> sounds;
          SoundMixer::holdDecodes(true);  // the queue grows: a second worker is asked for
          for (int i = 0; i < 6; ++i) sounds.push_back(Sound::load(kTone));
          SoundMixer::holdDecodes(false);
          auto ch = sounds[4]->play();
          if (!ch) std::_Exit(4);
          ch->stop();
          for (const auto& s : sounds)
            if (!(s->length() > 90.0 && s->length() < 110.0)) std::_Exit(5);  // the tone is 100 ms long
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), c.told);
  }
}
