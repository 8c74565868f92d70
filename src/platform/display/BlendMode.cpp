/*
 * Translates blend modes to and from upper-case text by searching one table in both directions, so
 * a new mode needs an entry there to be found either way.
 */
#include "platform/display/BlendMode.h"

#include <array>
#include <utility>

namespace platform {

namespace {
constexpr std::array<std::pair<BlendMode, std::string_view>, 15> kNames = {{
    {BlendMode::NORMAL, "NORMAL"},
    {BlendMode::ADD, "ADD"},
    {BlendMode::ALPHA, "ALPHA"},
    {BlendMode::DARKEN, "DARKEN"},
    {BlendMode::DIFFERENCE, "DIFFERENCE"},
    {BlendMode::ERASE, "ERASE"},
    {BlendMode::HARDLIGHT, "HARDLIGHT"},
    {BlendMode::INVERT, "INVERT"},
    {BlendMode::LAYER, "LAYER"},
    {BlendMode::LIGHTEN, "LIGHTEN"},
    {BlendMode::MULTIPLY, "MULTIPLY"},
    {BlendMode::OVERLAY, "OVERLAY"},
    {BlendMode::SCREEN, "SCREEN"},
    {BlendMode::SUBTRACT, "SUBTRACT"},
    {BlendMode::SHADER, "SHADER"},
}};
}  // namespace

std::string_view blendModeName(BlendMode mode) {
  for (auto& [m, n] : kNames)
    if (m == mode) return n;
  // A mode missing from the table reads as NORMAL rather than failing.
  return "NORMAL";
}

std::optional<BlendMode> blendModeFromName(std::string_view name) {
  // The comparison is exact, so "add" does not find ADD.
  for (auto& [m, n] : kNames)
    if (n == name) return m;
  return std::nullopt;
}

}  // namespace platform
