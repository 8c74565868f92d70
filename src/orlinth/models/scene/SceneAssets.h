#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"

namespace orlinth {

class Resource;

// The scene model's way to the game data: the shared image cache, resources by id and atlas states.
struct SceneAssets {
  // The image cached under the key, loaded from the asset path on first use; null when it cannot be loaded.
  static std::shared_ptr<platform::BitmapData> image(const std::string& key, const std::string& path);
  // Removes the key from the image cache; nothing happens when it is not there.
  static void dropImage(const std::string& key);
  // The resource of that id, or null.
  static std::shared_ptr<Resource> resource(int id);
  // Whether the game model holds an active atlas of that id.
  static bool atlasActive(int atlasID);

  // Replacements for the game data (tests with small fixtures); an empty function uses the game data.
  struct Overrides {
    std::function<std::shared_ptr<Resource>(int)> resource;
    std::function<bool(int)> atlasActive;
    std::function<std::shared_ptr<platform::BitmapData>(const std::string&, const std::string&)> image;
  };
  static Overrides overrides;
};

}  // namespace orlinth
