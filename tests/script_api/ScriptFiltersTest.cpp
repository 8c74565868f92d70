/*
 * Checks the filter descriptions Script builds, its Base64 functions and the text form of images.
 * A filter description is a list with a tag first and its coefficients after it, so the tests
 * compare plain numbers and draw nothing. The image text is built on Base64: a width, a height and
 * the encoded pixels, separated by semicolons. Damaged input ends in one of two ways, a null image
 * with a trace or a ScriptError from the decoder, and the last tests hold the reader to that.
 */
#include <gtest/gtest.h>

#include <random>

#include "ApiWorld.h"
#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "orlinth/utils/ColorMatrix.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

using namespace orlinth;

namespace {

// Starts at 1 to skip the tag; a description with a tag alone gives an empty vector.
std::vector<double> numbers(const rt::ListPtr& list) {
  std::vector<double> out;
  for (size_t i = 1; i < list->size(); ++i) out.push_back(list->get(i).toFloat());
  return out;
}

// Four rows of five, row by row, where the fifth number of a row is an offset added to the
// channel. The ones sit at 0, 6, 12 and 18. Settings that change nothing must give this matrix.
const std::vector<double> kIdentity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// For the tint 0x55FF8000 the top byte is ignored: red is 255 / 255 = 1, green 128 / 255, blue 0,
// and the amount defaults to 1. Brightness only moves the offsets, by 2.55 per percent: 50 gives
// 127.5 and -100 gives -255.
TEST(FilterDescriptions, TagsAndCoefficients) {
  struct Case {
    rt::ListPtr description;
    const char* tag;
    std::vector<double> values;
  } cases[] = {
      {Script::createGrayscaleFilter(), "GrayscaleFilter", {}},
      {Script::createNegativeFilter(), "NegativeFilter", {}},
      {Script::createTintFilter(0x55FF8000), "TintFilter", {1.0, 128 / 255.0, 0.0, 1.0}},
      {Script::createTintFilter(0x0000FF, 0.25), "TintFilter", {0.0, 0.0, 1.0, 0.25}},
      {Script::createBrightnessFilter(0), "BrightnessFilter", kIdentity},
      {Script::createSaturationFilter(100), "SaturationFilter", kIdentity},
      {Script::createHueFilter(0), "HueFilter", kIdentity},
      {Script::createBrightnessFilter(-100), "BrightnessFilter",
       {1, 0, 0, 0, -255, 0, 1, 0, 0, -255, 0, 0, 1, 0, -255, 0, 0, 0, 1, 0}},
      {Script::createBrightnessFilter(50), "BrightnessFilter",
       {1, 0, 0, 0, 127.5, 0, 1, 0, 0, 127.5, 0, 0, 1, 0, 127.5, 0, 0, 0, 1, 0}},
      {Script::createSepiaFilter(), "SepiaFilter",
       {0.34, 0.33, 0.33, 0, 30, 0.33, 0.34, 0.33, 0, 20, 0.33, 0.33, 0.34, 0, 0, 0, 0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    ASSERT_GE(c.description->size(), 1u);
    EXPECT_EQ(c.description->get(0).toString(), c.tag);
    std::vector<double> got = numbers(c.description);
    // Stops the test on a different length, since the loop below indexes both vectors by the size
    // of one.
    ASSERT_EQ(got.size(), c.values.size()) << c.tag;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.values[i], 1e-9) << c.tag << " [" << i << "]";
  }
  const double lr = ColorMatrix::LUMA_R, lg = ColorMatrix::LUMA_G, lb = ColorMatrix::LUMA_B;
  // At saturation 0 the three colour rows hold the same luma weights, so red, green and blue come
  // out equal, which is grey.
  std::vector<double> grey = numbers(Script::createSaturationFilter(0));
  for (int row = 0; row < 3; ++row) {
    EXPECT_NEAR(grey[row * 5 + 0], lr, 1e-9);
    EXPECT_NEAR(grey[row * 5 + 1], lg, 1e-9);
    EXPECT_NEAR(grey[row * 5 + 2], lb, 1e-9);
  }
  // Indices 0, 6 and 12 are the diagonal. At 90 degrees the first is about lr - lr = 0 and the
  // last about lb + lb; green adds the constant 0.14 instead of its own weight.
  std::vector<double> hue = numbers(Script::createHueFilter(90));  // cos 0 (near enough), sin 1
  const double c = std::cos(90 * 0.01745329251994278), n = std::sin(90 * 0.01745329251994278);
  EXPECT_NEAR(hue[0], lr + c * (1 - lr) - n * lr, 1e-9);
  EXPECT_NEAR(hue[6], lg + c * (1 - lg) + 0.14 * n, 1e-9);
  EXPECT_NEAR(hue[12], lb + c * (1 - lb) + n * lb, 1e-9);
  // Compares the pointers, so a script that changes one description does not alter the next.
  EXPECT_NE(Script::createGrayscaleFilter(), Script::createGrayscaleFilter());  // a new list each time
}

TEST(FilterDescriptions, ImageFiltersAreAcceptedAndClearedOnly) {
  auto img = std::make_shared<BitmapWrapper>(platform::Bitmap::create(platform::BitmapData::create(2, 2)));
  img->setFilters({std::make_shared<platform::ColorMatrixFilter>()});
  // The call leaves the image's filters as they were: the one set above stays and none is added.
  // Clearing does take effect.
  Script::setFilterForImage(img, rt::newList({rt::Value(Script::createNegativeFilter())}));
  EXPECT_EQ(img->filters().size(), 1u);
  Script::clearFiltersForImage(img);
  EXPECT_TRUE(img->filters().empty());
  Script::clearFiltersForImage(nullptr);
}

// The last case reaches the end of the alphabet: FF FE 00 becomes "//4A", and the single byte 10
// left over becomes "EA==".
TEST(Base64, PaddingAndDecoding) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char* text;
  } cases[] = {{{}, ""}, {{'M'}, "TQ=="}, {{'M', 'a'}, "TWE="}, {{'M', 'a', 'n'}, "TWFu"},
               {{0xFF, 0xFE, 0x00, 0x10}, "//4AEA=="}};
  for (const Case& c : cases) {
    EXPECT_EQ(Script::toBase64(c.bytes), c.text);
    EXPECT_EQ(Script::fromBase64(c.text), c.bytes) << c.text;
  }
  EXPECT_EQ(Script::fromBase64("TQ"), std::vector<uint8_t>{'M'});  // without padding
  EXPECT_EQ(Script::fromBase64("TWE"), (std::vector<uint8_t>{'M', 'a'}));
  // White space, padding in the middle and a foreign character are all refused, not skipped.
  for (const char* bad : {"TW E", "TQ\n==", "T=Q=A", "TW*u"}) {
    try {
      Script::fromBase64(bad);
      ADD_FAILURE() << bad;
    } catch (const rt::ScriptError& e) {
      EXPECT_STREQ(e.what(), "BaseCode : invalid encoded char");
    }
  }
}

