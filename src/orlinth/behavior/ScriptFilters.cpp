// The colour-filter builders, image filters and the image text form of the script API.
#include "orlinth/behavior/ScriptFilters.h"

#include <array>

#include "orlinth/behavior/Script.h"
#include "orlinth/graphics/BitmapWrapper.h"
#include "orlinth/utils/ColorMatrix.h"
#include "platform/display/BitmapData.h"
#include "runtime/ScriptError.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {

// The largest side of an image read from its text, in pixels.
constexpr int32_t kMaxSide = 16384;

// The tag goes to index 0 and the coefficients follow in the matrix's own order.
rt::ListPtr tagged(const char* tag, const ColorMatrix& m) {
  auto list = rt::newList();
  list->items.reserve(21);
  list->push(rt::Value(tag));
  for (double c : m.coefficients()) list->push(rt::Value(c));
  return list;
}

// The value of a Base64 character, or -1.
int sextet(unsigned char c) {
  // The ranges follow on from one another: 'A' is 0, 'a' is 26 and '0' is 52. '=' gives -1, so
  // padding must be cut before decoding.
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Empty parts are kept and there is at least one part: "4;;x" gives "4", "" and "x", and an empty
// text gives a single empty part.
std::vector<std::string> splitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

// ---- filter descriptions ----

rt::ListPtr ScriptFilters::createGrayscaleFilter() { return rt::newList({"GrayscaleFilter"}); }

rt::ListPtr ScriptFilters::createNegativeFilter() { return rt::newList({"NegativeFilter"}); }

rt::ListPtr ScriptFilters::createSepiaFilter() {
  // Four rows of five numbers for red, green, blue and alpha, the fifth being an offset. Each
  // colour row's factors add up to 1, so a grey of 100 becomes 130, 120, 100.
  auto list = rt::newList({0.34, 0.33, 0.33, 0.0, 30.0, 0.33, 0.34, 0.33, 0.0, 20.0, 0.33, 0.33, 0.34, 0.0, 0.0, 0.0, 0.0, 0.0,
                            1.0, 0.0});
  list->items.insert(list->items.begin(), rt::Value("SepiaFilter"));
  return list;
}

rt::ListPtr ScriptFilters::createTintFilter(int colour, double amount) {
  // Masking after the shift drops an alpha byte and any sign bits; 0xFF8000 gives 1.0, about 0.502
  // and 0.0.
  auto channel = [colour](int shift) { return ((colour >> shift) & 0xFF) / 255.0; };
  return rt::newList({"TintFilter", channel(16), channel(8), channel(0), amount});
}

rt::ListPtr ScriptFilters::createSaturationFilter(double value) {
  ColorMatrix m;
  m.adjustSaturation(value / 100);
  return tagged("SaturationFilter", m);
}

rt::ListPtr ScriptFilters::createBrightnessFilter(double value) {
  ColorMatrix m;
  m.adjustBrightness(value / 100);
  return tagged("BrightnessFilter", m);
}

rt::ListPtr ScriptFilters::createHueFilter(double value) {
  ColorMatrix m;
  m.adjustHue(value);
  // A factor of 1 is what createSaturationFilter passes for 100 percent, so the colours stay as
  // the hue step set them.
  m.adjustSaturation(1);
  return tagged("HueFilter", m);
}

void ScriptFilters::clearFiltersForImage(const std::shared_ptr<BitmapWrapper>& image) {
  if (image) image->setFilters({});
}

// ---- image text and Base64 ----

std::string ScriptFilters::toBase64(const Bytes& bytes) {
  // sextet has its own fixed alphabet, so this string must hold the same 64 characters in the same
  // order or fromBase64 will not undo this method.
  const std::string& alphabet = Script::BASE_64_ENCODINGS;
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  uint32_t bits = 0;
  int count = 0;
  for (uint8_t b : bytes) {
    // bits is not cleared: older bits run off the top of the unsigned value, while count says how
    // many low bits are still unwritten, fewer than 6 between bytes.
    bits = (bits << 8) | b;
    count += 8;
    while (count >= 6) {
      count -= 6;
      out.push_back(alphabet[(bits >> count) & 0x3F]);
    }
  }
  // Zeros fill the last group on the right. Bytes 77 and 97 leave four bits, 0001, which become
  // 000100, so the text is "TWE" plus one padding.
  if (count > 0) out.push_back(alphabet[(bits << (6 - count)) & 0x3F]);
  if (out.size() % 4 == 3) out += Script::BASE_64_PADDING;
  else if (out.size() % 4 == 2) out += Script::BASE_64_PADDING + Script::BASE_64_PADDING;
  return out;
}

ScriptFilters::Bytes ScriptFilters::fromBase64(const std::string& text) {
  size_t n = text.size();
  // Padding is cut by shortening the count, so a '=' further in reaches sextet and raises the
  // error.
  if (n >= 2 && text[n - 2] == '=') n -= 2;
  else if (n >= 1 && text[n - 1] == '=') n -= 1;
  Bytes out;
  out.reserve(n * 6 / 8);
  uint32_t bits = 0;
  int count = 0;
  for (size_t i = 0; i < n; ++i) {
    int v = sextet(static_cast<unsigned char>(text[i]));
    if (v < 0) throw rt::ScriptError("BaseCode : invalid encoded char");
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    // Bits left over at the end are dropped: "TWE" holds 18, of which 16 make two bytes and the
    // last two are toBase64's fill.
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>((bits >> count) & 0xFF));
    }
  }
  return out;
}

