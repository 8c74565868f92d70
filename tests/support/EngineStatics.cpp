#include "EngineStatics.h"

#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/Input.h"
#include "orlinth/behavior/NameCheck.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/collision/Collision.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/tween/Actuate.h"
#include "scripts/MyAssets.h"

namespace support {

void resetEngineStatics() {
  using orlinth::Engine;
  platform::tween::Actuate::reset();
  platform::Lib::shutdown();
  orlinth::Input::reset();
  orlinth::Data::reset();
  platform::Assets::reset();
  orlinth::GameModel::instance.reset();
  orlinth::GameModel::collisionMap.clear();
  orlinth::Collision::collisionResponses.clear();
  Engine::stage = nullptr;
  Engine::SCALE = 1;
  Engine::IMG_BASE.clear();
  Engine::NO_PHYSICS = false;
  Engine::paused = false;
  Engine::STEP_SIZE = 10;
  Engine::cameraX = Engine::cameraY = 0;
  scripts::MyAssets::resetSettings();
  orlinth::names::resetTraced();
}

std::shared_ptr<platform::Sprite> startHeadless(int width, int height, double scale, const std::string& imageBase) {
  resetEngineStatics();
  orlinth::Engine::SCALE = scale;
  orlinth::Engine::IMG_BASE = imageBase;
  platform::Lib::createHeadless(width, height, 65.0);
  orlinth::Engine::stage = platform::Lib::stage().get();
  auto root = platform::Sprite::create();
  platform::Lib::current()->addChild(root);
  return root;
}

std::unique_ptr<orlinth::Engine> bareEngine(const std::shared_ptr<platform::Sprite>& root) {
  orlinth::EngineOptions options;
  options.loadGameData = false;
  options.loadFirstScene = false;
  auto engine = std::make_unique<orlinth::Engine>(root, options);
  engine->resetPerSceneTables();
  engine->scene = std::make_shared<orlinth::Scene>(0, "test");
  return engine;
}

}  // namespace support
