// PNG decoding of every colour type and depth the format has (written here with libpng) into 0xAARRGGBB pixels.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Trace.h"

using platform::BitmapData;

namespace {

// The cases fill this struct by position, so the order of the fields is part of their meaning. The
// members with default values come last, which lets a case without a colour key stop after its
// palette alpha.
struct PngFormat {
  const char* name;
  int width, height;
  int colourType;  // PNG_COLOR_TYPE_*
  int depth;
  bool interlaced;
  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;  // tRNS of a palette image
  bool colourKey = false;              // tRNS of a grey or RGB image: the colour `key` is transparent
  png_color_16 key{};
};

// libpng calls this again and again with successive pieces of the file, so each piece is appended.
// The I/O pointer is the vector that encode hands to png_set_write_fn.
void writeBytes(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
// A vector has nothing to flush, but the callback is still needed: given a null one, libpng falls
// back to its stdio flush, which would treat the vector as a FILE.
void noFlush(png_structp) {}

// Samples of one row after another, each sample `depth` bits (16-bit samples big-endian, as PNG keeps them).
std::vector<uint8_t> encode(const PngFormat& s, const std::vector<std::vector<uint8_t>>& rows) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> pointers;
  // libpng wants mutable row pointers, hence the cast. They point into the caller's rows, which
  // must stay alive until the image is written.
  for (auto& r : rows) pointers.push_back(const_cast<png_bytep>(r.data()));
  // A libpng error jumps back here. The empty result is how a caller can tell that the encoding
  // failed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, writeBytes, noFlush);
  // The header is set first because libpng checks the palette against the colour type and depth
  // given here.
  png_set_IHDR(png, info, s.width, s.height, s.depth, s.colourType,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
  // The alpha list may be shorter than the palette; entries beyond it are opaque. With {0x00,
  // 0x80}, index 3 decodes with alpha 0xFF.
  if (!s.paletteAlpha.empty())
    png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()), nullptr);
  if (s.colourKey) png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16*>(&s.key));
  png_write_info(png, info);
  // png_write_image makes the Adam7 passes itself, so callers give the same full rows for
  // interlaced and plain images.
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

TEST(PngDecode, EveryColourTypeAndDepthGivesStraightArgb) {
  struct Case {
    PngFormat format;
    std::vector<std::vector<uint8_t>> rows;
    std::vector<uint32_t> expected;  // row by row
  };
  std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
  png_color_16 rgbKey{};
  // The key must match in all three channels: 1, 2, 3 becomes 0x00010203, keeping its colour under
  // zero alpha, while 1, 2, 4 stays opaque.
  rgbKey.red = 1, rgbKey.green = 2, rgbKey.blue = 3;
  png_color_16 greyKey{};
  greyKey.gray = 0x80;
  // Samples under 8 bits are packed from the high bit down: 0b10100000 starts with 1, 0, 1, so
  // white, black, white, and the other bits are padding; 0b00011011 holds the indices 0, 1, 2, 3.
  // The 16-bit case keeps 12, 56, 9A and DE out of its byte pairs, and alpha goes to the front.
  const Case cases[] = {
      {{"rgba8", 2, 1, PNG_COLOR_TYPE_RGBA, 8, false, {}, {}}, {{1, 2, 3, 4, 250, 251, 252, 253}},
       {0x04010203, 0xFDFAFBFC}},
      {{"rgb8", 2, 1, PNG_COLOR_TYPE_RGB, 8, false, {}, {}}, {{1, 2, 3, 200, 100, 50}}, {0xFF010203, 0xFFC86432}},
      {{"rgb8 with a colour key", 2, 1, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, true, rgbKey},
       {{1, 2, 3, 1, 2, 4}},
       {0x00010203, 0xFF010204}},
      {{"grey8", 3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}}, {{0, 0x80, 0xFF}}, {0xFF000000, 0xFF808080, 0xFFFFFFFF}},
      {{"grey8 with a colour key", 2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, true, greyKey},
       {{0x80, 0x81}},
       {0x00808080, 0xFF818181}},
      {{"grey1", 3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {}, {}}, {{0b10100000}}, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
      {{"grey and alpha 8", 2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {}, {}}, {{0x40, 0x10, 0xC0, 0xFF}},
       {0x10404040, 0xFFC0C0C0}},
      {{"palette8 with alpha", 3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, palette, {0x00, 0x80}}, {{0, 1, 3}},
       {0x00FF0000, 0x8000FF00, 0xFF0A141E}},
      {{"palette2", 4, 1, PNG_COLOR_TYPE_PALETTE, 2, false, palette, {}}, {{0b00011011}},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0A141E}},
      {{"rgba16 keeps the high bytes", 1, 1, PNG_COLOR_TYPE_RGBA, 16, false, {}, {}},
       {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}},
       {0xDE12569A}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> png = encode(c.format, c.rows);
    ASSERT_FALSE(png.empty()) << c.format.name;
    auto image = BitmapData::fromBytes(png, c.format.name);
    ASSERT_EQ(image->width(), c.format.width) << c.format.name;
    ASSERT_EQ(image->height(), c.format.height) << c.format.name;
    // Comparing whole vectors checks the number and order of the pixels as well as their values.
    EXPECT_EQ(image->pixels(), c.expected) << c.format.name;
  }
}

