// The actor test scene of the stand-in data (data/scenes/scene-16.xml, outside the game's scene table) run on the
// game's data: placed actors of three types on two
// layers animate, move, tween, tint, collide and are recycled; the GL picture on Mesa is compared with the stored
// one (FD_UPDATE_PICTURES=1 rewrites it).
#include <gtest/gtest.h>

#include <set>

#include "../support/PictureHarness.h"
#include "../support/GameBoot.h"
#include "app/Labels.h"
#include "app/TextUtils.h"
#include "orlinth/graphics/G.h"
#include "orlinth/graphics/SheetAnimation.h"
#include "orlinth/graphics/fonts/Label.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/Terrain.h"
#include "orlinth/models/actor/ActorType.h"
#include "runtime/Function.h"
#include "../support/TestPaths.h"

namespace {

struct ActorScene : GameBoot {
  void SetUp() override {
    GameBoot::SetUp();
    // The actor test scene is not one of the game's scenes: it is entered in the scene table for this test only.
    GameModel::get().scenes[16] = std::make_shared<Scene>(16, "Actor Test");
    engine->loadScene(16);
    ASSERT_TRUE(engine->scene);
  }
  std::vector<ActorPtr> ofType(int id) {
    auto type = std::dynamic_pointer_cast<ActorType>(Data::get().getResource(id));
    return type ? engine->getActorsOfType(type) : std::vector<ActorPtr>{};
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) platform::Lib::advance(16);
  }
  // Shots fly up; a shot that hits a ship is recycled, and fired again from below after the frame.
  void arm(const ActorPtr& shot) {
    shot->setYVelocity(-25);
    shot->collisionListeners->push(rt::Value(rt::fn([this, weak = std::weak_ptr<Actor>(shot)](rt::Args) {
      auto me = weak.lock();
      if (!me || !me->isAlive()) return;
      ++hits;
      pending.push_back(me->getX());
      engine->recycleActor(me);
    })));
    shot->collisionListenerCount++;
  }
  void refire(const std::shared_ptr<ActorType>& type) {
    for (double x : pending) arm(engine->getRecycledActorOfTypeOnLayer(type, x, 250, 1));
    pending.clear();
  }
  int hits = 0;
  std::vector<double> pending;
};

TEST_F(ActorScene, PlacedActorsAnimateMoveTweenTintCollideAndAreRecycled) {
  auto ships = ofType(2001), shots = ofType(2002), drones = ofType(2003);
  ASSERT_EQ(ships.size(), 2u);
  ASSERT_EQ(shots.size(), 2u);
  ASSERT_EQ(drones.size(), 2u);
  EXPECT_EQ(ships[0]->getLayerName(), "middle");
  EXPECT_EQ(drones[0]->getLayerName(), "front");
  EXPECT_EQ(engine->getActor(1), ships[0]);
  EXPECT_DOUBLE_EQ(drones[1]->realScaleX, 2);

  auto shotType = shots[0]->getType();
  for (const auto& s : ships) s->setXVelocity(4);
  for (const auto& s : shots) arm(s);
  drones[0]->moveTo(200, 140, 1.0);
  drones[0]->spinTo(90, 1.0);
  drones[1]->setFilter(rt::newList({rt::Value::list({"TintFilter", 1.0, 0.2, 0.2, 1.0})}));
  drones[1]->growTo(1, 1, 1.0);
  const double shipX = ships[0]->getX();
  std::set<int> shipFrames;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    refire(shotType);
    shipFrames.insert(ships[0]->getCurrentFrame());
  }

  EXPECT_GT(hits, 0);
  EXPECT_LE(engine->getRecycledActorsOfType(shotType)->size(), 4u);
  EXPECT_GT(shipFrames.size(), 1u);
  EXPECT_GT(ships[0]->getX(), shipX + 20);
  EXPECT_EQ(drones[0]->getX(), 200);
  EXPECT_EQ(drones[0]->getY(), 140);
  EXPECT_NEAR(drones[0]->realAngle, 90, 1e-6);
  EXPECT_NEAR(drones[1]->realScaleX, 1, 1e-6);
  EXPECT_TRUE(drones[1]->currAnimation->tint);
  EXPECT_NEAR(drones[1]->currAnimation->greenValue, 0.2, 1e-9);

  FD_REQUIRE_GL();
  auto image = picture::renderStage(*platform::Lib::stage());
  ASSERT_TRUE(image);
  image->savePNG((std::string(FD_BUILD_DIR) + "/actor-scene.png").c_str());
  EXPECT_EQ(picture::compareWithStored(*image, "actor-scene", 3, 200), "");
}

}  // namespace

// Text in the running scene: a ship labelled with its score (built-in font) and a scene read-out drawn through the
// drawing context in a stand-in font, both changing as the scene runs.
TEST_F(ActorScene, ActorLabelAndNumberReadOutChangeAsTheSceneRuns) {
  auto ships = ofType(2001);
  ASSERT_EQ(ships.size(), 2u);
  auto ship = ships[0];
  app::Labels::create(ship.get());
  auto label = app::Labels::labelOf(ship.get());
  ASSERT_TRUE(label);
  auto font = std::dynamic_pointer_cast<Font>(Data::get().getResource(42));
  ASSERT_TRUE(font && font->font && font->font->numLetters() > 90) << "the HUD font of the stand-in data";
  int step = 0;
  std::string readOut;
  engine->tables.whenDrawingListeners->push(rt::Value(rt::fn([&](rt::Args a) {
    auto g = a[0].as<G>();
    g->setFont(font);
    readOut = "Scrap: " + app::TextUtils::processNumber(1234567 + step * 1111, ",") + "  Fleet Gambit!";
    g->drawString(readOut, 12, 300);
  })));
  engine->tables.whenUpdatedListeners->push(rt::Value(rt::fn([&](rt::Args) {
    ++step;
    app::Labels::setText(ship.get(), "Pilot Ada\\nscore " + app::TextUtils::processNumber(step * 25, ","));
  })));
  frames(10);
  const std::string firstRow = label->rows().at(0), firstReadOut = readOut;
  const auto firstScore = label->get_text();
  frames(30);
  EXPECT_EQ(firstRow, "Pilot Ada");
  EXPECT_NE(label->get_text(), firstScore) << "the label follows the score";
  EXPECT_NE(readOut, firstReadOut) << "the read-out follows the steps";
  FD_REQUIRE_GL();
  auto image = picture::renderStage(*platform::Lib::stage());
  image->savePNG((std::string(FD_BUILD_DIR) + "/actor-scene-text.png").c_str());
  EXPECT_EQ(picture::compareWithStored(*image, "actor-scene-text", 3, 400), "");
}
