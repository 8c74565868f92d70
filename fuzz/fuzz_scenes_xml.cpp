// scenes.xml: the scene list.
#include "FuzzSupport.h"
#include "orlinth/Data.h"
#include "orlinth/models/GameModel.h"
#include "platform/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::standInData();
  fuzz::refusing([&] {
    auto doc = platform::Assets::parseXml(std::string(fuzz::text(data, size)), orlinth::Data::SCENES_XML);
    // Reads into the model that the game itself uses, not a fresh one, so consecutive inputs work
    // on the same object.
    orlinth::GameModel::get().readScenes(doc->document_element());
  });
  return 0;
}
