#pragma once
// A small running scene for actor tests: a headless engine with a tiny game model (groups and collision pairs), a
// data loader holding only the actor types and sprites a test adds, one actor layer and a physics world.
#include <memory>
#include <string>

#include <box2d/b2_world.h>
#include <pugixml.hpp>

#include "AssetLibraryStub.h"
#include "EngineStatics.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/actor/Animation.h"
#include "orlinth/models/actor/Sprite.h"
#include "orlinth/models/collision/Collision.h"
#include "orlinth/models/scene/ActorInstance.h"
#include "orlinth/models/scene/Layer.h"
#include "orlinth/models/scene/TileLayer.h"
#include "physics/B2ContactListener.h"
#include "physics/PhysicsWorld.h"
#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/tween/Actuate.h"
#include "orlinth/EngineSettings.h"
#include "scripts/MyAssets.h"

namespace actortest {

// Serves game.xml from memory; nothing else.
class MemoryLibrary : public AssetLibraryStub {
public:
  explicit MemoryLibrary(std::string gameXml) : gameXml_(std::move(gameXml)) {}
  bool exists(const std::string& id, std::optional<platform::AssetType>) const override {
    return id == orlinth::Data::GAME_XML;
  }
  std::optional<std::string> getText(const std::string& id) override {
    if (id == orlinth::Data::GAME_XML) return gameXml_;
    return std::nullopt;
  }

private:
  std::string gameXml_;
};

// Groups: 0 Players, 1 Terrain, 2 Doodads, 3 Actors, 4 Shots, 5 Ships; Players meet Terrain, Ships and Shots;
// Shots meet Ships.
inline const char* kGameXml = R"(<game name="t" width="640" height="480" awidth="640" aheight="480" scale="1">
  <collisions/><atlases/><autotileFormats/><attributes/>
  <groups><group id="4" name="Shots"/><group id="5" name="Ships"/></groups>
  <cgroups><cgroup g1="0" g2="1"/><cgroup g1="0" g2="5"/><cgroup g1="0" g2="4"/><cgroup g1="4" g2="5"/>
    <cgroup g1="5" g2="5"/><cgroup g1="5" g2="1"/></cgroups>
</game>)";

struct ActorWorld {
  explicit ActorWorld(bool noPhysics = false, double gravityY = 0) {
    root = support::startHeadless(640, 480, 1, "");
    orlinth::EngineSettings::current.pixelsnap = false;
    orlinth::Engine::NO_PHYSICS = noPhysics;
    orlinth::Engine::screenWidth = 640;
    orlinth::Engine::screenHeight = 480;
    orlinth::Engine::sceneWidth = 640;
    orlinth::Engine::sceneHeight = 480;

    platform::Assets::initialize(std::make_shared<MemoryLibrary>(kGameXml));
    orlinth::Data::reset();
    orlinth::Data::instance = std::make_shared<orlinth::Data>();
    doc.load_string(kGameXml);
    orlinth::GameModel::instance =
        std::make_shared<orlinth::GameModel>(doc.document_element(), orlinth::Engine::NO_PHYSICS);

    engine = support::bareEngine(root);
    engine->makeGroups();
    engine->gravityY = gravityY;

    auto tiles = std::make_shared<orlinth::TileLayer>(0, 0, engine->scene.get(), 1, 1);
    layer = std::make_shared<orlinth::Layer>(0, "main", 0, 1, 1, 1, std::nullopt, tiles);
    engine->tables.layers->set(0, layer);
    (*engine->tables.layersByName)["main"] = layer;
    (*engine->tables.layersToDraw)[0] = layer;
    (*engine->tables.actorsPerLayer)[0] = layer->actorContainer;
    engine->master->addChild(layer);
    engine->defaultGroup = layer->actorContainer;
    if (!noPhysics) {
      engine->world = physics::createWorld(b2Vec2(0, static_cast<float>(gravityY)));
      engine->worldScreenBounds.lowerBound.Set(-1000, -1000);
      engine->worldScreenBounds.upperBound.Set(1000, 1000);
    }
  }

  ~ActorWorld() {
    if (engine) {
      engine->cleanup();
      engine.reset();
    }
    support::resetEngineStatics();
  }

  // A sprite of one looping animation (frames x frameWidth by frameHeight game pixels, 100 ms each) with one box
  // shape of its frame size, and an actor type using it. The sheet is drawn at the engine's scale, as the data
  // builder writes each scale's sheets: at SCALE 2 a 20 x 20 frame is 40 x 40 image pixels.
  std::shared_ptr<orlinth::ActorType> addType(int id, const std::string& name, int groupID, int physicsMode,
                                              int frameWidth = 20, int frameHeight = 20, int frames = 2,
                                              bool pausable = true, b2BodyType bodyType = b2_dynamicBody) {
    const int spriteID = id + 1000;
    auto sprite = std::make_shared<orlinth::Sprite>(spriteID, -1, name, frameWidth, frameHeight, 0);
    std::map<int, orlinth::HitboxPtr> simple{{0, std::make_shared<orlinth::Hitbox>(frameWidth, frameHeight, 0, 0,
                                                                                    true, orlinth::GameModel::INHERIT_ID)}};
    auto fixture = std::make_shared<orlinth::B2FixtureDef>();
    auto box = std::make_shared<b2PolygonShape>();
    box->SetAsBox(frameWidth / 20.0f, frameHeight / 20.0f);
    fixture->setShape(box);
    fixture->density = 1;
    fixture->friction = 0.5f;
    fixture->groupID = orlinth::GameModel::INHERIT_ID;
    std::map<int, orlinth::B2FixtureDefPtr> physics{{0, fixture}};
    auto anim = std::make_shared<orlinth::Animation>(0, "idle", spriteID, simple, physics, true, false,
                                                     frameWidth * frames, frameHeight, frameWidth / 2.0,
                                                     frameHeight / 2.0, std::vector<int>(frames, 100), frames, frames,
                                                     1, -1);
    const double s = orlinth::Engine::SCALE;
    anim->imgData = platform::BitmapData::create(static_cast<int>(frameWidth * frames * s),
                                                 static_cast<int>(frameHeight * s), true, 0xFF3366CC);
    sprite->animations[0] = anim;
    orlinth::B2BodyDef def;
    def.type = bodyType;
    def.fixedRotation = true;
    def.mass = 1;
    def.aMass = 1;
    def.friction = 0.5;
    auto type = std::make_shared<orlinth::ActorType>(id, -1, name, groupID, spriteID, nullptr, def, physicsMode,
                                                     true, pausable, false);
    orlinth::Data::instance->resources[spriteID] = sprite;
    orlinth::Data::instance->resources[id] = type;
    return type;
  }

  orlinth::ActorPtr place(const std::shared_ptr<orlinth::ActorType>& type, int elementID, int x, int y) {
    auto instance = std::make_shared<orlinth::ActorInstance>(elementID, x, y, 1.0, 1.0, 0, 0, type->groupID,
                                                             type->ID, nullptr, false);
    instance->actorType = type;
    return engine->createActor(instance);
  }

  // One logic step of the engine (physics, regions, actors).
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->update(orlinth::Engine::STEP_SIZE);
  }

  std::shared_ptr<platform::Sprite> root;
  std::unique_ptr<orlinth::Engine> engine;
  std::shared_ptr<orlinth::Layer> layer;
  pugi::xml_document doc;
};

}  // namespace actortest
