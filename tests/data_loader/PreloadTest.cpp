// The start-up preload of MyAssets: keys, paths, value kinds and progress values over the 433 steps.
#include <gtest/gtest.h>

#include "FixtureSupport.h"
#include "orlinth/Data.h"
#include "scripts/MyAssets.h"
#include "scripts/MyAssetsTable.h"

using namespace orlinth;

TEST(PreloadTest, KeysPathsAndProgress) {
  fixture::DataDir dir("basic");
  dir.writeImage("assets/graphics/2x/sprite-3-1.png", 6, 2);
  dir.write("assets/graphics/2x/font-42.fnt", "<font/>");
  fixture::useFolder(dir.root());
  Engine::IMG_BASE = "2x";
  auto data = std::make_shared<Data>();
  Data::instance = data;
  std::vector<int> progress;
  data->onProgress = [&](int p) { progress.push_back(p); };

  AssetMap assets;
  scripts::MyAssets loader;
  loader.loadResources(assets);

  EXPECT_EQ(assets.size(), 1038u);
  auto* image = std::get_if<platform::BitmapDataPtr>(&assets["3-1.png"]);
  ASSERT_TRUE(image && *image);
  EXPECT_EQ((*image)->width(), 6);
  auto* text = std::get_if<std::string>(&assets["42.fnt"]);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "<font/>");
  // Files that are not there are entered empty.
  ASSERT_TRUE(assets.count("402-0.png"));
  EXPECT_FALSE(std::get<platform::BitmapDataPtr>(assets["402-0.png"]));
  EXPECT_FALSE(assets.count("36-7.png"));  // sprite 36 has no animation 7
  EXPECT_TRUE(assets.count("1092-51.png"));

  ASSERT_EQ(progress.size(), 433u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(progress[i], 15) << i;
  EXPECT_EQ(progress[20], 16);
  EXPECT_EQ(progress[40], 17);
  EXPECT_EQ(progress[431], 37);
  EXPECT_EQ(progress[432], 37);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);

  Data::reset();
  platform::Assets::reset();
}
