// A scene's .xml (header, actors, joints, regions, terrain, layers), with the stand-in tile-layer file.
#include "SceneFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::standInData();
  static const std::vector<uint8_t> scn = fuzz::standInSceneScn();
  fuzz::readScene(std::string(fuzz::text(data, size)), scn);
  return 0;
}
