// A PNG image through BitmapData.
#include "FuzzSupport.h"
#include "platform/display/BitmapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  fuzz::refusing([&] {
    auto image = platform::BitmapData::fromBytes(data, size, "fuzz.png");
    // Reading the last pixel checks that the decoded pixels reach the stated size; null and
    // zero-width images are skipped.
    if (image && image->width() > 0) image->getPixel32(image->width() - 1, image->height() - 1);
  });
  return 0;
}
