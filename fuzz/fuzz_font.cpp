// A font description (.fnt): the glyph table of a bitmap font.
#include "FuzzSupport.h"
#include "orlinth/graphics/fonts/BitmapFont.h"
#include "platform/Assets.h"
#include "platform/display/BitmapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  static const platform::BitmapDataPtr image = platform::BitmapData::create(64, 64);
  fuzz::refusing([&] {
    auto doc = platform::Assets::parseXml(std::string(fuzz::text(data, size)), "assets/graphics/1x/font-1.fnt");
    orlinth::BitmapFont font;
    font.loadAngelCode(image, *doc);
  });
  return 0;
}
