// The images of start-up on the game data of the build: the first scene decodes none of them a second time, their
// pixels wait for a use, those nothing uses go again, and only the images it draws get a texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "../support/PictureHarness.h"
#include "../support/GameBoot.h"
#include "orlinth/graphics/PictureUpkeep.h"
#include "platform/display/Bitmap.h"
#include "scripts/MyAssetsTable.h"
#include "../support/TestPaths.h"

namespace {

// The program's asset library, counting the images it decodes (the preload decodes on worker threads).
class CountingLibrary : public app::DefaultAssetLibrary {
public:
  using DefaultAssetLibrary::DefaultAssetLibrary;
  std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& id) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      ++decodes[id];
    }
    return DefaultAssetLibrary::getBitmapData(id);
  }
  std::mutex mutex;
  std::map<std::string, int> decodes;
};

struct StartupImages : GameBoot {
  void SetUp() override {
    GameBoot::SetUp();  // booted once on the plain library; boot again on the counting one
    engine.reset();
    Data::reset();
    library = std::make_shared<CountingLibrary>(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}});
    platform::Assets::initialize(library);
    engine = std::make_unique<Engine>(root, EngineOptions{true, true});
  }
  std::shared_ptr<CountingLibrary> library;
};

TEST_F(StartupImages, TheFirstSceneDecodesNoImageTwice) {
  ASSERT_TRUE(engine->scene);
  for (int i = 0; i < 10; ++i) platform::Lib::advance(16);
  ASSERT_GT(library->decodes.size(), 1000u) << "the preload went through the library";
  for (const auto& [id, count] : library->decodes) EXPECT_EQ(count, 1) << id;
}

// The images are read with their sizes only, and no pixels are decoded in the background unless asked for: the
// preloaded images wait for their first use, or for Data::decodeAhead, whose pixels the preload's workers decode
// the same as a decode at once gives.
TEST_F(StartupImages, PixelsAreDecodedOnFirstUseOrWhenAskedFor) {
  ASSERT_TRUE(engine->scene);
  const auto& assets = Data::get().resourceAssets;
  std::vector<platform::BitmapDataPtr> images;
  for (const scripts::PreloadStep& step : scripts::MyAssetsTable::steps())
    for (const scripts::PreloadFile& file : step.files())
      if (auto it = assets.find(file.key); !file.isText && it != assets.end())
        if (auto* image = std::get_if<platform::BitmapDataPtr>(&it->second); image && *image) images.push_back(*image);
  ASSERT_GT(images.size(), 500u);
  auto pending = [&] {
    return size_t(std::count_if(images.begin(), images.end(), [](const auto& image) { return image->pending(); }));
  };
  for (int i = 0; i < 30; ++i) platform::Lib::advance(16);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_GT(pending(), images.size() * 9 / 10) << "nothing decodes them in the background";
  const std::vector<platform::BitmapDataPtr> asked(images.begin(), images.begin() + 40);
  Data::get().decodeAhead(asked);
  const auto left = [&] {
    return std::count_if(asked.begin(), asked.end(), [](const auto& image) { return image->pending(); });
  };
  for (int i = 0; i < 120000 && left() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(left(), 0);
  const std::string sheet = std::string(FD_BUILD_DIR) + "/assets/graphics/" + Engine::IMG_BASE + "/sprite-3-1.png";
  const auto& decoded = std::get<platform::BitmapDataPtr>(assets.at("3-1.png"));
  EXPECT_EQ(decoded->pixels(), platform::BitmapData::loadFromFile(sheet)->pixels());
}

// A second after a scene's load, the pictures nothing drew or read since let go of their pixels, which come back
// from the file on their next use.
TEST_F(StartupImages, PicturesNothingUsedSinceTheSceneLoadedGoASecondLater) {
  ASSERT_TRUE(engine->scene);
  const auto& assets = Data::get().resourceAssets;
  const auto& used = std::get<platform::BitmapDataPtr>(assets.at("3-1.png"));
  const auto& unused = std::get<platform::BitmapDataPtr>(assets.at("1092-51.png"));
  ASSERT_TRUE(used && unused);
  const std::vector<uint32_t> pixels(unused->pixels().begin(), unused->pixels().end());
  used->pixels();
  orlinth::PictureUpkeep::sceneLoaded(*engine, platform::Lib::getTimer());
  for (int i = 0; i < 10; ++i) {
    used->getPixel32(0, 0);
    platform::Lib::advance(50);
  }
  EXPECT_FALSE(unused->pending()) << "not before the second is over";
  for (int i = 0; i < 12; ++i) {
    used->getPixel32(0, 0);
    platform::Lib::advance(50);
  }
  EXPECT_TRUE(unused->pending());
  EXPECT_FALSE(used->pending());
  EXPECT_EQ(unused->pixels(), pixels);
}

TEST_F(StartupImages, OnlyTheImagesAFrameDrawsGetATexture) {
  FD_REQUIRE_GL();
  ASSERT_TRUE(engine->scene);
  auto& assets = Data::get().resourceAssets;
  // One preloaded image put on the stage beside the scene; another that nothing shows.
  const auto& drawn = std::get<platform::BitmapDataPtr>(assets.at("3-1.png"));
  const auto& unused = std::get<platform::BitmapDataPtr>(assets.at("1092-51.png"));
  ASSERT_TRUE(drawn && unused);
  platform::Lib::current()->addChild(platform::Bitmap::create(drawn));
  platform::Lib::advance(16);
  ASSERT_TRUE(picture::renderStage(*platform::Lib::stage()));
  size_t images = 0, textured = 0;
  for (const auto& [key, value] : assets)
    if (auto* image = std::get_if<platform::BitmapDataPtr>(&value); image && *image) {
      ++images;
      if ((*image)->gpu().texture) ++textured;
    }
  ASSERT_GT(images, 1000u);
  EXPECT_NE(drawn->gpu().texture, 0u);
  EXPECT_EQ(unused->gpu().texture, 0u);
  EXPECT_TRUE(drawn->pending()) << "on its texture, its pixels left the CPU";
  const std::string sheet = std::string(FD_BUILD_DIR) + "/assets/graphics/" + Engine::IMG_BASE + "/sprite-3-1.png";
  EXPECT_EQ(drawn->pixels(), platform::BitmapData::loadFromFile(sheet)->pixels()) << "and come back from the file";
  EXPECT_LT(textured, images / 10) << "the first frame draws a few images; the rest stay off the GPU";
}

}  // namespace
