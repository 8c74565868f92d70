/*
 * Finds a blend mode by its text name in one fixed table, and registers the same lookup so that
 * callers through the registry get text or null back.
 */
#include "orlinth/graphics/BlendModes.h"

#include "runtime/Function.h"
#include "runtime/Registry.h"

namespace orlinth {

const std::map<std::string, platform::BlendMode>& BlendModes::stringBlendMap() {
  using platform::BlendMode;
  // Built on the first call, so the table is ready even for a caller that runs during the start-up
  // of another source file.
  static const std::map<std::string, BlendMode> map = {
      {"add", BlendMode::ADD},           {"alpha", BlendMode::ALPHA},       {"darken", BlendMode::DARKEN},
      {"difference", BlendMode::DIFFERENCE}, {"erase", BlendMode::ERASE}, {"hardlight", BlendMode::HARDLIGHT},
      {"invert", BlendMode::INVERT},     {"lighten", BlendMode::LIGHTEN},   {"multiply", BlendMode::MULTIPLY},
      {"normal", BlendMode::NORMAL},     {"overlay", BlendMode::OVERLAY},   {"screen", BlendMode::SCREEN},
      {"subtract", BlendMode::SUBTRACT},
  };
  return map;
}

std::optional<platform::BlendMode> BlendModes::get(const std::string& name) {
  // Both calls return the same map, which is what makes the comparison with end() valid.
  auto it = stringBlendMap().find(name);
  if (it == stringBlendMap().end()) return std::nullopt;
  return it->second;
}

RT_REGISTER {
  auto& meta = rt::Registry::instance().add(BlendModes::CLASS_NAME).meta();
  // By name the mode is its upper-case text, null for a name without one.
  meta["get"] = rt::Value(rt::fn([](std::string name) {
    auto mode = BlendModes::get(name);
    return mode ? rt::Value(std::string(platform::blendModeName(*mode))) : rt::Value();
  }));
}

}  // namespace orlinth
