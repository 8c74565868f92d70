// The running game's side of attribute lookups: scenes by id from the game model; actors, regions and groups by id
// from the engine. The data loader installs the resource lookup.
#include "orlinth/Engine.h"
#include "orlinth/behavior/Attribute.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/actor/Group.h"

namespace orlinth {

RT_REGISTER {
  auto& l = Attribute::lookups();
  l.scene = [](int32_t id) -> rt::Value {
    if (!GameModel::instance) return {};
    const auto& scenes = GameModel::instance->scenes;
    auto it = scenes.find(id);
    return it == scenes.end() ? rt::Value() : rt::Value(it->second);
  };
  l.actor = [](int32_t id) -> rt::Value {
    return Engine::engine ? rt::Value(Engine::engine->getActor(id)) : rt::Value();
  };
  l.region = [](int32_t id) -> rt::Value {
    return Engine::engine ? rt::Value(Engine::engine->getRegion(id)) : rt::Value();
  };
  l.group = [](int32_t id) -> rt::Value {
    return Engine::engine ? rt::Value(Engine::engine->getGroup(id)) : rt::Value();
  };
}

}  // namespace orlinth
