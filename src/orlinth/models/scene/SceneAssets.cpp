/*
 * Routes the scene model's lookups to the shared game data, or to a replacement when one is set.
 * Each override is checked on its own, so one can be replaced while the others still use the game
 * data.
 */
#include "orlinth/models/scene/SceneAssets.h"

#include "orlinth/Data.h"
#include "orlinth/models/GameModel.h"

namespace orlinth {

SceneAssets::Overrides SceneAssets::overrides;

std::shared_ptr<platform::BitmapData> SceneAssets::image(const std::string& key, const std::string& path) {
  if (overrides.image) return overrides.image(key, path);
  return Data::get().getGraphicAsset(key, path);
}

void SceneAssets::dropImage(const std::string& key) {
  // With replaced images the shared cache was not the source, so it is left untouched.
  if (overrides.image) return;
  Data::get().resourceAssets.erase(key); }

std::shared_ptr<Resource> SceneAssets::resource(int id) {
  if (overrides.resource) return overrides.resource(id);
  return Data::get().getResource(id); }

bool SceneAssets::atlasActive(int atlasID) {
  if (overrides.atlasActive) return overrides.atlasActive(atlasID);
  const auto& atlases = GameModel::get().atlases;
  auto it = atlases.find(atlasID);
  return it != atlases.end() && it->second && it->second->active;
}

}  // namespace orlinth
