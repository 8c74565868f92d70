// Weak first version of MyAssets::loadResources; the preload over the preload table (MyAssetsLoad.cpp) replaces
// it at link time. Until then the cache starts empty and resources read their files when they load.
#include "scripts/MyAssets.h"

namespace scripts {

__attribute__((weak)) void MyAssets::loadResources(orlinth::AssetMap&) {}

}  // namespace scripts
