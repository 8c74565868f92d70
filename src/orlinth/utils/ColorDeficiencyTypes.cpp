/*
 * Holds the fixed table of vision deficiencies: their names, their mixing rows and one shared
 * object for each. The position in the table ties these together, so names(), rows() and the Index
 * enum must keep the same order. Lookups by name resolve to an index and then to the shared
 * object, which create and the script registration also hand out.
 */
#include "orlinth/utils/ColorDeficiencyTypes.h"

#include "runtime/Function.h"
#include "runtime/ScriptError.h"

namespace orlinth {

namespace {
// Built on the first call and kept for the rest of the run, so repeated lookups return the same
// pointers and comparing kinds by identity works.
const std::array<std::shared_ptr<const ColorDeficiencyTypes>, ColorDeficiencyTypes::COUNT>& values() {
  static const auto all = [] {
    std::array<std::shared_ptr<const ColorDeficiencyTypes>, ColorDeficiencyTypes::COUNT> out;
    for (int i = 0; i < ColorDeficiencyTypes::COUNT; ++i)
      out[static_cast<size_t>(i)] =
          std::make_shared<const ColorDeficiencyTypes>(ColorDeficiencyTypes::names()[static_cast<size_t>(i)], i);
    return out;
  }();
  return all;
}
}  // namespace

const std::array<std::string, ColorDeficiencyTypes::COUNT>& ColorDeficiencyTypes::names() {
  static const std::array<std::string, COUNT> n = {"Protanopia",  "Protanomaly",   "Deuteranopia",
                                                   "Deuteranomaly", "Tritanopia",  "Tritanomaly",
                                                   "Achromatopsia", "Achromatomaly"};
  return n;
}

// Each entry is three triples, for the red, green and blue results. Protanopia turns pure red
// (255, 0, 0) into 0.567 x 255 = 144.6 red, 0.558 x 255 = 142.3 green and 0 blue. The triples add
// up to 1 (0.999 for the last one), which keeps greys practically unchanged.
const std::array<std::array<double, 9>, ColorDeficiencyTypes::COUNT>& ColorDeficiencyTypes::rows() {
  static const std::array<std::array<double, 9>, COUNT> r = {{
      {0.567, 0.433, 0, 0.558, 0.442, 0, 0, 0.242, 0.758},
      {0.817, 0.183, 0, 0.333, 0.667, 0, 0, 0.125, 0.875},
      {0.625, 0.375, 0, 0.7, 0.3, 0, 0, 0.3, 0.7},
      {0.8, 0.2, 0, 0.258, 0.742, 0, 0, 0.142, 0.858},
      {0.95, 0.05, 0, 0, 0.433, 0.567, 0, 0.475, 0.525},
      {0.967, 0.033, 0, 0, 0.733, 0.267, 0, 0.183, 0.817},
      {0.299, 0.587, 0.114, 0.299, 0.587, 0.114, 0.299, 0.587, 0.114},
      {0.618, 0.32, 0.062, 0.163, 0.775, 0.062, 0.163, 0.32, 0.516},
  }};
  return r;
}

std::shared_ptr<const ColorDeficiencyTypes> ColorDeficiencyTypes::byIndex(int index) {
  if (index < 0 || index >= COUNT) return nullptr;
  return values()[static_cast<size_t>(index)];
}

std::shared_ptr<const ColorDeficiencyTypes> ColorDeficiencyTypes::byName(std::string_view name) {
  for (int i = 0; i < COUNT; ++i)
    if (names()[static_cast<size_t>(i)] == name) return byIndex(i);
  return nullptr;
}

// The name is checked before the argument count, so an unknown name with arguments is reported as
// an unknown name.
std::shared_ptr<const ColorDeficiencyTypes> ColorDeficiencyTypes::create(std::string_view name, size_t argCount) {
  auto v = byName(name);
  if (!v) throw rt::ScriptError("Invalid enum constructor for ColorDeficiencyTypes_obj: " + std::string(name));
  if (argCount != 0)
    throw rt::ScriptError("Invalid enum arg count for ColorDeficiencyTypes_obj." + std::string(name) +
                          ": expected 0, got " + std::to_string(argCount));
  return v;
}

RT_REGISTER {
  auto& info = rt::Registry::instance().add(ColorDeficiencyTypes::CLASS_NAME);
  auto& meta = info.meta();
  auto list = rt::newList();
  for (const auto& n : ColorDeficiencyTypes::names()) list->push(rt::Value(n));
  meta["names"] = rt::Value(list);
  // By name: the index, -1 for a name that is not a kind.
  meta["indexOf"] = rt::Value(rt::fn([](std::string name) {
    auto v = ColorDeficiencyTypes::byName(name);
    return v ? v->index() : -1;
  }));
  meta["createEnum"] = rt::Value(rt::fn([](rt::Args a) {
    auto args = a.size() > 1 ? a[1].asList() : nullptr;
    auto v = ColorDeficiencyTypes::create(a.empty() ? std::string() : a[0].toString(), args ? args->size() : 0);
    // The cast drops const without making a new object, so scripts receive the shared kind itself
    // and must not alter it.
    return rt::Value(std::const_pointer_cast<ColorDeficiencyTypes>(v));
  }));
}

}  // namespace orlinth
