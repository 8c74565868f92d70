// Actor collision shapes that follow the shown animation, and actors moved between the layers of a scene.
#include <gtest/gtest.h>

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "../support/ActorWorld.h"
#include "orlinth/models/collision/Masklist.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"
#include "runtime/Trace.h"

using namespace orlinth;
using actortest::ActorWorld;

namespace {

// A 20 x 20 animation resource of the sprite `spriteID` whose physics shapes are the given boxes (half-extents in
// physics units, centred on the frame).
std::shared_ptr<Animation> boxAnimation(int spriteID, int animID, const std::string& name,
                                        const std::vector<float>& halfSizes) {
  std::map<int, B2FixtureDefPtr> physics;
  int key = 0;
  for (float half : halfSizes) {
    auto box = std::make_shared<b2PolygonShape>();
    box->SetAsBox(half, half);
    auto fixture = std::make_shared<B2FixtureDef>();
    fixture->setShape(box);
    fixture->density = 1;
    fixture->groupID = GameModel::INHERIT_ID;
    physics[key++] = fixture;
  }
  auto anim = std::make_shared<Animation>(animID, name, spriteID, std::map<int, HitboxPtr>{}, physics, true, false, 20,
                                          20, 10.0, 10.0, std::vector<int>{100}, 1, 1, 1, -1);
  anim->imgData = platform::BitmapData::create(20, 20, true, 0xFF00FF00);
  return anim;
}

float fixtureWidth(const Actor& a) {
  const b2Fixture* f = a.body->GetFixtureList();
  const b2AABB box = f->GetAABB(0);
  return box.upperBound.x - box.lowerBound.x;
}

int fixtureCount(const Actor& a) {
  int n = 0;
  for (const b2Fixture* f = a.body->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

}  // namespace

TEST(ActorShapes, AnAnimationWithoutShapesGivesNoFixturesAndAnEmptyMask) {
  for (int mode : {0, 1}) {
    ActorWorld w(mode == 1);
    auto type = w.addType(10, "Ghost", 5, mode);
    auto& anim = std::dynamic_pointer_cast<Sprite>(Data::instance->resources[1010])->animations[0];
    anim->physicsShapes.clear();
    anim->simpleShapes.clear();
    ActorPtr a = w.engine->createActorOfType(type, 100, 100, 0);
    ASSERT_TRUE(a) << "mode " << mode;
    if (mode == 0) {
      ASSERT_TRUE(a->body);
      EXPECT_EQ(a->body->GetFixtureList(), nullptr) << "the construction's placeholder box must not stay";
    } else {
      auto masks = std::dynamic_pointer_cast<Masklist>(a->HITBOX);
      ASSERT_TRUE(masks);
      EXPECT_EQ(masks->get_count(), 0);
    }
  }
}

TEST(ActorShapes, SwitchingRebuildsFixturesOnlyWhenTheShapesDiffer) {
  ActorWorld w;
  auto type = w.addType(10, "Ship", 5, 0);
  auto sprite = std::dynamic_pointer_cast<Sprite>(Data::instance->resources[1010]);
  ActorPtr a = w.engine->createActorOfType(type, 100, 100, 0);
  ASSERT_TRUE(a && a->body);
  auto add = [&](int id, const std::string& name, const std::vector<float>& halves) {
    auto anim = boxAnimation(1010, id, name, halves);
    sprite->animations[id] = anim;
    a->addAnim(id, name, anim->imgData, 1, 1, 1, 10, 10, std::make_shared<std::vector<int>>(1, 100), true, anim,
               true);
  };
  add(1, "same", {1});  // the type's own box: 20 x 20 pixels
  add(2, "big", {2});
  add(3, "pair", {1, 1});
  const b2Fixture* first = a->body->GetFixtureList();
  ASSERT_TRUE(first);
  EXPECT_NEAR(fixtureWidth(*a), 2, 0.05);  // Box2D pads polygons by its skin

  a->switchAnimation("same");
  EXPECT_EQ(a->body->GetFixtureList(), first) << "equal single shapes keep the fixture";
  a->switchAnimation("big");
  EXPECT_NEAR(fixtureWidth(*a), 4, 0.05);
  EXPECT_EQ(fixtureCount(*a), 1);
  a->switchAnimation("pair");
  EXPECT_EQ(fixtureCount(*a), 2);
  const b2Fixture* pairFirst = a->body->GetFixtureList();
  a->switchAnimation("pair");  // the current name: nothing happens
  EXPECT_EQ(a->body->GetFixtureList(), pairFirst);
  a->switchAnimation("no such animation");
  EXPECT_EQ(a->getAnimation(), "pair");
  EXPECT_EQ(fixtureCount(*a), 2);
}

namespace {
// A scene of tile layers "back" (id 10) and "front" (id 12) with the background layer "sky" (id 11) between them,
// set up by the engine's own layer indexing; "inserted" (id 13) is a tile layer added afterwards.
struct LayeredWorld : ActorWorld {
  LayeredWorld() : ActorWorld(true) {
    auto table = std::make_shared<rt::IntHashTable<RegularLayerPtr>>();
    auto tileLayer = [&](int id, const std::string& name, int order) {
      return std::make_shared<Layer>(id, name, order, 1, 1, 1, std::nullopt,
                                     std::make_shared<TileLayer>(id, 0, engine->scene.get(), 1, 1));
    };
    table->set(10, tileLayer(10, "back", 2));
    table->set(11, std::make_shared<BackgroundLayer>(11, "sky", 1, 1, 1, 1, platform::BlendMode::NORMAL, -1, false));
    table->set(12, tileLayer(12, "front", 0));
    engine->scene->layers = table;
    engine->master->removeChildren();
    engine->tables.actorsPerLayer->clear();
    rt::TraceCapture quiet;  // the background layer has no picture
    engine->initLayers();
    engine->insertLayer(tileLayer(13, "inserted", 3), 3);
  }
};
}  // namespace

TEST(ActorLayers, AMissingLayerIsTracedTheActorGoesToTheDefaultGroupAndKeepsTheAskedId) {
  LayeredWorld w;
  auto type = w.addType(10, "Ship", 5, 1);
  ActorPtr a = w.engine->createActorOfType(type, 0, 0, 10);
  ASSERT_TRUE(a);
  auto back = std::static_pointer_cast<Layer>(w.engine->getLayer(1, "back"));
  EXPECT_EQ(a->view->parent(), back->actorContainer.get());
  struct Case {
    const char* what;
    int layerID;
  };
  // 7 names no layer; 13 is a tile layer inserted after the scene was set up, which holds no actors.
  for (const Case& c : {Case{"missing", 7}, Case{"inserted", 13}}) {
    rt::TraceCapture traces;
    w.engine->moveActorToLayer(*a, c.layerID);
    EXPECT_EQ(traces.messages(),
              (std::vector<std::string>{"Layer ID: " + std::to_string(c.layerID) + " does not exist",
                                        "Putting actor inside default group"}))
        << c.what;
    EXPECT_EQ(a->layerID, c.layerID) << c.what;
    EXPECT_EQ(a->view->parent(), w.engine->defaultGroup.get()) << c.what;
    traces.clear();
    w.engine->removeActorFromLayer(*a, c.layerID);
    EXPECT_EQ(traces.messages(),
              (std::vector<std::string>{"Layer ID: " + std::to_string(c.layerID) + " does not exist",
                                        "Assuming default group"}))
        << c.what;
    EXPECT_EQ(a->view->parent(), nullptr) << c.what;
    EXPECT_EQ(a->layerID, c.layerID) << c.what;
  }
}

TEST(ActorLayers, ForwardAndBackwardPassOverBackgroundLayersAndStopAtTheEnds) {
  LayeredWorld w;
  auto type = w.addType(10, "Ship", 5, 1);
  ActorPtr a = w.engine->createActorOfType(type, 0, 0, 10);
  ActorPtr other = w.engine->createActorOfType(type, 0, 0, 12);
  ASSERT_TRUE(a && other);
  EXPECT_EQ(a->getLayerName(), "back");
  EXPECT_EQ(a->getLayerOrder(), 0);
  rt::TraceCapture traces;
  a->sendBackward();  // already the back-most tile layer
  EXPECT_EQ(a->layerID, 10);
  a->bringForward();  // over "sky" to "front", on top of the actor already there
  EXPECT_EQ(a->layerID, 12);
  EXPECT_EQ(a->getLayerName(), "front");
  EXPECT_EQ(a->getZIndex(), 1);
  a->bringForward();  // the inserted layer is a tile layer, but holds no actors of its own
  EXPECT_EQ(a->layerID, 13);
  EXPECT_EQ(a->view->parent(), w.engine->defaultGroup.get());
  a->sendToBack();
  EXPECT_EQ(a->layerID, 10);
  EXPECT_EQ(w.engine->getTopLayer(), 13);
  EXPECT_TRUE(traces.contains("Layer ID: 13 does not exist"));
}
