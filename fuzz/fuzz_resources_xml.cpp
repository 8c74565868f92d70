// resources.xml: every resource reader (backgrounds, sounds, tilesets, actor types, sprites, fonts) over the
// game's own model and assets.
#include "FuzzSupport.h"
#include "orlinth/Data.h"
#include "platform/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orlinth::Data& game = fuzz::standInData();
  fuzz::refusing([&] {
    auto doc = platform::Assets::parseXml(std::string(fuzz::text(data, size)), orlinth::Data::RESOURCES_XML);
    game.readResourceXML(doc->document_element());
  });
  return 0;
}
