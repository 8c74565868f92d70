#pragma once
// ScriptFilters: the colour-filter builders, image filters and the image text form of the script API (Script
// derives from it). A filter description is a list: a tag text ("BrightnessFilter", ...) and the numbers of its
// kind, for Actor::setFilter. The image text is "<width>;<height>;<Base64 of the ARGB pixel bytes>".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orlinth/behavior/ScriptStatics.h"

namespace platform {
class BitmapData;
}

namespace orlinth {

class BitmapWrapper;

class ScriptFilters {
public:
  using Image = std::shared_ptr<platform::BitmapData>;
  using Bytes = std::vector<uint8_t>;

  // ---- filter descriptions (a new list each call) ----
  static rt::ListPtr createGrayscaleFilter();
  static rt::ListPtr createNegativeFilter();
  static rt::ListPtr createSepiaFilter();
  // colour 0xRRGGBB (an alpha byte is ignored); amount 1 when not given.
  static rt::ListPtr createTintFilter(int colour, double amount = 1);
  // Percent: 100 leaves the colours, 0 is grey.
  static rt::ListPtr createSaturationFilter(double value);
  // Percent: each colour channel is offset by 255 x value / 100.
  static rt::ListPtr createBrightnessFilter(double value);
  // Degrees.
  static rt::ListPtr createHueFilter(double value);

  // ---- filters on images ----
  static void setFilterForImage(const std::shared_ptr<BitmapWrapper>&, const rt::ListPtr&) {}
  static void filterImage(const Image&, const rt::ListPtr&) {}
  static void clearFiltersForImage(const std::shared_ptr<BitmapWrapper>& image);

  // ---- image text and Base64 ----
  static std::string imageToText(const Image& image);
  // A new image from its text; a text that does not describe one (missing parts, a size no image can have,
  // fewer pixel bytes than the size needs) is traced and gives null. A character outside the Base64 alphabet
  // raises the text error "BaseCode : invalid encoded char".
  static Image imageFromText(const std::string& text);
  // Standard alphabet, padded with "=".
  static std::string toBase64(const Bytes& bytes);
  // Accepts the text with or without its padding.
  static Bytes fromBase64(const std::string& text);

  static void addStatics(StaticTable& table);
};

}  // namespace orlinth
