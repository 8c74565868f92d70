// The running scene's side of attribute lookups: actors, regions and groups by id from the engine. The data loader
// installs the resource lookup; scenes are not values scripts can hold, so "scene" attributes read as null.
#include "orlinth/Engine.h"
#include "orlinth/behavior/Attribute.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/actor/Group.h"

namespace orlinth {

RT_REGISTER {
  auto& l = Attribute::lookups();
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
