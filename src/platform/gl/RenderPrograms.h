#pragma once
#include <GL/gl.h>

namespace platform {

// Which program draws a batch: plain textured colour, colour matrix and offsets, or an advanced blend mode.
enum class RenderProgram { Plain, Full, Advanced };

// The renderer's three GL programs and their uniform locations. Owns the program objects.
class RenderPrograms {
public:
  struct Program {
    GLuint id = 0;
    GLint uProj = -1, uTex = -1, uOffset = -1, uCM = -1, uCMOffset = -1, uDst = -1, uDstSize = -1, uMode = -1;
  };

  // Compiles and links all three; false (with a trace of the log) when one fails.
  bool init();
  void destroy();
  const Program& operator[](RenderProgram p) const { return programs_[static_cast<int>(p)]; }

private:
  Program programs_[3];
};

}  // namespace platform
