// The test reset of the process-wide statics: whatever one test leaves changed, the next engine starts fresh.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/EngineHarness.h"
#include "app/TextUtils.h"
#include "orlinth/Data.h"
#include "orlinth/EngineSettings.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/fonts/BitmapFont.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/Joystick.h"
#include "orlinth/models/SoundChannel.h"
#include "orlinth/models/collision/Collision.h"
#include "orlinth/models/collision/CollisionInfo.h"
#include "orlinth/models/collision/GroupGrid.h"
#include "orlinth/models/scene/SceneAssets.h"
#include "orlinth/models/scene/TileLayer.h"
#include "orlinth/utils/ColorMatrix.h"
#include "orlinth/utils/Utils.h"
#include "physics/B2ContactListener.h"
#include "physics/PhysicsDebugDraw.h"
#include "scripts/MyAssets.h"

using orlinth::Engine;
using orlinth::Script;

namespace {

// A static: how to read it as text and how to change it the way a test might.
struct Static {
  // Shown in the failure message, so that a leak can be traced to its static.
  const char* name;
  // Reads the static at the moment of the call, which lets one entry serve for all three
  // snapshots.
  std::function<std::string()> read;
  // Must leave a value whose text differs from the one a fresh engine has, or the first check in
  // the test fails.
  std::function<void()> change;
};

// Comparing text lets statics of different types share one list. Default stream formatting keeps
// six significant digits, so a smaller difference between two doubles would go unseen.
template <class T>
std::string text(const T& v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The expression is used three ways: as the name, as the value read and as the target of the
// assignment. The lambdas capture nothing because the expressions name statics. A braced list with
// a comma would split into extra macro arguments, so such entries are written out as Static.
#define VALUE(expr, changed) Static{#expr, [] { return text(expr); }, [] { expr = changed; }}

// Containers are read by their size and pointers by whether they are set, as their contents have
// no useful text form. A new static that tests may change needs an entry here to be covered.
std::vector<Static> statics() {
  return {
      VALUE(Engine::STEP_SIZE, 20),
      VALUE(Engine::physicsScale, 3.0),
      VALUE(Engine::SCALE, 4.0),
      VALUE(Engine::IMG_BASE, "4x"),
      VALUE(Engine::NO_PHYSICS, true),
      VALUE(Engine::DEBUG_DRAW, true),
      VALUE(Engine::paused, true),
      VALUE(Engine::paddingLeft, 7),
      VALUE(Engine::paddingBottom, 7),
      VALUE(Engine::timeScale, 0.5),
      VALUE(Engine::elapsedTime, 99.0),
      VALUE(Engine::screenWidth, 3),
      VALUE(Engine::screenHeightHalf, 3),
      VALUE(Engine::sceneWidth, 5000),
      VALUE(Engine::cameraX, -300.0),
      VALUE(Engine::cameraY, -300.0),
      VALUE(Engine::screenOffsetX, 11),
      VALUE(Engine::screenScaleY, 3.0),
      VALUE(Engine::originalScaleX, 3.0),
      Static{"Engine::debugDrawer", [] { return text(Engine::debugDrawer != nullptr); },
             [] { Engine::debugDrawer = std::make_shared<physics::PhysicsDebugDraw>(nullptr); }},
      Static{"Script::lastCreatedActor", [] { return text(Script::lastCreatedActor != nullptr); },
             [] { Script::lastCreatedActor = std::make_shared<orlinth::Actor>(); }},
      Static{"Script::drawData", [] { return text(Script::drawData.size()); }, [] { Script::drawData = {1, 2}; }},
      VALUE(Script::mpx, 12.0),
      VALUE(Script::mry, 12.0),
      VALUE(Script::statusPageAddress, "elsewhere"),
      VALUE(orlinth::Input::joySensitivity, 0.9),
      VALUE(orlinth::Input::mouseX, 40.0),
      VALUE(orlinth::SoundChannel::masterVolume, 0.25),
      VALUE(orlinth::BitmapFont::skipFlags, true),
      VALUE(orlinth::BitmapFont::_flags, 0),
      VALUE(orlinth::TileLayer::TILESET_CACHE_MULTIPLIER, 7),
      Static{"TileLayer::cacheSource", [] { return text(orlinth::TileLayer::cacheSource.size()); },
             [] { orlinth::TileLayer::cacheSource[1] = platform::Rectangle(); }},
      VALUE(orlinth::ColorMatrix::LUMA_G, 0.5),
      VALUE(orlinth::ColorMatrix::INV3, 0.5),
      VALUE(physics::B2ContactListener::KEY_LOCK, 4000),
      VALUE(orlinth::Joystick::viewOffsetX, 9),
      Static{"Utils sound and camera", [] { return text(orlinth::Utils::get_volume()) + text(orlinth::Utils::camera.x); },
             [] {
               // Two settings share this entry and their texts are joined, so a leak in either one
               // shows. Of the camera only x is read, so y goes unchecked.
               orlinth::Utils::set_volume(0.3);
               orlinth::Utils::setCamera(5, 5);
             }},
      Static{"GroupGrid flags", [] { return text(orlinth::GroupGrid::enabled()) + text(orlinth::GroupGrid::checked()); },
             [] {
               // Both flags are cleared, so at least one has to be on in a fresh engine for the
               // change to show: with both on, the text goes from "11" to "00".
               orlinth::GroupGrid::setEnabled(false);
               orlinth::GroupGrid::setChecked(false);
             }},
      Static{"Collision::recycledCollisions", [] { return text(orlinth::Collision::recycledCollisions.size()); },
             [] { orlinth::Collision::recycledCollisions.push_back(nullptr); }},
      Static{"CollisionInfo::infoArray", [] { return text(orlinth::CollisionInfo::infoArray.size()); },
             [] { orlinth::CollisionInfo::infoArray.push_back(nullptr); }},
      Static{"SceneAssets::overrides", [] { return text(bool(orlinth::SceneAssets::overrides.resource)); },
             [] { orlinth::SceneAssets::overrides.resource = [](int) { return nullptr; }; }},
      Static{"BitmapFont stored fonts", [] { return text(orlinth::BitmapFont::fetch("leak") != nullptr); },
             [] { orlinth::BitmapFont::store("leak", std::make_shared<orlinth::BitmapFont>()); }},
      VALUE(orlinth::Data::loaderClassName, "tests.Loader"),
      VALUE(orlinth::EngineSettings::current.stageWidth, 10),
      VALUE(scripts::MyAssets::stageWidth, 10),
      VALUE(app::TextUtils::outputString, "left over"),
  };
}

// The results keep the order of the list, so index i means the same static in every snapshot.
std::vector<std::string> readAll(const std::vector<Static>& all) {
  std::vector<std::string> out;
  for (const Static& s : all) out.push_back(s.read());
  return out;
}

}  // namespace

TEST(EngineStatics, AChangedStaticDoesNotLeakIntoTheNextEngine) {
  // Nothing is read yet: the entries hold functions, not values, so the list can be built before
  // any engine exists.
  const std::vector<Static> all = statics();
  std::vector<std::string> fresh;
  {
    // The inner scope destroys this engine before the next one is built. The test accepts a reset
    // at either point, in the teardown of the first or in the construction of the second.
    EngineHarness first;
    // The baseline is taken with the harness already up, so it holds the values a started engine
    // has, whatever earlier tests in the process did.
    fresh = readAll(all);
    for (const Static& s : all) s.change();
    // Read only after every change has been made, so an entry that undid an earlier one would be
    // caught too.
    const std::vector<std::string> changed = readAll(all);
    for (size_t i = 0; i < all.size(); ++i)
      EXPECT_NE(changed[i], fresh[i]) << all[i].name << ": the change must be visible for the check to mean much";
  }
  EngineHarness next;
  const std::vector<std::string> after = readAll(all);
  // EXPECT rather than ASSERT lets one run report every static that leaked, not just the first.
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(after[i], fresh[i]) << all[i].name << " leaked";
}