std::string ScriptFilters::imageToText(const Image& image) {
  // An empty text reads back as null in imageFromText, since it splits into one part.
  if (!image) return "";
  return std::to_string(image->width()) + ";" + std::to_string(image->height()) + ";" +
         toBase64(image->getPixels(image->rect()));
}

ScriptFilters::Image ScriptFilters::imageFromText(const std::string& text) {
  std::vector<std::string> parts = splitAt(text, ';');
  if (parts.size() < 3) {
    rt::trace("Image text: " + std::to_string(parts.size()) + " parts, not width;height;pixels");
    return nullptr;
  }
  int32_t width = rt::parseLeadingInt(parts[0]).value_or(0);
  int32_t height = rt::parseLeadingInt(parts[1]).value_or(0);
  // Checked before decoding, so an impossible size costs no work; the limit also keeps the byte
  // count within 16384 x 16384 x 4, or 2^30.
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    rt::trace("Image text: no image of size " + std::to_string(width) + " x " + std::to_string(height));
    return nullptr;
  }
  // The error for a bad character is not caught here; it passes to the caller instead of giving
  // null.
  Bytes bytes = fromBase64(parts[2]);
  const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (bytes.size() < needed) {
    rt::trace("Image text: " + std::to_string(bytes.size()) + " pixel bytes for a " + std::to_string(width) +
              " x " + std::to_string(height) + " image, which needs " + std::to_string(needed));
    return nullptr;
  }
  auto image = platform::BitmapData::create(width, height, true, 0);
  image->setPixels(image->rect(), bytes);
  return image;
}

// ---- by name ----

void ScriptFilters::addStatics(StaticTable& t) {
  using Placed = std::shared_ptr<BitmapWrapper>;
  using BytesPtr = std::shared_ptr<Bytes>;
  addStatic(t, "createGrayscaleFilter", rt::fn([]() { return createGrayscaleFilter(); }));
  addStatic(t, "createNegativeFilter", rt::fn([]() { return createNegativeFilter(); }));
  addStatic(t, "createSepiaFilter", rt::fn([]() { return createSepiaFilter(); }));
  // amount is taken as a Value so that null can be told from a number and replaced by 1, the C++
  // default.
  addStatic(t, "createTintFilter", rt::fn([](int colour, rt::Value amount) {
              return createTintFilter(colour, amount.isNull() ? 1.0 : amount.toFloat());
            }));
  addStatic(t, "createSaturationFilter", rt::fn([](double v) { return createSaturationFilter(v); }));
  addStatic(t, "createBrightnessFilter", rt::fn([](double v) { return createBrightnessFilter(v); }));
  addStatic(t, "createHueFilter", rt::fn([](double v) { return createHueFilter(v); }));
  addStatic(t, "setFilterForImage", rt::fn([](rt::Value, rt::Value) {}));
  addStatic(t, "filterImage", rt::fn([](rt::Value, rt::Value) {}));
  addStatic(t, "clearFiltersForImage", rt::fn([](Placed p) { clearFiltersForImage(p); }));
  addStatic(t, "imageToText", rt::fn([](Image i) { return imageToText(i); }));
  addStatic(t, "imageFromText", rt::fn([](std::string s) { return imageFromText(s); }));
  // Null is encoded as no bytes, which gives an empty text.
  addStatic(t, "toBase64", rt::fn([](BytesPtr b) { return toBase64(b ? *b : Bytes{}); }));
  addStatic(t, "fromBase64", rt::fn([](std::string s) { return std::make_shared<Bytes>(fromBase64(s)); }));
}

}  // namespace orlinth
