/*
 * Puts the process-wide state of the engine, the framework and the scripts back to fixed starting
 * values, so that one test's changes don't reach the next in the same process. On that cleared
 * state it builds a headless stage and, on the stage's root sprite, an engine without game data.
 * The order is startHeadless, then bareEngine with the root it returned, and resetEngineStatics
 * once the engine is destroyed, as EngineHarness does. Because startHeadless itself resets
 * everything, a static that a test wants changed has to be set after it.
 */
#include "EngineStatics.h"

#include "app/TextUtils.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "orlinth/EngineSettings.h"
#include "orlinth/Input.h"
#include "orlinth/behavior/NameCheck.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Joystick.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/SoundChannel.h"
#include "orlinth/models/collision/Collision.h"
#include "orlinth/models/collision/CollisionInfo.h"
#include "orlinth/models/collision/GroupGrid.h"
#include "orlinth/models/scene/SceneAssets.h"
#include "orlinth/models/scene/Tile.h"
#include "orlinth/models/scene/TileLayer.h"
#include "orlinth/models/scene/Tileset.h"
#include "orlinth/utils/ColorMatrix.h"
#include "orlinth/utils/Utils.h"
#include "physics/B2ContactListener.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/tween/Actuate.h"
#include "scripts/MyAssets.h"
#include "scripts/SceneRoutines.h"
#include "scripts/combat/BoardRoster.h"