TEST(ImageText, RoundTripAndDamagedTexts) {
  auto img = platform::BitmapData::create(2, 1, true, 0);
  img->setPixel32(0, 0, 0x80112233);
  img->setPixel32(1, 0, 0xFFFFFFFF);
  std::string text = Script::imageToText(img);
  EXPECT_EQ(text.substr(0, 4), "2;1;");
  // Four characters of size, then 2 pixels x 4 bytes = 8 bytes, which Base64 writes as 12
  // characters with one "=".
  EXPECT_EQ(text.size(), 4u + 12u);
  EXPECT_EQ(text.back(), '=');
  auto back = Script::imageFromText(text);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->pixels(), img->pixels());

  EXPECT_EQ(Script::imageFromText("0x2;1;" + text.substr(4))->width(), 2);  // hexadecimal size
  // A width that is no number counts as 0. Such an image needs no pixel bytes, so the empty third
  // part is enough.
  auto noWidth = Script::imageFromText("wide;1;");
  ASSERT_NE(noWidth, nullptr);
  EXPECT_EQ(noWidth->width(), 0);

  rt::TraceCapture traces;
  // "AAAA" decodes to 3 bytes where 2 x 1 x 4 = 8 are needed. The two huge sizes have products
  // beyond a 32-bit int and must be refused, not wrapped round to a small size.
  struct Case {
    std::string text;
    const char* trace;
  } damaged[] = {{"", "1 parts"},
                 {"2;1", "2 parts"},
                 {"2;1;AAAA", "3 pixel bytes for a 2 x 1 image, which needs 8"},
                 {"-2;1;", "no image of size -2 x 1"},
                 {"99999;99999;", "no image of size 99999 x 99999"},
                 {"2147483647;2147483647;", "no image of size"}};
  for (const Case& c : damaged) {
    // Emptied for each case, so that a trace of an earlier one cannot satisfy the check.
    traces.clear();
    EXPECT_EQ(Script::imageFromText(c.text), nullptr) << c.text;
    EXPECT_TRUE(traces.contains(c.trace)) << c.text;
  }
  EXPECT_THROW(Script::imageFromText("1;1;AA AA"), rt::ScriptError);
}

// Random and truncated texts: the reader always returns (an image, null with a trace, or the Base64 error).
TEST(ImageText, RandomAndTruncatedTextsNeverCrash) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 rng(13);
  auto img = platform::BitmapData::create(5, 3, true, 0xFF336699);
  const std::string good = Script::imageToText(img);
  const std::string alphabet = "0123456789;x-AZaz+/= \xFF";
  rt::TraceCapture quiet;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    if (i % 3 == 0) {
      // The + 1 lets the cut fall anywhere from the empty text to the whole one.
      text = good.substr(0, rng() % (good.size() + 1));
    } else if (i % 3 == 1) {
      text = good;
      for (int k = 0; k < 3; ++k) text[rng() % text.size()] = alphabet[rng() % alphabet.size()];
    } else {
      for (size_t k = rng() % 40; k > 0; --k) text.push_back(static_cast<char>(rng() % 256));
    }
    try {
      auto out = Script::imageFromText(text);
      if (out) {
        // A character carries 6 bits, so the text bounds the pixel bytes it can hold. The whole
        // text here has 4 + 80 = 84 characters, which allows 64 bytes; its 5 x 3 image takes 60.
        EXPECT_LE(static_cast<size_t>(out->width()) * out->height() * 4, text.size() * 6 / 8 + 1);
      }
    } catch (const rt::ScriptError& e) {
      EXPECT_STREQ(e.what(), "BaseCode : invalid encoded char");
    }
  }
}

}  // namespace
