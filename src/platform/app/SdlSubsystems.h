#pragma once
// Starting and ending SDL's subsystems from more than one thread: SDL_InitSubSystem and SDL_QuitSubSystem share
// state of SDL's own, so every call of them in the platform goes through these, one at a time. (The game data may
// load, and open the sound device, while the window opens.)
#include <cstdint>

namespace platform {

// SDL_InitSubSystem(flags) and SDL_QuitSubSystem(flags), under one lock.
int initSdlSubsystems(std::uint32_t flags);
void quitSdlSubsystems(std::uint32_t flags);

}  // namespace platform
