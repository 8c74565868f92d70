#pragma once
#include <optional>
#include <string_view>

namespace platform {

// How a display object or a tile is composited over what lies beneath it.
enum class BlendMode {
  NORMAL,
  ADD,
  ALPHA,
  DARKEN,
  DIFFERENCE,
  ERASE,
  HARDLIGHT,
  INVERT,
  LAYER,
  LIGHTEN,
  MULTIPLY,
  OVERLAY,
  SCREEN,
  SUBTRACT,
  SHADER,
};

// The upper-case text form: "NORMAL", "ADD", ...
std::string_view blendModeName(BlendMode mode);
// The mode whose upper-case name is the text exactly; none otherwise.
std::optional<BlendMode> blendModeFromName(std::string_view name);

}  // namespace platform
