// MyAssets::loadResources: the start-up preload of the game's images and font descriptions, walking the preload
// table step by step.
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "platform/Assets.h"
#include "platform/ImagePreload.h"
#include "scripts/MyAssets.h"
#include "scripts/MyAssetsTable.h"

namespace scripts {

void MyAssets::loadResources(orlinth::AssetMap& assets) {
  const auto& steps = MyAssetsTable::steps();
  // Every image of the list is read ahead on worker threads (its size now, its pixels later); the walk takes each
  // one back when it reaches it, so the map, the traces and the progress reports come as in a walk that reads
  // them itself.
  std::vector<std::string> images;
  for (const PreloadStep& step : steps)
    for (const PreloadFile& file : step.files())
      if (!file.isText) images.push_back(PreloadStep::path(orlinth::Engine::IMG_BASE, file));
  auto decoded = std::make_unique<platform::ImagePreload>(std::move(images));

  for (size_t i = 0; i < steps.size(); ++i) {
    for (const PreloadFile& file : steps[i].files()) {
      if (file.isText) {
        std::optional<std::string> text = platform::Assets::getText(PreloadStep::path(orlinth::Engine::IMG_BASE, file));
        assets[file.key] = text ? orlinth::AssetValue(std::move(*text)) : orlinth::AssetValue();
      } else {
        // An image that cannot be read is entered empty; the loader reads it again on first use.
        assets[file.key] = decoded->take();
      }
    }
    if (orlinth::Data::instance) orlinth::Data::instance->updatePreloader(MyAssetsTable::progressAt(static_cast<int>(i)));
  }
  // Their pixels are decoded in the background once the data is loaded.
  if (orlinth::Data::instance) orlinth::Data::instance->keepDecoding(std::move(decoded));
}

}  // namespace scripts
