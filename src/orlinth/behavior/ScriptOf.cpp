/*
 * Supplies the parts of ScriptOf that need no template: the pause test, false without an engine,
 * and the class name from type information.
 */
#include "orlinth/behavior/ScriptOf.h"

#include "orlinth/Engine.h"

namespace orlinth {

bool enginePaused() { return Engine::engine && Engine::engine->isPaused(); }

namespace detail {

std::string registryNameOf(const std::type_info& type) {
  int status = 0;
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Falls back to the mangled name if demangling fails.
  const std::string_view cxx = status == 0 && raw ? raw : type.name();
  std::string name;
  for (size_t i = 0; i < cxx.size(); ++i) {
    if (cxx[i] == ':' && i + 1 < cxx.size() && cxx[i + 1] == ':') name += '.', ++i;
    else name += cxx[i];
  }
  // cxx may point into raw, so it is freed only after the loop.
  std::free(raw);
  return name;
}

}  // namespace detail

}  // namespace orlinth
