#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/display/BitmapData.h"

namespace orlinth {

// One entry of the shared asset cache: nothing, an image or a text (a font description).
using AssetValue = std::variant<std::monostate, platform::BitmapDataPtr, std::string>;
// The shared asset cache, by short key ("3-1.png", "42.fnt", ...).
using AssetMap = std::unordered_map<std::string, AssetValue>;

// AssetLoader: the game's asset manifest as the data loader sees it: it preloads the images and font descriptions
// into the shared cache and names the scenes. The game's class "scripts.MyAssets" implements it.
class AssetLoader {
public:
  virtual ~AssetLoader() = default;
  // Given the empty cache, enters each preloaded image and font description under its short key.
  virtual void loadResources(AssetMap& assets) = 0;
  // Given the empty map, enters each scene's id and name.
  virtual void loadScenes(std::map<int, std::string>& names) = 0;
};

}  // namespace orlinth
