/*
 * Gives each newly constructed SceneTables its own BehaviorManager, and defaults the destructor
 * and the moves here, after the model headers, so that they are compiled with those types
 * complete.
 */
#include "orlinth/Engine.h"
#include "orlinth/behavior/BehaviorManager.h"
#include "orlinth/behavior/TimedTask.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/Terrain.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/scene/Layer.h"
#include "orlinth/models/scene/Tile.h"
#include "orlinth/models/scene/layers/BackgroundLayer.h"

namespace orlinth {

SceneTables::SceneTables() : behaviors(std::make_shared<BehaviorManager>()) {}
SceneTables::~SceneTables() = default;
SceneTables::SceneTables(SceneTables&&) noexcept = default;
SceneTables& SceneTables::operator=(SceneTables&&) noexcept = default;

}  // namespace orlinth
