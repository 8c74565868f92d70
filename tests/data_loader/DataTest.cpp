// The data loader on a small fixture data set: load order, maps, atlases, the asset cache and bad files.
#include <gtest/gtest.h>

#include "FixtureSupport.h"
#include "orlinth/Data.h"
#include "orlinth/behavior/Behavior.h"
#include "orlinth/io/Xml.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/actor/Sprite.h"
#include "runtime/Trace.h"

using namespace orlinth;

namespace {

std::string failureOf(const fixture::DataDir& dir) {
  try {
    fixture::boot(dir.root());
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

class DataTest : public ::testing::Test {
protected:
  void TearDown() override {
    Data::reset();
    platform::Assets::reset();
  }
};

}  // namespace

TEST_F(DataTest, LoadsEveryMapOnceWithNamesAndIds) {
  fixture::DataDir dir("basic");
  std::vector<int> progress;
  fixture::useFolder(dir.root());
  Data& data = Data::get();
  EXPECT_EQ(&Data::get(), &data);  // a second call loads nothing again

  // Same name: the actor type under the name, the sprite under "Sprite_" + name.
  auto actor = std::dynamic_pointer_cast<ActorType>(data.getResourceByName("Ship"));
  auto sprite = std::dynamic_pointer_cast<Sprite>(data.getResourceByName("Sprite_Ship"));
  ASSERT_TRUE(actor);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(actor->ID, 4);
  EXPECT_EQ(sprite->ID, 3);

  // Unknown tags, a capital S, and a later element with the same id that yields nothing.
  ASSERT_TRUE(data.resources.count(9));
  EXPECT_EQ(data.resources.at(9), nullptr);
  EXPECT_EQ(data.resources.at(10), nullptr);
  EXPECT_EQ(data.resources.at(22), nullptr);
  EXPECT_TRUE(std::dynamic_pointer_cast<Sound>(data.resources.at(21)));  // the later element replaced the sprite

  auto sounds = data.getResourcesOfType<Sound>();
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(data.getResourcesOfType(rt::Registry::instance().find(Sound::CLASS_NAME)).size(), 3u);
  EXPECT_EQ(data.getAllActorTypes().size(), 1u);

  // Behaviour templates.
  ASSERT_EQ(data.behaviors.size(), 2u);
  EXPECT_EQ(data.behaviors.at(4)->classname, "scripts.Mover");
  EXPECT_EQ(data.behaviors.at(4)->attributes.size(), 1u);
  EXPECT_TRUE(data.behaviors.at(5)->isEvent);

  // Parsed documents: resources and behaviours dropped, scenes left for the game model.
  EXPECT_FALSE(data.resourceListXML);
  EXPECT_FALSE(data.behaviorListXML);
  EXPECT_TRUE(data.sceneListXML);
  EXPECT_EQ(data.scenesXML.at(0), "First");
  GameModel& model = GameModel::get();
  EXPECT_FALSE(data.gameXML);  // built while resources were read, then released
  model.loadScenes();
  EXPECT_EQ(model.scenes.size(), 2u);
  EXPECT_FALSE(data.sceneListXML);
  EXPECT_TRUE(data.scenesXML.empty());
  EXPECT_EQ(model.gameAttributes->get("Score"), rt::Value(12.5));
}

TEST_F(DataTest, ProgressValuesOfTheLoad) {
  fixture::DataDir dir("basic");
  fixture::useFolder(dir.root());
  // The hook is set on the partly loaded object through a loader that sees it first.
  std::vector<int> progress;
  auto data = std::make_shared<Data>();
  data->onProgress = [&](int p) { progress.push_back(p); };
  Data::instance = data;
  data->loader = std::make_shared<fixture::FixtureAssets>();
  data->loadAll();
  EXPECT_EQ(progress, std::vector<int>({5, 15, 65, 90, 100}));
}

TEST_F(DataTest, AtlasMembershipLoadsAndUnloads) {
  fixture::DataDir dir("basic");
  auto library = fixture::useFolder(dir.root());
  Data& data = Data::get();
  auto ship = std::dynamic_pointer_cast<Sprite>(data.getResource(3));
  auto late = std::dynamic_pointer_cast<Sprite>(data.getResource(20));
  // Atlas 1 is used in all scenes: loaded while resources were read. Atlas 2 starts inactive.
  ASSERT_TRUE(ship->animations[0]->imgData);
  EXPECT_EQ(ship->animations[0]->imgData->width(), 32);
  EXPECT_FALSE(late->animations[0]->imgData);

  rt::TraceCapture traces;
  data.loadAtlas(2);
  ASSERT_TRUE(late->animations[0]->imgData);
  EXPECT_EQ(late->animations[0]->imgData->width(), 8);
  EXPECT_EQ(library->imageLoads["assets/graphics/1x/sprite-20-0.png"], 1);
  data.loadAtlas(2);  // already active: only the trace
  EXPECT_EQ(library->imageLoads["assets/graphics/1x/sprite-20-0.png"], 1);
  data.loadAtlas(77);  // unknown: only the trace
  EXPECT_EQ(traces.messages(), std::vector<std::string>({"Load Atlas: 2", "Load Atlas: 2", "Load Atlas: 77"}));

  // Unloading drops the cache key and leaves a blank placeholder; loading again reads the file again.
  data.unloadAtlas(2);
  EXPECT_FALSE(data.resourceAssets.count("20-0.png"));
  EXPECT_EQ(late->animations[0]->imgData->width(), 1);
  data.unloadAtlas(2);
  data.loadAtlas(2);
  EXPECT_EQ(library->imageLoads["assets/graphics/1x/sprite-20-0.png"], 2);
  EXPECT_EQ(late->animations[0]->imgData->width(), 8);
}

TEST_F(DataTest, GraphicAssetIsCachedAndAFailedLoadIsRetried) {
  fixture::DataDir dir("basic");
  auto library = fixture::useFolder(dir.root());
  Data& data = Data::get();
  const std::string path = "assets/graphics/1x/sprite-3-0.png";
  int before = library->imageLoads[path];
  auto a = data.getGraphicAsset("x.png", path);
  auto b = data.getGraphicAsset("x.png", path);
  EXPECT_EQ(a, b);
  EXPECT_EQ(library->imageLoads[path], before + 1);

  EXPECT_EQ(data.getGraphicAsset("none.png", "assets/graphics/1x/none.png"), nullptr);
  ASSERT_TRUE(data.resourceAssets.count("none.png"));  // the empty result is stored
  dir.writeImage("assets/graphics/1x/none.png", 4, 4);
  auto later = data.getGraphicAsset("none.png", "assets/graphics/1x/none.png");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->width(), 4);
}

TEST_F(DataTest, BadFilesEndTheLoadWithAClearMessage) {
  {
    fixture::DataDir dir("basic");
    dir.write("assets/data/game.xml", "");
    EXPECT_EQ(failureOf(dir),
              "Data - Could not load game. Check your logs for a possible cause (likely a bad MP3 file).");
    EXPECT_FALSE(Data::instance);
  }
  {
    fixture::DataDir dir("basic");
    dir.write("assets/data/resources.xml", "<resources><sprite id=\"3\" name=\"S\" width=\"1\"");
    std::string message = failureOf(dir);
    EXPECT_NE(message.find("assets/data/resources.xml"), std::string::npos) << message;
  }
  {
    fixture::DataDir dir("basic");
    dir.write("assets/data/resources.xml", R"(<r><sprite id="3" name="S" width="1"/></r>)");
    rt::TraceCapture traces;
    EXPECT_EQ(failureOf(dir), "assets/data/resources.xml: sprite is missing attribute height");
    EXPECT_TRUE(traces.contains("assets/data/resources.xml"));
  }
  {
    fixture::DataDir dir("basic");
    dir.write("assets/data/behaviors.xml", R"(<b><behavior name="x" type="actor"/></b>)");
    EXPECT_EQ(failureOf(dir), "assets/data/behaviors.xml: behavior is missing attribute id");
  }
  {
    fixture::DataDir dir("basic");
    std::filesystem::remove(dir.root() / "assets/data/scenes.xml");
    EXPECT_EQ(failureOf(dir), "assets/data/scenes.xml could not be read");
  }
}
