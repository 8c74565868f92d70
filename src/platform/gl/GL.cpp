// Forwards the GL class's static calls to the OpenGL C API, with a process-wide flag deciding
// whether they reach it at all. While the flag is off, the guarded calls return a neutral value,
// so callers need no headless branch of their own. Creation and deletion keep a shared count of
// live objects, and framebuffer binding goes through a replaceable name for the screen. The define
// has to precede the GL headers, since glext.h declares its function prototypes only when it is
// set.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/gl/GL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <atomic>

#include "platform/gl/GLCount.h"

namespace platform {

namespace {
std::atomic<bool> gAvailable{false};
// Rises only when GL hands out a nonzero name and falls only on a delete that passes the guard.
// Objects therefore have to be deleted while GL is still available for the count to return to
// where it was.
std::atomic<int> gLive{0};  // objects made through this class and not yet deleted
GLuint gScreen = 0;         // what framebuffer 0 stands for (GL is used from the game thread only)
}

int GL::liveObjects() { return gLive.load(); }

GLCounts& glCounts() {
  // A function-local static is built on the first call, and every caller gets a reference to the
  // same counters.
  static GLCounts counts;
  return counts;
}

bool GL::isAvailable() { return gAvailable.load(); }
void GL::setAvailable(bool a) { gAvailable.store(a); }

// Leaves the calling function early when GL is off. The argument is the value to return; void
// functions pass nothing, which leaves a bare return. It has to stand before the first GL call in
// a function.
#define FD_GL_GUARD(ret) \
  if (!gAvailable.load()) return ret

GLProgram GL::createProgram() {
  FD_GL_GUARD(0);
  GLProgram p = glCreateProgram();
  if (p) ++gLive;
  return p;
}
void GL::deleteProgram(GLProgram p) {
  FD_GL_GUARD();
  // Zero is never counted at creation, so it must not lower the count here.
  if (!p) return;
  glDeleteProgram(p);
  --gLive;
}
GLShader GL::createShader(int type) {
  FD_GL_GUARD(0);
  GLShader s = glCreateShader(static_cast<GLenum>(type));
  if (s) ++gLive;
  return s;
}
void GL::deleteShader(GLShader s) {
  FD_GL_GUARD();
  if (!s) return;
  // GL keeps a shader that is still attached to a program until it is detached or the program
  // goes, but the count drops at once.
  glDeleteShader(s);
  --gLive;
}
void GL::shaderSource(GLShader s, const std::string& source) {
  FD_GL_GUARD();
  const char* src = source.c_str();
  // Passing the length means GL does not look for a terminating zero in the source.
  GLint len = static_cast<GLint>(source.size());
  glShaderSource(s, 1, &src, &len);
}
void GL::compileShader(GLShader s) { FD_GL_GUARD(); glCompileShader(s); }
int GL::getShaderParameter(GLShader s, int pname) {
  FD_GL_GUARD(0);
  GLint v = 0;
  glGetShaderiv(s, static_cast<GLenum>(pname), &v);
  return v;
}
std::string GL::getShaderInfoLog(GLShader s) {
  FD_GL_GUARD("");
  GLint len = 0;
  glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
  // The length GL reports includes the terminating zero, and is 0 when there is no log. A log of
  // "error" reports 6, so six bytes are allocated and the loop below trims the string back to
  // five.
  std::string log(static_cast<size_t>(len > 0 ? len : 0), '\0');
  if (len > 0) glGetShaderInfoLog(s, len, nullptr, log.data());
  while (!log.empty() && log.back() == '\0') log.pop_back();
  return log;
}
void GL::attachShader(GLProgram p, GLShader s) { FD_GL_GUARD(); glAttachShader(p, s); }
void GL::linkProgram(GLProgram p) { FD_GL_GUARD(); glLinkProgram(p); }
void GL::validateProgram(GLProgram p) { FD_GL_GUARD(); glValidateProgram(p); }
int GL::getProgramParameter(GLProgram p, int pname) {
  FD_GL_GUARD(0);
  GLint v = 0;
  glGetProgramiv(p, static_cast<GLenum>(pname), &v);
  return v;
}
std::string GL::getProgramInfoLog(GLProgram p) {
  FD_GL_GUARD("");
  GLint len = 0;
  glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
  // Sized and trimmed in the same way as the shader log, terminator included.
  std::string log(static_cast<size_t>(len > 0 ? len : 0), '\0');
  if (len > 0) glGetProgramInfoLog(p, len, nullptr, log.data());
  while (!log.empty() && log.back() == '\0') log.pop_back();
  return log;
}
void GL::useProgram(GLProgram p) { FD_GL_GUARD(); glUseProgram(p); }
GLUniformLocation GL::getUniformLocation(GLProgram p, const std::string& name) {
  // -1 is also GL's own answer for a name that is not an active uniform, and the glUniform calls
  // silently ignore that location. Callers can pass the result on without testing it.
  FD_GL_GUARD(-1);
  return glGetUniformLocation(p, name.c_str());
}
int GL::getAttribLocation(GLProgram p, const std::string& name) {
  // The -1 for an unknown or unused attribute is not a valid index, so the vertex attribute calls
  // below skip negative values.
  FD_GL_GUARD(-1);
  return glGetAttribLocation(p, name.c_str());
}
void GL::uniform1i(GLUniformLocation l, int v) { FD_GL_GUARD(); glUniform1i(l, v); }
void GL::uniform1f(GLUniformLocation l, float v) { FD_GL_GUARD(); glUniform1f(l, v); }
void GL::uniform2f(GLUniformLocation l, float x, float y) { FD_GL_GUARD(); glUniform2f(l, x, y); }
void GL::uniform3f(GLUniformLocation l, float x, float y, float z) { FD_GL_GUARD(); glUniform3f(l, x, y, z); }
void GL::uniform4f(GLUniformLocation l, float x, float y, float z, float w) {
  FD_GL_GUARD();
  glUniform4f(l, x, y, z, w);
}
void GL::uniform1fv(GLUniformLocation l, const float* values, int count) {
  FD_GL_GUARD();
  // GL takes the count before the pointer, the reverse of this method's parameters. The count is
  // in array elements, not bytes.
  glUniform1fv(l, count, values);
}

GLFramebuffer GL::createFramebuffer() {
  FD_GL_GUARD(0);
  GLuint f = 0;
  glGenFramebuffers(1, &f);
  if (f) ++gLive;
  return f;
}
void GL::deleteFramebuffer(GLFramebuffer f) { FD_GL_GUARD(); if (f) { glDeleteFramebuffers(1, &f); --gLive; } }
void GL::bindFramebuffer(int target, GLFramebuffer f) {
  FD_GL_GUARD();
  glBindFramebuffer(static_cast<GLenum>(target), f ? f : gScreen);
}
// Only records the name. The framebuffer bound now stays bound until the next bindFramebuffer(),
// and since there is no guard the value can be set before GL is available.
void GL::setScreenFramebuffer(GLFramebuffer f) { gScreen = f; }
GLFramebuffer GL::screenFramebuffer() { return gScreen; }
int GL::checkFramebufferStatus(int target) {
  FD_GL_GUARD(0);
  return static_cast<int>(glCheckFramebufferStatus(static_cast<GLenum>(target)));
}
void GL::framebufferTexture2D(int target, int attachment, int texTarget, GLTexture t, int level) {
  FD_GL_GUARD();
  glFramebufferTexture2D(static_cast<GLenum>(target), static_cast<GLenum>(attachment), static_cast<GLenum>(texTarget), t,
                         level);
}
void GL::framebufferTextureLayer(int target, int attachment, GLTexture t, int level, int layer) {
  FD_GL_GUARD();
  glFramebufferTextureLayer(static_cast<GLenum>(target), static_cast<GLenum>(attachment), t, level, layer);
}
void GL::drawBuffers(int count) {
  FD_GL_GUARD();
  GLenum buffers[32];
  // Keeps the count within the local array: -1 becomes 0 and 40 becomes 32. A count of 0 turns off
  // all colour outputs. The limit of the driver may be lower than 32, so callers should stay
  // within maxDrawBuffers().
  count = count < 0 ? 0 : count > 32 ? 32 : count;
  for (int k = 0; k < count; ++k) buffers[k] = static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + k);
  glDrawBuffers(count, buffers);
}
int GL::maxDrawBuffers() {
  FD_GL_GUARD(1);
  GLint n = 1;
  glGetIntegerv(GL_MAX_DRAW_BUFFERS, &n);
  return n < 1 ? 1 : n;
}
void GL::framebufferRenderbuffer(int target, int attachment, int rbTarget, GLRenderbuffer r) {
  FD_GL_GUARD();
  glFramebufferRenderbuffer(static_cast<GLenum>(target), static_cast<GLenum>(attachment),
                            static_cast<GLenum>(rbTarget), r);
}
GLFramebuffer GL::currentFramebuffer() {
  FD_GL_GUARD(0);
  GLint f = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &f);
  // The inverse of the mapping in bindFramebuffer(), so a caller can save this value and bind it
  // again later. With gScreen = 5 and 5 bound it returns 0, and binding 0 leads back to 5.
  return static_cast<GLuint>(f) == gScreen ? 0 : static_cast<GLFramebuffer>(f);
}

