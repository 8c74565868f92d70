// behaviors.xml: the behaviour templates and their attributes.
#include "FuzzSupport.h"
#include "orlinth/Data.h"
#include "platform/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orlinth::Data& game = fuzz::standInData();
  fuzz::refusing([&] {
    auto doc = platform::Assets::parseXml(std::string(fuzz::text(data, size)), orlinth::Data::BEHAVIORS_XML);
    game.behaviorListXML = doc->document_element();
    game.loadBehaviors();
  });
  // The node is only a handle into doc, which is gone by now. Clearing it outside the lambda also
  // covers inputs that were refused midway.
  game.behaviorListXML = pugi::xml_node();
  return 0;
}