TEST(PngDecode, InterlacedImageMatchesTheSamePicturePlain) {
  // 11 x 9 touches all seven passes of the interlacing, with partial blocks at the right and bottom edges.
  const int w = 11, h = 9;
  std::vector<std::vector<uint8_t>> rows(h);
  std::vector<uint32_t> expected;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Nothing wraps at this size: red and green reach 200, blue 80, and alpha goes no lower than
      // 237. Red and green together identify the position, so a pixel put in the wrong place shows
      // up.
      const uint8_t r = uint8_t(x * 20), g = uint8_t(y * 25), b = uint8_t(x * y), a = uint8_t(255 - x - y);
      rows[y].insert(rows[y].end(), {r, g, b, a});
      // At x = 3, y = 2 the channels are 60, 50, 6 and 250, which pack to 0xFA3C3206.
      expected.push_back(uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b);
    }
  for (bool interlaced : {false, true}) {
    const auto png = encode({"adam7", w, h, PNG_COLOR_TYPE_RGBA, 8, interlaced, {}, {}}, rows);
    auto image = BitmapData::fromBytes(png, "adam7.png");
    ASSERT_EQ(image->width(), w);
    EXPECT_EQ(image->pixels(), expected) << (interlaced ? "interlaced" : "plain");
  }
}

TEST(PngDecode, OversizedOrBrokenHeadersAreRefusedBeforeAnyPixelIsKept) {
  std::vector<std::vector<uint8_t>> rows(1, std::vector<uint8_t>(4, 0));
  auto png = encode({"one", 1, 1, PNG_COLOR_TYPE_RGBA, 8, false, {}, {}}, rows);
  // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, CRC 4), so every
  // byte patched below, up to index 32, exists.
  ASSERT_GT(png.size(), 33u);
  // The width sits at bytes 16 to 19 of the header chunk; a CRC mismatch is the first thing that must not pass.
  struct Case {
    const char* name;
    uint32_t width;
    // When true, the checksum is made to match the changed width, so that the width itself has to
    // cause the refusal.
    bool fixCrc;
  };
  const Case cases[] = {{"huge.png", 100000, true}, {"zero.png", 0, true}, {"badcrc.png", 2, false}};
  for (const Case& c : cases) {
    auto bytes = png;
    // PNG integers are big-endian: 100000 is written as 00 01 86 A0.
    bytes[16] = uint8_t(c.width >> 24), bytes[17] = uint8_t(c.width >> 16), bytes[18] = uint8_t(c.width >> 8),
    bytes[19] = uint8_t(c.width);
    if (c.fixCrc) {
      // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset
      // 12. The inner call supplies zlib's starting value.
      const uLong crc = crc32(crc32(0, nullptr, 0), bytes.data() + 12, 17);
      bytes[29] = uint8_t(crc >> 24), bytes[30] = uint8_t(crc >> 16), bytes[31] = uint8_t(crc >> 8),
      bytes[32] = uint8_t(crc);
    }
    // The capture has to be alive while the image is decoded, since the message is looked up in it
    // afterwards.
    rt::TraceCapture capture;
    auto image = BitmapData::fromBytes(bytes, c.name);
    // A refused file still yields an image object, of size 0 x 0, which is why the pointer can be
    // followed here.
    EXPECT_EQ(image->width(), 0) << c.name;
    EXPECT_EQ(image->height(), 0) << c.name;
    EXPECT_TRUE(capture.contains(std::string("Could not decode image \"") + c.name)) << c.name;
  }
}
