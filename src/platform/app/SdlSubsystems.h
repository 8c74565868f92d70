#pragma once
// Starting and ending SDL's subsystems from more than one thread: SDL_InitSubSystem and SDL_QuitSubSystem share
// state of SDL's own, so every call of them in the platform goes through these, one at a time. (The game data may
// load, and open the sound device, while the window opens.)
#include <cstdint>

namespace platform {

// SDL_InitSubSystem(flags) and SDL_QuitSubSystem(flags), under one lock.
int initSdlSubsystems(std::uint32_t flags);

// With no session message bus (no address set, no bus socket in the runtime folder), the bus library would fork a
// helper to launch one for SDL (which only asks it about the screensaver and input methods); in a program whose
// workers already run, that forked helper can block, and SDL's start with it, for ever. Such a session is told
// that it has no bus. Called by initSdlSubsystems.
void keepOffAutolaunchedBus();
void quitSdlSubsystems(std::uint32_t flags);

}  // namespace platform
