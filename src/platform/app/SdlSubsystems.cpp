/*
 * Serialises the start and stop of SDL's subsystems with one mutex, settling the message bus
 * address before each start.
 */
#include "platform/app/SdlSubsystems.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace platform {

namespace {

std::mutex& subsystemsMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

void keepOffAutolaunchedBus() {
  // An empty variable counts as unset; once "disabled:" is set, later calls end here.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::error_code ec;
    if (std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec)) return;
  }
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

int initSdlSubsystems(std::uint32_t flags) {
  std::lock_guard<std::mutex> lock(subsystemsMutex());
  // Must come before SDL starts, and under the lock, as it may change the process's environment.
  keepOffAutolaunchedBus();
  return SDL_InitSubSystem(flags);
}

void quitSdlSubsystems(std::uint32_t flags) {
  std::lock_guard<std::mutex> lock(subsystemsMutex());
  SDL_QuitSubSystem(flags);
}

}  // namespace platform
