// game.xml: the game model (shapes, atlases, autotile formats, groups, collision pairs, attributes).
#include "FuzzSupport.h"
#include "orlinth/Data.h"
#include "orlinth/models/GameModel.h"
#include "platform/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  fuzz::refusing([&] {
    auto doc = platform::Assets::parseXml(std::string(fuzz::text(data, size)), orlinth::Data::GAME_XML);
    for (bool noPhysics : {false, true}) orlinth::GameModel model(doc->document_element(), noPhysics);
  });
  return 0;
}
