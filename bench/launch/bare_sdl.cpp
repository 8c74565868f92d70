// The smallest SDL program the start-up benchmark launches beside the game, to show what the system itself costs:
// with no argument it starts SDL's event and timer parts and ends (the headless game's floor); with "window" it
// opens an OpenGL 2.1 window as the game does, clears it, swaps once and ends. As the game does, it writes one
// byte to file descriptor FD_FIRST_FRAME_FD (when set) once that swap has returned, and notes its phases as the
// game does (FD_PHASES_FD).
#include <SDL.h>
#include <SDL_opengl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/app/LaunchPhases.h"

int main(int argc, char** argv) {
  platform::noteLaunchPhase("main");
  const bool window = argc > 1 && std::strcmp(argv[1], "window") == 0;
  if (!window) {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Quit();
    return 0;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  platform::noteLaunchPhase("video");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1088, 672,
                                   SDL_WINDOW_OPENGL);
  if (!w) return 1;
  platform::noteLaunchPhase("window");
  SDL_GLContext gl = SDL_GL_CreateContext(w);
  if (!gl) return 1;
  platform::noteLaunchPhase("context");
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(w);
  platform::noteLaunchPhase("shown");
  if (const char* fd = std::getenv("FD_FIRST_FRAME_FD")) {
    const char done = 1;
    if (write(std::atoi(fd), &done, 1) != 1) return 1;
    close(std::atoi(fd));
  }
  glFinish();
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