namespace support {

namespace {

// These are listed one by one, so a new mutable static of Engine needs its own line here or its
// value leaks into later tests. Clearing the pointers frees nothing: bareEngine's caller owns the
// engine.
void resetEngineClassStatics() {
  using orlinth::Engine;
  Engine::engine = nullptr;
  Engine::STEP_SIZE = 10;
  Engine::physicsScale = 10.0;
  Engine::SCALE = 1;
  Engine::IMG_BASE.clear();
  Engine::NO_PHYSICS = false;
  Engine::DEBUG_DRAW = false;
  Engine::paused = false;
  Engine::paddingLeft = Engine::paddingRight = Engine::paddingTop = Engine::paddingBottom = 0;
  Engine::timeScale = 1.0;
  Engine::elapsedTime = 0;
  Engine::stage = nullptr;
  Engine::screenWidth = Engine::screenHeight = 0;
  Engine::screenWidthHalf = Engine::screenHeightHalf = 0;
  Engine::sceneWidth = Engine::sceneHeight = 0;
  Engine::cameraX = Engine::cameraY = 0;
  Engine::screenOffsetX = Engine::screenOffsetY = 0;
  // Zero rather than 1: CombatBoot::pointAt takes a zero scale as 1 when it turns game pixels into
  // stage pixels.
  Engine::screenScaleX = Engine::screenScaleY = 0;
  Engine::originalScaleX = Engine::originalScaleY = 0;
  Engine::debugDrawer.reset();
}

void resetScriptApiStatics() {
  using orlinth::Script;
  // Left alone, these would still refer to objects made under the previous engine.
  Script::lastCreatedActor = nullptr;
  Script::lastCreatedJoint = nullptr;
  Script::lastCreatedRegion = nullptr;
  Script::lastCreatedTerrainRegion = nullptr;
  Script::dummyVec = b2Vec2(0, 0);
  Script::drawData.clear();
  Script::ma = platform::Matrix();
  Script::dummyRect = platform::Rectangle();
  Script::dummyPoint = platform::Point();
  Script::mpx = Script::mpy = Script::mrx = Script::mry = 0;
  Script::statusPageAddress = "https://twitter.com/home";
}

void resetModelStatics() {
  orlinth::Data::loaderClassName = "scripts.MyAssets";
  orlinth::GameModel::instance.reset();
  orlinth::GameModel::collisionMap.clear();
  orlinth::Collision::collisionResponses.clear();
  orlinth::Collision::recycledCollisions.clear();
  orlinth::CollisionInfo::infoArray.clear();
  orlinth::Actor::lastCollided.reset();
  // Both switches go back on, so a test that turns either off affects only itself.
  orlinth::GroupGrid::setEnabled(true);
  orlinth::GroupGrid::setChecked(true);
  orlinth::Font::defaultFont.reset();
  orlinth::BitmapFont::forgetStored();
  orlinth::BitmapFont::_flags = platform::Tilesheet::TILE_SCALE | platform::Tilesheet::TILE_ROTATION |
                                platform::Tilesheet::TILE_RGB | platform::Tilesheet::TILE_ALPHA;
  orlinth::BitmapFont::skipFlags = false;
  orlinth::TileLayer::TILESET_CACHE_MULTIPLIER = 1000000;
  orlinth::TileLayer::cacheSource.clear();
  orlinth::Tile::rect = platform::Rectangle();
  orlinth::Tileset::temp = platform::Rectangle();
  orlinth::SceneAssets::overrides = orlinth::SceneAssets::Overrides();
  orlinth::SoundChannel::masterVolume = 1.0;
  orlinth::Joystick::reset();
  orlinth::Utils::reset();
  // Each set of three weights adds up to 1 (0.212671 + 0.71516 + 0.072169), so change a set only
  // as a whole.
  orlinth::ColorMatrix::LUMA_R = 0.212671, orlinth::ColorMatrix::LUMA_G = 0.71516;
  orlinth::ColorMatrix::LUMA_B = 0.072169;
  orlinth::ColorMatrix::LUMA_R2 = 0.3086, orlinth::ColorMatrix::LUMA_G2 = 0.6094, orlinth::ColorMatrix::LUMA_B2 = 0.082;
  orlinth::ColorMatrix::INV3 = 1.0 / 3.0;
  physics::B2ContactListener::KEY_LOCK = 0;
}

}  // namespace

// Tweens and the framework go first, while the statics below still hold their values;
// Engine::stage is nulled only after the shutdown.
void resetEngineStatics() {
  platform::tween::Actuate::reset();
  platform::Lib::shutdown();
  orlinth::Input::reset();
  orlinth::Input::setJoySensitivity(orlinth::Input::kDefaultJoySensitivity);
  orlinth::Data::reset();
  platform::Assets::reset();
  resetModelStatics();
  resetEngineClassStatics();
  resetScriptApiStatics();
  app::TextUtils::outputString.clear();
  // Assigning a fresh object covers every field, including ones added later.
  orlinth::EngineSettings::current = orlinth::EngineSettings();
  scripts::MyAssets::resetSettings();
  scripts::BoardRoster::forget();
  scripts::routines::useSaver(nullptr);
  orlinth::names::resetTraced();
}

std::shared_ptr<platform::Sprite> startHeadless(int width, int height, double scale, const std::string& imageBase) {
  // Must come before the assignments below: with a scale of 2, a later reset would put SCALE back
  // to 1 and empty IMG_BASE.
  resetEngineStatics();
  orlinth::Engine::SCALE = scale;
  orlinth::Engine::IMG_BASE = imageBase;
  platform::Lib::createHeadless(width, height, 65.0);
  // A plain pointer that keeps nothing alive, so it is valid only until the framework shuts down.
  orlinth::Engine::stage = platform::Lib::stage().get();
  auto root = platform::Sprite::create();
  platform::Lib::current()->addChild(root);
  return root;
}

// Needs the stage from startHeadless. The caller owns the result and should destroy it before the
// next reset.
std::unique_ptr<orlinth::Engine> bareEngine(const std::shared_ptr<platform::Sprite>& root) {
  orlinth::EngineOptions options;
  options.loadGameData = false;
  options.loadFirstScene = false;
  auto engine = std::make_unique<orlinth::Engine>(root, options);
  // With both loads switched off, the tables and the scene record are supplied by hand.
  engine->resetPerSceneTables();
  engine->scene = std::make_shared<orlinth::Scene>(0, "test");
  return engine;
}

}  // namespace support
