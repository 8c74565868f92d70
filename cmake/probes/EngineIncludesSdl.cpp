// Built by the "layers_sdl_private" test, which expects it to fail: SDL is private to the platform library, so a
// source with the engine's build settings cannot find its headers.
#include <SDL.h>

int engineProbe() { return SDL_GetTicks() > 0; }
