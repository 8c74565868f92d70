// Compiles and links the three GLSL programs the batcher draws with, and keeps their ids and
// uniform locations. The plain program is built by init and the other two at their first lookup
// through operator[], so a run that needs no matrix, offset or advanced blend never compiles them.
// The full and advanced programs share one fragment source, told apart by a define. All of it
// needs a current GL context.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/gl/RenderPrograms.h"

#include <GL/glext.h>

#include <string>

#include "runtime/Trace.h"

namespace platform {

namespace {

// uProj holds the scale in xy and the offset in zw, as applyState fills it. Positions arrive in
// target pixels.
const char* kVertexSource = R"(#version 120
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aColor;
uniform vec4 uProj;
varying vec2 vUV;
varying vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos.x * uProj.x + uProj.z, aPos.y * uProj.y + uProj.w, 0.0, 1.0);
}
)";

// Colour multiplier premultiplied on the CPU: the texel (premultiplied) times the vertex colour.
const char* kPlainFragment = R"(#version 120
uniform sampler2D uTex;
varying vec2 vUV;
varying vec4 vColor;
void main() {
  gl_FragColor = texture2D(uTex, vUV) * vColor;
}
)";

// Straight colour: colour matrix, multipliers and offsets, then (advanced modes) the blend with the target.
const char* kFullFragment = R"(
uniform sampler2D uTex;
uniform vec4 uOffset;
uniform mat4 uCM;
uniform vec4 uCMOffset;
varying vec2 vUV;
varying vec4 vColor;
#ifdef ADVANCED
uniform sampler2D uDst;
uniform vec2 uDstSize;
uniform int uMode;
#endif
void main() {
  vec4 t = texture2D(uTex, vUV);
  float a = t.a;
  vec3 c = a > 0.0 ? t.rgb / a : vec3(0.0);
  vec4 m = clamp(uCM * vec4(c, a) + uCMOffset, 0.0, 1.0);
  c = clamp(m.rgb * vColor.rgb + uOffset.rgb, 0.0, 1.0);
  a = clamp(m.a * vColor.a + uOffset.a, 0.0, 1.0);
#ifdef ADVANCED
  vec4 d = texture2D(uDst, gl_FragCoord.xy / uDstSize);
  float da = d.a;
  vec3 cd = da > 0.0 ? d.rgb / da : vec3(0.0);
  if (uMode == 4) {
    gl_FragColor = vec4(a * (1.0 - d.rgb) + d.rgb * (1.0 - a), da);
    return;
  }
  if (uMode == 5) {
    gl_FragColor = vec4(min(c * a + vec3(1.0 - a), d.rgb), a + da * (1.0 - a));
    return;
  }
  vec3 B;
  if (uMode == 1) {
    B = abs(c - cd);
  } else if (uMode == 2) {
    B = mix(2.0 * c * cd, 1.0 - 2.0 * (1.0 - c) * (1.0 - cd), step(0.5, cd));
  } else {
    B = mix(2.0 * c * cd, 1.0 - 2.0 * (1.0 - c) * (1.0 - cd), step(0.5, c));
  }
  vec3 res = a * da * B + a * (1.0 - da) * c + da * (1.0 - a) * cd;
  gl_FragColor = vec4(res, a + da * (1.0 - a));
#else
  gl_FragColor = vec4(c * a, a);
#endif
}
)";

// Returns 0 after tracing the driver's log when compilation fails; otherwise the caller owns the
// shader and must delete it.
GLuint compile(GLenum type, const std::string& src) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint okc = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &okc);
  if (!okc) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    rt::trace(std::string("Renderer shader failed to compile: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// Leaves the new program in use, which is why a caller looks a program up before calling
// glUseProgram for it.
bool RenderPrograms::build(int which) const {
  // Marked before the attempt, so a failing program is not compiled again at each lookup.
  tried_[which] = true;
  // #version must come before any other statement, so the shared source has none and gets its
  // header here, with the define after it.
  const std::string fragment = which == 0   ? std::string(kPlainFragment)
                               : which == 1 ? std::string("#version 120\n") + kFullFragment
                                            : std::string("#version 120\n#define ADVANCED 1\n") + kFullFragment;
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexSource), fs = compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) {
    // One stage may have compiled while the other failed, so each is deleted only if it exists.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  Program p;
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  // Locations take effect at linking, so they are set before it. Fixing them lets the batcher use
  // the same attribute setup for each program.
  glBindAttribLocation(p.id, 0, "aPos");
  glBindAttribLocation(p.id, 1, "aUV");
  glBindAttribLocation(p.id, 2, "aColor");
  glLinkProgram(p.id);
  // GL keeps attached shaders alive until the program itself is deleted, so they can be released
  // now, whether or not linking worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[2048];
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    rt::trace(std::string("Renderer program failed to link: ") + log);
    glDeleteProgram(p.id);
    return false;
  }
  // A uniform that a program does not have gets location -1, as uOffset does in the plain one.
  p.uProj = glGetUniformLocation(p.id, "uProj");
  p.uTex = glGetUniformLocation(p.id, "uTex");
  p.uOffset = glGetUniformLocation(p.id, "uOffset");
  p.uCM = glGetUniformLocation(p.id, "uCM");
  p.uCMOffset = glGetUniformLocation(p.id, "uCMOffset");
  p.uDst = glGetUniformLocation(p.id, "uDst");
  p.uDstSize = glGetUniformLocation(p.id, "uDstSize");
  p.uMode = glGetUniformLocation(p.id, "uMode");
  // glUniform1i writes to the program in use. Unit 0 holds the drawn texture and unit 1 the copy
  // of the target; they stay set for the program's life.
  glUseProgram(p.id);
  glUniform1i(p.uTex, 0);
  if (p.uDst >= 0) glUniform1i(p.uDst, 1);
  programs_[which] = p;
  return true;
}

bool RenderPrograms::init() { return build(static_cast<int>(RenderProgram::Plain)); }

// If the build failed, the entry returned is still the one from before the attempt, not a usable
// program.
const RenderPrograms::Program& RenderPrograms::operator[](RenderProgram p) const {
  const int which = static_cast<int>(p);
  if (!tried_[which]) build(which);
  return programs_[which];
}

// Clearing tried_ as well lets the programs be built again later, for instance in a new context.
void RenderPrograms::destroy() {
  for (int i = 0; i < 3; ++i) {
    if (programs_[i].id) glDeleteProgram(programs_[i].id);
    programs_[i] = Program{};
    tried_[i] = false;
  }
}

}  // namespace platform
