#pragma once
#include <GL/gl.h>

namespace platform {

// Which program draws a batch: plain textured colour, colour matrix and offsets, or an advanced blend mode.
enum class RenderProgram { Plain, Full, Advanced };

// The renderer's three GL programs and their uniform locations. Owns the program objects. The plain program is
// built at once; the other two on their first use (a frame that needs no colour matrix or blend mode compiles
// neither), which leaves the current program changed.
class RenderPrograms {
public:
  struct Program {
    GLuint id = 0;
    GLint uProj = -1, uTex = -1, uOffset = -1, uCM = -1, uCMOffset = -1, uDst = -1, uDstSize = -1, uMode = -1;
  };

  // Compiles and links the plain program; false (with a trace of the log) when that fails. One of the others
  // that fails later is traced once and stays program 0.
  bool init();
  void destroy();
  const Program& operator[](RenderProgram p) const;

private:
  bool build(int which) const;

  mutable Program programs_[3];
  mutable bool tried_[3] = {false, false, false};
};

}  // namespace platform
