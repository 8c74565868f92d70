#pragma once
// Counts the GL calls that the renderer and the GL wrapper make, by kind. A file that calls GL includes this header
// after the GL headers: each call named below then bumps its counters, at the cost of two increments. Benchmarks
// read the counts to see what a frame asks of the driver.
#include <cstdint>

namespace platform {

struct GLCounts {
  int64_t calls = 0;              // every counted call
  int64_t draws = 0;              // glDrawArrays, glDrawElements
  int64_t clears = 0;
  int64_t framebufferBinds = 0;
  int64_t programBinds = 0;
  int64_t textureBinds = 0;
  int64_t textureUploads = 0;     // pixels sent to a texture, or copied into one from the framebuffer
  int64_t uploadedPixels = 0;
  int64_t textureAllocations = 0; // storage made with no pixels
  int64_t uniforms = 0;
  int64_t vertexSetup = 0;        // buffer binds and data, attribute arrays
  int64_t state = 0;              // enable, disable, blending, texture parameters, viewport, scissor, clear colour
  int64_t queries = 0;            // glGet*, glIsEnabled, glReadPixels
};

// The process's counts (GL is used from one thread).
GLCounts& glCounts();

inline void glCountTexImage(int width, int height, const void* pixels) {
  GLCounts& c = glCounts();
  if (pixels) {
    c.textureUploads++;
    c.uploadedPixels += int64_t(width) * height;
  } else {
    c.textureAllocations++;
  }
}

}  // namespace platform

#define FD_GL_COUNTED(kind, call) (::platform::glCounts().calls++, ::platform::glCounts().kind++, call)

#define glDrawArrays(...) FD_GL_COUNTED(draws, ::glDrawArrays(__VA_ARGS__))
#define glDrawElements(...) FD_GL_COUNTED(draws, ::glDrawElements(__VA_ARGS__))
#define glClear(...) FD_GL_COUNTED(clears, ::glClear(__VA_ARGS__))
#define glBindFramebuffer(...) FD_GL_COUNTED(framebufferBinds, ::glBindFramebuffer(__VA_ARGS__))
#define glUseProgram(...) FD_GL_COUNTED(programBinds, ::glUseProgram(__VA_ARGS__))
#define glBindTexture(...) FD_GL_COUNTED(textureBinds, ::glBindTexture(__VA_ARGS__))
#define glTexImage2D(t, l, i, w, h, b, f, ty, px) \
  (::platform::glCounts().calls++, ::platform::glCountTexImage(w, h, px), ::glTexImage2D(t, l, i, w, h, b, f, ty, px))
#define glTexSubImage2D(t, l, x, y, w, h, f, ty, px) \
  (::platform::glCounts().calls++, ::platform::glCountTexImage(w, h, px), ::glTexSubImage2D(t, l, x, y, w, h, f, ty, px))
#define glCopyTexSubImage2D(t, l, dx, dy, x, y, w, h)                                               \
  (::platform::glCounts().calls++, ::platform::glCountTexImage(w, h, static_cast<const void*>("")), \
   ::glCopyTexSubImage2D(t, l, dx, dy, x, y, w, h))
#define glUniform1i(...) FD_GL_COUNTED(uniforms, ::glUniform1i(__VA_ARGS__))
#define glUniform1f(...) FD_GL_COUNTED(uniforms, ::glUniform1f(__VA_ARGS__))
#define glUniform2f(...) FD_GL_COUNTED(uniforms, ::glUniform2f(__VA_ARGS__))
#define glUniform3f(...) FD_GL_COUNTED(uniforms, ::glUniform3f(__VA_ARGS__))
#define glUniform4f(...) FD_GL_COUNTED(uniforms, ::glUniform4f(__VA_ARGS__))
#define glUniform4fv(...) FD_GL_COUNTED(uniforms, ::glUniform4fv(__VA_ARGS__))
#define glUniformMatrix4fv(...) FD_GL_COUNTED(uniforms, ::glUniformMatrix4fv(__VA_ARGS__))
#define glBindBuffer(...) FD_GL_COUNTED(vertexSetup, ::glBindBuffer(__VA_ARGS__))
#define glBufferData(...) FD_GL_COUNTED(vertexSetup, ::glBufferData(__VA_ARGS__))
#define glEnableVertexAttribArray(...) FD_GL_COUNTED(vertexSetup, ::glEnableVertexAttribArray(__VA_ARGS__))
#define glDisableVertexAttribArray(...) FD_GL_COUNTED(vertexSetup, ::glDisableVertexAttribArray(__VA_ARGS__))
#define glVertexAttribPointer(...) FD_GL_COUNTED(vertexSetup, ::glVertexAttribPointer(__VA_ARGS__))
#define glEnable(...) FD_GL_COUNTED(state, ::glEnable(__VA_ARGS__))
#define glDisable(...) FD_GL_COUNTED(state, ::glDisable(__VA_ARGS__))
#define glBlendFunc(...) FD_GL_COUNTED(state, ::glBlendFunc(__VA_ARGS__))
#define glBlendFuncSeparate(...) FD_GL_COUNTED(state, ::glBlendFuncSeparate(__VA_ARGS__))
#define glBlendEquation(...) FD_GL_COUNTED(state, ::glBlendEquation(__VA_ARGS__))
#define glBlendEquationSeparate(...) FD_GL_COUNTED(state, ::glBlendEquationSeparate(__VA_ARGS__))
#define glTexParameteri(...) FD_GL_COUNTED(state, ::glTexParameteri(__VA_ARGS__))
#define glActiveTexture(...) FD_GL_COUNTED(state, ::glActiveTexture(__VA_ARGS__))
#define glViewport(...) FD_GL_COUNTED(state, ::glViewport(__VA_ARGS__))
#define glScissor(...) FD_GL_COUNTED(state, ::glScissor(__VA_ARGS__))
#define glClearColor(...) FD_GL_COUNTED(state, ::glClearColor(__VA_ARGS__))
#define glPixelStorei(...) FD_GL_COUNTED(state, ::glPixelStorei(__VA_ARGS__))
#define glGetIntegerv(...) FD_GL_COUNTED(queries, ::glGetIntegerv(__VA_ARGS__))
#define glIsEnabled(...) FD_GL_COUNTED(queries, ::glIsEnabled(__VA_ARGS__))
#define glGetError(...) FD_GL_COUNTED(queries, ::glGetError(__VA_ARGS__))
#define glReadPixels(...) FD_GL_COUNTED(queries, ::glReadPixels(__VA_ARGS__))
