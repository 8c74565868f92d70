// A scene's .scn tile-layer file, under the stand-in scene's .xml.
#include "SceneFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::standInData();
  static const std::string xml = fuzz::standInSceneXml();
  fuzz::readScene(xml, std::vector<uint8_t>(data, data + size));
  return 0;
}