GLRenderbuffer GL::createRenderbuffer() {
  FD_GL_GUARD(0);
  GLuint r = 0;
  glGenRenderbuffers(1, &r);
  if (r) ++gLive;
  return r;
}
void GL::deleteRenderbuffer(GLRenderbuffer r) { FD_GL_GUARD(); if (r) { glDeleteRenderbuffers(1, &r); --gLive; } }
void GL::bindRenderbuffer(int target, GLRenderbuffer r) { FD_GL_GUARD(); glBindRenderbuffer(static_cast<GLenum>(target), r); }
void GL::renderbufferStorage(int target, int internalFormat, int width, int height) {
  FD_GL_GUARD();
  glRenderbufferStorage(static_cast<GLenum>(target), static_cast<GLenum>(internalFormat), width, height);
}

GLTexture GL::createTexture() {
  FD_GL_GUARD(0);
  GLuint t = 0;
  glGenTextures(1, &t);
  if (t) ++gLive;
  return t;
}
void GL::deleteTexture(GLTexture t) { FD_GL_GUARD(); if (t) { glDeleteTextures(1, &t); --gLive; } }
void GL::bindTexture(int target, GLTexture t) { FD_GL_GUARD(); glBindTexture(static_cast<GLenum>(target), t); }
// Takes the full enum, TEXTURE0 plus the unit number, not the bare number.
void GL::activeTexture(int unit) { FD_GL_GUARD(); glActiveTexture(static_cast<GLenum>(unit)); }
void GL::texImage2D(int target, int level, int internalFormat, int width, int height, int border, int format,
                    int type, const void* pixels) {
  FD_GL_GUARD();
  glTexImage2D(static_cast<GLenum>(target), level, internalFormat, width, height, border, static_cast<GLenum>(format),
               static_cast<GLenum>(type), pixels);
}
void GL::texImage3D(int target, int level, int internalFormat, int width, int height, int depth, int border,
                    int format, int type, const void* pixels) {
  FD_GL_GUARD();
  glTexImage3D(static_cast<GLenum>(target), level, internalFormat, width, height, depth, border,
               static_cast<GLenum>(format), static_cast<GLenum>(type), pixels);
}
void GL::texParameteri(int target, int pname, int value) {
  FD_GL_GUARD();
  glTexParameteri(static_cast<GLenum>(target), static_cast<GLenum>(pname), value);
}

