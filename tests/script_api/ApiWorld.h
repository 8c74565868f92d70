#pragma once
// The actor test world with extra scene layers, for the script API tests.
#include <memory>
#include <string>

#include "../support/ActorWorld.h"
#include "orlinth/models/scene/Layer.h"
#include "orlinth/models/scene/TileLayer.h"
#include "platform/media/Sound.h"
#include "../support/TestPaths.h"

namespace apitest {

struct ApiWorld : actortest::ActorWorld {
  // The engine takes its physics setting from the game's settings: put the test's choice back afterwards.
  explicit ApiWorld(bool noPhysics = false) : ActorWorld(noPhysics) { orlinth::Engine::NO_PHYSICS = noPhysics; }

  // A tile-and-actor layer of cols x rows cells, drawn above the layers added before it.
  std::shared_ptr<orlinth::Layer> addLayer(int id, const std::string& name, int cols = 1, int rows = 1) {
    auto tiles = std::make_shared<orlinth::TileLayer>(id, 0, engine->scene.get(), cols, rows);
    auto l = std::make_shared<orlinth::Layer>(id, name, 0, 1, 1, 1, std::nullopt, tiles);
    engine->insertLayer(l, engine->master->numChildren());
    return l;
  }
};

}  // namespace apitest

namespace apitest {

// The memory library that also serves the fixture tone (100 ms) for every sound file.
class SoundLibrary : public actortest::MemoryLibrary {
public:
  SoundLibrary() : MemoryLibrary(actortest::kGameXml) {}
  std::shared_ptr<platform::Sound> getSound(const std::string&) override {
    return platform::Sound::load(std::string(FD_TEST_FIXTURES) + "/sound/tone-100ms.ogg");
  }
  std::shared_ptr<platform::Sound> getMusic(const std::string& id) override { return getSound(id); }
};

}  // namespace apitest
