// The images of start-up on the game data of the build: the first scene decodes none of them a second time, and
// only the images it draws get a texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "../support/PictureHarness.h"
#include "../support/GameBoot.h"
#include "platform/display/Bitmap.h"
#include "scripts/MyAssetsTable.h"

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

// The images are read with their sizes only; once the data is loaded the preload's workers decode the pixels of
// every image of the preload table in the background, the same as a decode at once gives. (An image read outside
// the preloads waits for its first use.)
TEST_F(StartupImages, ThePixelsOfThePreloadedImagesAreDecodedInTheBackground) {
  ASSERT_TRUE(engine->scene);
  const auto& assets = Data::get().resourceAssets;
  std::vector<platform::BitmapDataPtr> images;
  for (const scripts::PreloadStep& step : scripts::MyAssetsTable::steps())
    for (const scripts::PreloadFile& file : step.files())
      if (auto it = assets.find(file.key); !file.isText && it != assets.end())
        if (auto* image = std::get_if<platform::BitmapDataPtr>(&it->second); image && *image) images.push_back(*image);
  ASSERT_GT(images.size(), 500u);
  auto pending = [&] {
    return std::count_if(images.begin(), images.end(), [](const auto& image) { return image->pending(); });
  };
  for (int i = 0; i < 120000 && pending() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(pending(), 0);
  const std::string sheet = std::string(FD_BUILD_DIR) + "/assets/graphics/" + Engine::IMG_BASE + "/sprite-3-1.png";
  const auto& decoded = std::get<platform::BitmapDataPtr>(assets.at("3-1.png"));
  EXPECT_EQ(decoded->pixels(), platform::BitmapData::loadFromFile(sheet)->pixels());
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
  EXPECT_LT(textured, images / 10) << "the first frame draws a few images; the rest stay off the GPU";
}

}  // namespace
