#include "platform/app/SdlSubsystems.h"

#include <SDL.h>

#include <mutex>

namespace platform {

namespace {

std::mutex& subsystemsMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

int initSdlSubsystems(std::uint32_t flags) {
  std::lock_guard<std::mutex> lock(subsystemsMutex());
  return SDL_InitSubSystem(flags);
}

void quitSdlSubsystems(std::uint32_t flags) {
  std::lock_guard<std::mutex> lock(subsystemsMutex());
  SDL_QuitSubSystem(flags);
}

}  // namespace platform
