#pragma once
// BlendModes: the blend-mode names of the game data ("add", "screen", ...) and the display framework's modes they
// stand for. Statics only.
#include <map>
#include <optional>
#include <string>

#include "platform/display/BlendMode.h"

namespace orlinth {

class BlendModes {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.BlendModes";
  // The 13 lower-case names; "layer" and "shader" have none.
  static const std::map<std::string, platform::BlendMode>& stringBlendMap();
  // Exact, case-sensitive; none for any other name.
  static std::optional<platform::BlendMode> get(const std::string& name);
};

}  // namespace orlinth