void GL::textureSize(GLTexture t, int& width, int& height) {
  // Cleared ahead of the guard so that the outputs are defined even when GL is off.
  width = height = 0;
  FD_GL_GUARD();
  // The size can only be queried through a binding, so the texture is bound for a moment and the
  // previous one put back. This touches the active texture unit alone.
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, t);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

void GL::textureArraySize(GLTexture t, int& width, int& height, int& layers) {
  width = height = layers = 0;
  FD_GL_GUARD();
  GLint previous = 0;
  // The 2D array target has a binding of its own, separate from the 2D one, so that is the one to
  // save and restore.
  glGetIntegerv(GL_TEXTURE_BINDING_2D_ARRAY, &previous);
  glBindTexture(GL_TEXTURE_2D_ARRAY, t);
  glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_HEIGHT, &height);
  glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_DEPTH, &layers);
  glBindTexture(GL_TEXTURE_2D_ARRAY, static_cast<GLuint>(previous));
}

GLBuffer GL::createBuffer() {
  FD_GL_GUARD(0);
  GLuint b = 0;
  glGenBuffers(1, &b);
  if (b) ++gLive;
  return b;
}
void GL::deleteBuffer(GLBuffer b) { FD_GL_GUARD(); if (b) { glDeleteBuffers(1, &b); --gLive; } }
void GL::bindBuffer(int target, GLBuffer b) { FD_GL_GUARD(); glBindBuffer(static_cast<GLenum>(target), b); }
void GL::bufferData(int target, const Float32Array& data, int usage) {
  FD_GL_GUARD();
  // GL wants the size in bytes: 6 floats make 24. The data goes to whichever buffer is bound to
  // the target.
  glBufferData(static_cast<GLenum>(target), static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               static_cast<GLenum>(usage));
}
void GL::enableVertexAttribArray(int i) { FD_GL_GUARD(); if (i >= 0) glEnableVertexAttribArray(static_cast<GLuint>(i)); }
void GL::disableVertexAttribArray(int i) { FD_GL_GUARD(); if (i >= 0) glDisableVertexAttribArray(static_cast<GLuint>(i)); }
void GL::vertexAttribPointer(int i, int size, int type, bool normalized, int stride, int offset) {
  FD_GL_GUARD();
  // Cast to unsigned, -1 would become a huge index that GL rejects with an error.
  if (i < 0) return;
  // With a buffer bound to ARRAY_BUFFER, GL reads the pointer argument as a byte offset into it,
  // hence the integer cast to a pointer. The buffer has to be bound before this call.
  glVertexAttribPointer(static_cast<GLuint>(i), size, static_cast<GLenum>(type), normalized ? GL_TRUE : GL_FALSE,
                        stride, reinterpret_cast<const void*>(static_cast<intptr_t>(offset)));
}
void GL::drawArrays(int mode, int first, int count) { FD_GL_GUARD(); glDrawArrays(static_cast<GLenum>(mode), first, count); }

void GL::viewport(int x, int y, int w, int h) { FD_GL_GUARD(); glViewport(x, y, w, h); }
void GL::clearColor(float r, float g, float b, float a) { FD_GL_GUARD(); glClearColor(r, g, b, a); }
void GL::clear(int mask) { FD_GL_GUARD(); glClear(static_cast<GLbitfield>(mask)); }
void GL::enable(int cap) { FD_GL_GUARD(); glEnable(static_cast<GLenum>(cap)); }
void GL::disable(int cap) { FD_GL_GUARD(); glDisable(static_cast<GLenum>(cap)); }
int GL::getError() { FD_GL_GUARD(0); return static_cast<int>(glGetError()); }
void GL::readPixels(int x, int y, int w, int h, int format, int type, void* pixels) {
  FD_GL_GUARD();
  // Packs rows without padding. Under GL's default alignment of 4, a row of 3 RGB byte pixels
  // would take 12 bytes instead of 9 and overrun a tightly sized buffer. The setting stays in
  // force afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, static_cast<GLenum>(format), static_cast<GLenum>(type), pixels);
}

}  // namespace platform
