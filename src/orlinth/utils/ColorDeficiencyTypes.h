#pragma once
// ColorDeficiencyTypes: the eight kinds of colour-vision deficiency the colour matrix simulates. Exactly one
// object per kind exists (made at start-up), so kinds compare by identity; each holds its name and index.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Registry.h"

namespace orlinth {

class ColorDeficiencyTypes : public rt::Registered<ColorDeficiencyTypes> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.utils.ColorDeficiencyTypes";
  enum Index { Protanopia, Protanomaly, Deuteranopia, Deuteranomaly, Tritanopia, Tritanomaly, Achromatopsia,
               Achromatomaly };
  static constexpr int COUNT = 8;

  static const std::array<std::string, COUNT>& names();
  // The kind of that index (0-7), else null.
  static std::shared_ptr<const ColorDeficiencyTypes> byIndex(int index);
  // Exact, case-sensitive; null for any other name.
  static std::shared_ptr<const ColorDeficiencyTypes> byName(std::string_view name);
  // The generic construction by name: throws the text error "Invalid enum constructor for ..." for an unknown
  // name and "Invalid enum arg count for ..." for a non-empty argument list.
  static std::shared_ptr<const ColorDeficiencyTypes> create(std::string_view name, size_t argCount);

  ColorDeficiencyTypes(std::string name, int index) : name_(std::move(name)), index_(index) {}
  const std::string& name() const { return name_; }
  // -1 for an emptied value.
  int index() const { return index_; }
  // "ColorDeficiencyTypes.Protanopia".
  std::string toString() const { return "ColorDeficiencyTypes." + name_; }

  // The red, green and blue rows of the kind's mixing matrix, as factors of the source R, G, B.
  static const std::array<std::array<double, 9>, COUNT>& rows();

private:
  std::string name_;
  int index_;
};

}  // namespace orlinth
