// MyAssets::loadResources: the start-up preload of the game's images and font descriptions, walking the preload
// table step by step.
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "platform/Assets.h"
#include "scripts/MyAssets.h"
#include "scripts/MyAssetsTable.h"

namespace scripts {

void MyAssets::loadResources(orlinth::AssetMap& assets) {
  const auto& steps = MyAssetsTable::steps();
  for (size_t i = 0; i < steps.size(); ++i) {
    for (const PreloadFile& file : steps[i].files()) {
      // The folder is read afresh for every file.
      const std::string path = PreloadStep::path(orlinth::Engine::IMG_BASE, file);
      if (file.isText) {
        std::optional<std::string> text = platform::Assets::getText(path);
        assets[file.key] = text ? orlinth::AssetValue(std::move(*text)) : orlinth::AssetValue();
      } else {
        // An image that cannot be read is entered empty; the loader reads it again on first use.
        assets[file.key] = platform::Assets::getBitmapData(path, false);
      }
    }
    if (orlinth::Data::instance) orlinth::Data::instance->updatePreloader(MyAssetsTable::progressAt(static_cast<int>(i)));
  }
}

}  // namespace scripts
