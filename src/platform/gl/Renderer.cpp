#define GL_GLEXT_PROTOTYPES 1
#include "platform/gl/Renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/OpenGLView.h"
#include "platform/display/Stage.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "platform/gl/GL.h"
#include "runtime/Trace.h"

namespace platform {

namespace {

Renderer* gCurrent = nullptr;
std::mutex gReleaseMutex;
std::vector<GLuint> gReleased;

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

enum class Prog { Plain, Full, Advanced };

// Modes drawn by the advanced program, with their uMode number.
int advancedMode(BlendMode m) {
  switch (m) {
    case BlendMode::DIFFERENCE: return 1;
    case BlendMode::OVERLAY: return 2;
    case BlendMode::HARDLIGHT: return 3;
    case BlendMode::INVERT: return 4;
    case BlendMode::DARKEN: return 5;
    default: return 0;
  }
}

BlendMode normalise(BlendMode m) {
  return (m == BlendMode::LAYER || m == BlendMode::SHADER) ? BlendMode::NORMAL : m;
}

struct GpuVertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
};

struct IRect {
  int x0, y0, x1, y1;  // framebuffer pixels, x1/y1 exclusive
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  IRect meet(const IRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool operator==(const IRect&) const = default;
};

uint8_t clamp8(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<uint8_t>(v + 0.5);
}

using CM = std::array<float, 20>;
constexpr CM kIdentityCM = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// b after a.
CM composeCM(const CM& a, const CM& b) {
  CM r{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += b[i * 5 + k] * a[k * 5 + j];
      r[i * 5 + j] = s;
    }
    float o = b[i * 5 + 4];
    for (int k = 0; k < 4; ++k) o += b[i * 5 + k] * a[k * 5 + 4];
    r[i * 5 + 4] = o;
  }
  return r;
}

}  // namespace

struct Renderer::Impl {
  struct Program {
    GLuint id = 0;
    GLint uProj = -1, uTex = -1, uOffset = -1, uCM = -1, uCMOffset = -1, uDst = -1, uDstSize = -1, uMode = -1;
  };
  Program programs[3];
  GLuint vbo = 0, ibo = 0;
  GLuint white = 0;
  GLuint dstTex = 0;
  int dstW = 0, dstH = 0;
  bool ok = false;

  // The target being drawn: its size and whether stage y runs down the framebuffer (window, layers of it).
  struct Target {
    int w = 0, h = 0;
    bool flipY = true;
  } target;
  std::vector<IRect> scissors;

  // Batch state.
  struct State {
    Prog prog = Prog::Plain;
    GLuint tex = 0;
    bool smooth = false;
    bool repeat = false;
    BlendMode blend = BlendMode::NORMAL;
    std::array<float, 4> offset{0, 0, 0, 0};
    CM cm = kIdentityCM;
    bool operator==(const State&) const = default;
  } state;
  bool stateValid = false;
  std::vector<GpuVertex> verts;
  std::vector<uint32_t> idx;
  double bbX0 = 0, bbY0 = 0, bbX1 = 0, bbY1 = 0;  // stage-space extent of the batch (advanced modes)

  struct LayerTarget {
    GLuint fbo = 0, tex = 0;
    int w = 0, h = 0;
    bool busy = false;
    uint64_t lastUse = 0;
  };
  std::vector<LayerTarget> layers;
  uint64_t layerClock = 0;
  Renderer::Stats* stats = nullptr;

  bool init();
  void destroy();
  GLuint textureFor(const BitmapData& bd);
  void setState(const State& s);
  void applyState();
  void flush();
  void applyScissor();
  IRect toFb(const Rectangle& r) const;
  void resetGlState();
  void beginTarget(int w, int h, bool flipY);
  LayerTarget& acquireLayer(int w, int h);
  void trimLayers();

  void drawObject(const DisplayObject& o, const Matrix& parentWorld, const ColorTransform& parentCt);
  void drawContents(const DisplayObject& o, const Matrix& world, const ColorTransform& ct, BlendMode blend);
  void drawGroup(const DisplayObject& o, const Matrix& world, const ColorTransform& ct, BlendMode blend,
                 const CM* cm);
  void drawItem(const Graphics::Item& item, const Matrix& m, const ColorTransform& ct, BlendMode objBlend);
  void drawQuad(GLuint tex, bool smooth, bool repeat, const Point corners[4], const float uv[8],
                const ColorTransform& ct, BlendMode blend, const CM* cm);
  State stateFor(GLuint tex, bool smooth, bool repeat, BlendMode blend, const ColorTransform& ct, const CM* cm);
  void putVertex(float x, float y, float u, float v, double r, double g, double b, double a);
};

bool Renderer::Impl::init() {
  auto compile = [](GLenum type, const std::string& src) -> GLuint {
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
  };
  std::string fragments[3] = {kPlainFragment, std::string("#version 120\n") + kFullFragment,
                              std::string("#version 120\n#define ADVANCED 1\n") + kFullFragment};
  for (int i = 0; i < 3; ++i) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexSource), fs = compile(GL_FRAGMENT_SHADER, fragments[i]);
    if (!vs || !fs) return false;
    Program& p = programs[i];
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glBindAttribLocation(p.id, 0, "aPos");
    glBindAttribLocation(p.id, 1, "aUV");
    glBindAttribLocation(p.id, 2, "aColor");
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
    if (!linked) {
      char log[2048];
      glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
      rt::trace(std::string("Renderer program failed to link: ") + log);
      return false;
    }
    p.uProj = glGetUniformLocation(p.id, "uProj");
    p.uTex = glGetUniformLocation(p.id, "uTex");
    p.uOffset = glGetUniformLocation(p.id, "uOffset");
    p.uCM = glGetUniformLocation(p.id, "uCM");
    p.uCMOffset = glGetUniformLocation(p.id, "uCMOffset");
    p.uDst = glGetUniformLocation(p.id, "uDst");
    p.uDstSize = glGetUniformLocation(p.id, "uDstSize");
    p.uMode = glGetUniformLocation(p.id, "uMode");
    glUseProgram(p.id);
    glUniform1i(p.uTex, 0);
    if (p.uDst >= 0) glUniform1i(p.uDst, 1);
  }
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  uint32_t w = 0xFFFFFFFFu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenTextures(1, &dstTex);
  return true;
}

void Renderer::Impl::destroy() {
  for (auto& p : programs)
    if (p.id) glDeleteProgram(p.id);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ibo) glDeleteBuffers(1, &ibo);
  if (white) glDeleteTextures(1, &white);
  if (dstTex) glDeleteTextures(1, &dstTex);
  for (auto& l : layers) {
    glDeleteFramebuffers(1, &l.fbo);
    glDeleteTextures(1, &l.tex);
  }
  layers.clear();
}

GLuint Renderer::Impl::textureFor(const BitmapData& bd) {
  auto& slot = bd.gpu();
  if (bd.width() <= 0 || bd.height() <= 0) return white;
  if (!slot.texture) glGenTextures(1, &slot.texture);
  if (slot.version != bd.version()) {
    const auto& px = bd.pixels();
    std::vector<uint32_t> rgba(px.size());
    for (size_t i = 0; i < px.size(); ++i) {
      uint32_t p = px[i];
      uint32_t a = p >> 24;
      if (!bd.transparent()) a = 255;
      uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (a != 255) {
        r = (r * a + 127) / 255;
        g = (g * a + 127) / 255;
        b = (b * a + 127) / 255;
      }
      rgba[i] = r | (g << 8) | (b << 16) | (a << 24);  // bytes R, G, B, A
    }
    glBindTexture(GL_TEXTURE_2D, slot.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (slot.width == bd.width() && slot.height == bd.height()) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bd.width(), bd.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bd.width(), bd.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
      slot.width = bd.width();
      slot.height = bd.height();
    }
    slot.version = bd.version();
    stateValid = false;  // the bound texture changed
  }
  return slot.texture;
}

Renderer::Impl::State Renderer::Impl::stateFor(GLuint tex, bool smooth, bool repeat, BlendMode blend,
                                               const ColorTransform& ct, const CM* cm) {
  State s;
  s.tex = tex;
  s.smooth = smooth;
  s.repeat = repeat;
  s.blend = normalise(blend);
  if (advancedMode(s.blend)) s.prog = Prog::Advanced;
  else if (cm || ct.hasOffsets()) s.prog = Prog::Full;
  if (s.prog != Prog::Plain) {
    s.offset = {float(ct.redOffset / 255), float(ct.greenOffset / 255), float(ct.blueOffset / 255),
                float(ct.alphaOffset / 255)};
    if (cm) s.cm = *cm;
  }
  return s;
}

void Renderer::Impl::setState(const State& s) {
  if (stateValid && s == state && !advancedMode(s.blend)) return;
  flush();
  state = s;
  applyState();
}

void Renderer::Impl::applyState() {
  const Program& p = programs[static_cast<int>(state.prog)];
  glUseProgram(p.id);
  float proj[4];
  proj[0] = 2.0f / target.w;
  proj[2] = -1;
  if (target.flipY) { proj[1] = -2.0f / target.h; proj[3] = 1; }
  else { proj[1] = 2.0f / target.h; proj[3] = -1; }
  glUniform4fv(p.uProj, 1, proj);
  if (state.prog != Prog::Plain) {
    glUniform4fv(p.uOffset, 1, state.offset.data());
    float m[16], off[4];
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 4; ++col) m[col * 4 + row] = state.cm[row * 5 + col];
      off[row] = state.cm[row * 5 + 4] / 255.0f;
    }
    glUniformMatrix4fv(p.uCM, 1, GL_FALSE, m);
    glUniform4fv(p.uCMOffset, 1, off);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, state.tex);
  GLint filter = state.smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  GLint wrap = state.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);

  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  switch (state.blend) {
    case BlendMode::ADD:
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::MULTIPLY:
      glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::SCREEN:
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::SUBTRACT:
      glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::LIGHTEN:
      glBlendEquationSeparate(GL_MAX, GL_FUNC_ADD);
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::ALPHA:
      glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
      break;
    case BlendMode::ERASE:
      glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
      break;
    default:
      if (advancedMode(state.blend)) {
        glDisable(GL_BLEND);
        glUniform1i(p.uMode, advancedMode(state.blend));
      } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
  }
  stateValid = true;
}

void Renderer::Impl::putVertex(float x, float y, float u, float v, double r, double g, double b, double a) {
  // r, g, b, a are multipliers 0..1; the plain program wants them premultiplied.
  if (state.prog == Prog::Plain) { r *= a; g *= a; b *= a; }
  verts.push_back({x, y, u, v, clamp8(r * 255), clamp8(g * 255), clamp8(b * 255), clamp8(a * 255)});
  if (x < bbX0) bbX0 = x;
  if (y < bbY0) bbY0 = y;
  if (x > bbX1) bbX1 = x;
  if (y > bbY1) bbY1 = y;
}

void Renderer::Impl::flush() {
  if (idx.empty()) {
    verts.clear();
    return;
  }
  if (!stateValid) applyState();
  if (advancedMode(state.blend)) {
    // Copy what lies under the batch, for the program to blend with.
    if (dstW < target.w || dstH < target.h) {
      dstW = std::max(dstW, target.w);
      dstH = std::max(dstH, target.h);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, dstTex);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, dstW, dstH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    IRect r = toFb(Rectangle(bbX0, bbY0, bbX1 - bbX0, bbY1 - bbY0));
    r.x0 -= 1; r.y0 -= 1; r.x1 += 1; r.y1 += 1;
    r = r.meet({0, 0, target.w, target.h});
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, dstTex);
    if (!r.empty()) glCopyTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    const Program& p = programs[static_cast<int>(Prog::Advanced)];
    glUniform2f(p.uDstSize, float(dstW), float(dstH));
    glActiveTexture(GL_TEXTURE0);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(8));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(16));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
  if (stats) {
    stats->drawCalls++;
    stats->vertices += static_cast<int>(verts.size());
  }
  verts.clear();
  idx.clear();
  bbX0 = bbY0 = 1e30;
  bbX1 = bbY1 = -1e30;
}

IRect Renderer::Impl::toFb(const Rectangle& r) const {
  int x0 = static_cast<int>(std::floor(r.x + 1e-6)), x1 = static_cast<int>(std::ceil(r.right() - 1e-6));
  int y0 = static_cast<int>(std::floor(r.y + 1e-6)), y1 = static_cast<int>(std::ceil(r.bottom() - 1e-6));
  if (target.flipY) return {x0, target.h - y1, x1, target.h - y0};
  return {x0, y0, x1, y1};
}

void Renderer::Impl::applyScissor() {
  const IRect& s = scissors.back();
  glScissor(s.x0, s.y0, std::max(0, s.x1 - s.x0), std::max(0, s.y1 - s.y0));
}

void Renderer::Impl::resetGlState() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, target.w, target.h);
  if (!scissors.empty()) applyScissor();
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  stateValid = false;
}

void Renderer::Impl::beginTarget(int w, int h, bool flipY) {
  target = {w, h, flipY};
  scissors.assign(1, IRect{0, 0, w, h});
  bbX0 = bbY0 = 1e30;
  bbX1 = bbY1 = -1e30;
  resetGlState();
}

Renderer::Impl::LayerTarget& Renderer::Impl::acquireLayer(int w, int h) {
  for (auto& l : layers)
    if (!l.busy && l.w == w && l.h == h) {
      l.busy = true;
      l.lastUse = ++layerClock;
      return l;
    }
  LayerTarget l;
  l.w = w;
  l.h = h;
  glGenTextures(1, &l.tex);
  glBindTexture(GL_TEXTURE_2D, l.tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &l.fbo);
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_FRAMEBUFFER, l.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, l.tex, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
  stateValid = false;
  l.busy = true;
  l.lastUse = ++layerClock;
  layers.push_back(l);
  return layers.back();
}

// Keeps a few scratch targets for reuse; bitmaps of many sizes would otherwise pile them up.
void Renderer::Impl::trimLayers() {
  for (auto& l : layers)
    if (l.busy) return;
  while (layers.size() > 6) {
    auto oldest = std::min_element(layers.begin(), layers.end(),
                                   [](const LayerTarget& a, const LayerTarget& b) { return a.lastUse < b.lastUse; });
    glDeleteFramebuffers(1, &oldest->fbo);
    glDeleteTextures(1, &oldest->tex);
    layers.erase(oldest);
  }
}

void Renderer::Impl::drawQuad(GLuint tex, bool smooth, bool repeat, const Point c[4], const float uv[8],
                              const ColorTransform& ct, BlendMode blend, const CM* cm) {
  setState(stateFor(tex, smooth, repeat, blend, ct, cm));
  uint32_t base = static_cast<uint32_t>(verts.size());
  double r = std::clamp(ct.redMultiplier, 0.0, 1.0), g = std::clamp(ct.greenMultiplier, 0.0, 1.0);
  double b = std::clamp(ct.blueMultiplier, 0.0, 1.0), a = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
  for (int i = 0; i < 4; ++i) putVertex(float(c[i].x), float(c[i].y), uv[i * 2], uv[i * 2 + 1], r, g, b, a);
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Renderer::Impl::drawItem(const Graphics::Item& item, const Matrix& m, const ColorTransform& ct,
                              BlendMode objBlend) {
  {
    // Items wholly outside the clip are not sent.
    IRect r = toFb(m.transformRect(item.bounds));
    r.x0 -= 1; r.y0 -= 1; r.x1 += 1; r.y1 += 1;
    if (r.meet(scissors.back()).empty()) return;
  }
  GLuint tex = item.texture ? textureFor(*item.texture) : white;
  BlendMode blend = item.blend != BlendMode::NORMAL ? item.blend : objBlend;
  setState(stateFor(tex, item.smooth, item.repeat, blend, ct, nullptr));
  if (verts.size() + item.vertices.size() > 240000) flush();
  uint32_t base = static_cast<uint32_t>(verts.size());
  const bool premul = state.prog == Prog::Plain;
  const double mr = std::clamp(ct.redMultiplier, 0.0, 1.0) / 255.0, mg = std::clamp(ct.greenMultiplier, 0.0, 1.0) / 255.0;
  const double mb = std::clamp(ct.blueMultiplier, 0.0, 1.0) / 255.0, ma = std::clamp(ct.alphaMultiplier, 0.0, 1.0) / 255.0;
  const bool plainCt = mr == 1.0 / 255 && mg == 1.0 / 255 && mb == 1.0 / 255 && ma == 1.0 / 255;
  const float a = float(m.a), b = float(m.b), c = float(m.c), d = float(m.d), tx = float(m.tx), ty = float(m.ty);
  size_t n = item.vertices.size();
  size_t at = verts.size();
  verts.resize(at + n);
  GpuVertex* out = verts.data() + at;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (size_t i = 0; i < n; ++i) {
    const Graphics::Vertex& v = item.vertices[i];
    GpuVertex& o = out[i];
    o.x = a * v.x + c * v.y + tx;
    o.y = b * v.x + d * v.y + ty;
    o.u = v.u;
    o.v = v.v;
    if (plainCt && (!premul || v.a == 255)) {
      o.r = v.r; o.g = v.g; o.b = v.b; o.a = v.a;
    } else {
      double va = v.a * ma;
      double vr = v.r * mr, vg = v.g * mg, vb = v.b * mb;
      if (premul) { vr *= va; vg *= va; vb *= va; }
      o.r = clamp8(vr * 255); o.g = clamp8(vg * 255); o.b = clamp8(vb * 255); o.a = clamp8(va * 255);
    }
    x0 = std::min(x0, o.x); x1 = std::max(x1, o.x);
    y0 = std::min(y0, o.y); y1 = std::max(y1, o.y);
  }
  bbX0 = std::min(bbX0, double(x0)); bbY0 = std::min(bbY0, double(y0));
  bbX1 = std::max(bbX1, double(x1)); bbY1 = std::max(bbY1, double(y1));
  size_t ia = idx.size();
  idx.resize(ia + item.indices.size());
  uint32_t* io = idx.data() + ia;
  for (size_t i = 0; i < item.indices.size(); ++i) io[i] = base + item.indices[i];
  if (advancedMode(state.blend)) flush();  // overlapping triangles must see each other
}

void Renderer::Impl::drawContents(const DisplayObject& o, const Matrix& world, const ColorTransform& ct,
                                  BlendMode blend) {
  bool clipped = false;
  if (o.scrollRect()) {
    IRect r = toFb(world.transformRect(*o.scrollRect())).meet(scissors.back());
    if (r.empty()) return;
    if (!(r == scissors.back())) {
      flush();
      scissors.push_back(r);
      applyScissor();
      clipped = true;
    }
  }
  if (auto* g = o.ownGraphics()) {
    for (auto& item : g->items()) drawItem(item, world, ct, blend);
  } else if (auto* bmp = dynamic_cast<const Bitmap*>(&o)) {
    auto& bd = bmp->bitmapData();
    if (bd && bd->width() > 0 && bd->height() > 0) {
      double w = bd->width(), h = bd->height();
      Point c[4] = {world.transformPoint({0, 0}), world.transformPoint({w, 0}), world.transformPoint({w, h}),
                    world.transformPoint({0, h})};
      float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
      drawQuad(textureFor(*bd), bmp->smoothing(), false, c, uv, ct, blend, nullptr);
      if (advancedMode(normalise(blend))) flush();
    }
  } else if (auto* view = dynamic_cast<const OpenGLView*>(&o)) {
    if (view->render) {
      flush();
      Stage* st = o.stage();
      Rectangle area(0, 0, st ? st->stageWidth() : target.w, st ? st->stageHeight() : target.h);
      glDisable(GL_SCISSOR_TEST);
      view->render(area);
      resetGlState();
    }
  }
  if (auto* cont = o.asContainer()) {
    const auto& kids = cont->children();
    for (size_t i = 0; i < kids.size(); ++i) {
      DisplayObjectPtr k = kids[i];  // keep it alive even if a view callback changes the list
      drawObject(*k, world, ct);
    }
  }
  if (clipped) {
    flush();
    scissors.pop_back();
    applyScissor();
  }
}

void Renderer::Impl::drawGroup(const DisplayObject& o, const Matrix& world, const ColorTransform& ct,
                               BlendMode blend, const CM* cm) {
  Rectangle b = world.transformRect(o.subtreeBounds());
  IRect area = toFb(b).meet(scissors.back());
  if (area.empty()) return;
  flush();
  GLint prevFb = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFb);
  LayerTarget& layer = acquireLayer(target.w, target.h);
  size_t layerIndex = &layer - layers.data();
  glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
  scissors.push_back(area);
  applyScissor();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  if (stats) stats->layers++;
  drawContents(o, world, ColorTransform(), BlendMode::NORMAL);
  flush();
  scissors.pop_back();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFb));
  applyScissor();
  LayerTarget& l = layers[layerIndex];
  // Composite the layer over the area it covers.
  double x0 = area.x0, x1 = area.x1, y0, y1;
  if (target.flipY) { y0 = target.h - area.y1; y1 = target.h - area.y0; }
  else { y0 = area.y0; y1 = area.y1; }
  Point c[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  float u0 = float(x0 / target.w), u1 = float(x1 / target.w);
  float v0, v1;
  if (target.flipY) { v0 = float(1 - y0 / target.h); v1 = float(1 - y1 / target.h); }
  else { v0 = float(y0 / target.h); v1 = float(y1 / target.h); }
  float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
  drawQuad(l.tex, false, false, c, uv, ct, blend, cm);
  flush();
  l.busy = false;
}

void Renderer::Impl::drawObject(const DisplayObject& o, const Matrix& parentWorld, const ColorTransform& parentCt) {
  if (!o.visible()) return;
  ColorTransform ct = o.colorTransform();
  ct.alphaMultiplier *= o.alpha();
  ct.concat(parentCt);
  if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
  Matrix world = o.matrixToParent().then(parentWorld);
  BlendMode blend = o.blendMode();
  const CM* cmp = nullptr;
  CM cm = kIdentityCM;
  for (auto& f : o.filters()) {
    if (auto* m = dynamic_cast<const ColorMatrixFilter*>(f.get())) {
      CM next;
      for (int i = 0; i < 20; ++i) next[i] = float(m->matrix[i]);
      cm = cmp ? composeCM(cm, next) : next;
      cmp = &cm;
    }
  }
  auto* cont = o.asContainer();
  bool group = cmp || (cont && cont->numChildren() > 0 && blend != BlendMode::NORMAL);
  if (group) drawGroup(o, world, ct, blend, cmp);
  else drawContents(o, world, ct, blend);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
  if (!GL::isAvailable()) {
    rt::trace("Renderer created without a GL context; nothing will be drawn");
    return;
  }
  impl_->ok = impl_->init();
  impl_->stats = &stats_;
  if (impl_->ok) gCurrent = this;
}

Renderer::~Renderer() {
  if (gCurrent == this) gCurrent = nullptr;
  if (impl_->ok && GL::isAvailable()) {
    collectGarbage();
    impl_->destroy();
  }
}

Renderer* Renderer::current() { return gCurrent; }

void Renderer::releaseTextureLater(unsigned texture) {
  std::lock_guard<std::mutex> lock(gReleaseMutex);
  gReleased.push_back(texture);
}

void Renderer::collectGarbage() {
  std::vector<GLuint> list;
  {
    std::lock_guard<std::mutex> lock(gReleaseMutex);
    list.swap(gReleased);
  }
  if (!list.empty() && GL::isAvailable()) glDeleteTextures(static_cast<GLsizei>(list.size()), list.data());
}

void Renderer::renderStage(Stage& stage, int w, int h) {
  if (!impl_->ok || w <= 0 || h <= 0) return;
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  uint32_t c = stage.color;
  glClearColor(((c >> 16) & 0xFF) / 255.f, ((c >> 8) & 0xFF) / 255.f, (c & 0xFF) / 255.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  renderStageNoClear(stage, w, h);
}

void Renderer::renderStageNoClear(Stage& stage, int w, int h) {
  if (!impl_->ok || w <= 0 || h <= 0) return;
  collectGarbage();
  stats_ = Stats();
  Impl& I = *impl_;
  I.beginTarget(w, h, true);
  I.drawContents(stage, Matrix(), ColorTransform(), BlendMode::NORMAL);
  I.flush();
  I.trimLayers();
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(0);
}

void Renderer::renderToBitmap(BitmapData& targetBd, const DisplayObject* object, const BitmapData* bitmap,
                              const Matrix& matrix, const ColorTransform& ct, BlendMode blend,
                              const std::optional<Rectangle>& clipRect, bool smoothing) {
  if (!impl_->ok || targetBd.width() <= 0 || targetBd.height() <= 0) return;
  Impl& I = *impl_;
  I.flush();
  // Drawing may happen in the middle of a frame: keep what the frame was doing.
  Impl::Target savedTarget = I.target;
  std::vector<IRect> savedScissors = I.scissors;
  GLint prevFb = 0, vp[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFb);
  glGetIntegerv(GL_VIEWPORT, vp);
  GLboolean scissorOn = glIsEnabled(GL_SCISSOR_TEST);

  const int w = targetBd.width(), h = targetBd.height();
  Impl::LayerTarget& layer = I.acquireLayer(w, h);
  size_t layerIndex = &layer - I.layers.data();
  // Start from the bitmap's own pixels.
  glBindFramebuffer(GL_FRAMEBUFFER, I.layers[layerIndex].fbo);
  I.beginTarget(w, h, false);
  glDisable(GL_BLEND);
  {
    Point c[4] = {{0, 0}, {double(w), 0}, {double(w), double(h)}, {0, double(h)}};
    float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    I.state = Impl::State();
    I.state.tex = I.textureFor(targetBd);
    I.applyState();
    glBlendFunc(GL_ONE, GL_ZERO);
    uint32_t base = static_cast<uint32_t>(I.verts.size());
    for (int i = 0; i < 4; ++i) I.putVertex(float(c[i].x), float(c[i].y), uv[i * 2], uv[i * 2 + 1], 1, 1, 1, 1);
    I.idx.insert(I.idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    I.flush();
    I.stateValid = false;
  }
  if (clipRect) {
    IRect r = I.toFb(*clipRect).meet(I.scissors.back());
    I.scissors.push_back(r);
    I.applyScissor();
  }
  if (!I.scissors.back().empty()) {
    if (bitmap) {
      if (bitmap->width() > 0 && bitmap->height() > 0) {
        double bw = bitmap->width(), bh = bitmap->height();
        Point c[4] = {matrix.transformPoint({0, 0}), matrix.transformPoint({bw, 0}), matrix.transformPoint({bw, bh}),
                      matrix.transformPoint({0, bh})};
        float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        I.drawQuad(I.textureFor(*bitmap), smoothing, false, c, uv, ct, blend, nullptr);
      }
    } else if (object) {
      Matrix world = matrix;
      if (object->scrollRect())
        world = Matrix(1, 0, 0, 1, -object->scrollRect()->x, -object->scrollRect()->y).then(matrix);
      auto* cont = object->asContainer();
      if (cont && cont->numChildren() > 0 && blend != BlendMode::NORMAL)
        I.drawGroup(*object, world, ct, blend, nullptr);
      else
        I.drawContents(*object, world, ct, blend);
    }
    I.flush();
  }
  // Read back, premultiplied RGBA rows from the top.
  std::vector<uint32_t> rgba(static_cast<size_t>(w) * h);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint32_t> argb(rgba.size());
  for (size_t i = 0; i < rgba.size(); ++i) {
    uint32_t p = rgba[i];
    uint32_t r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF, a = p >> 24;
    if (a == 0) {
      argb[i] = 0;
      continue;
    }
    if (a != 255) {
      r = std::min(255u, (r * 255 + a / 2) / a);
      g = std::min(255u, (g * 255 + a / 2) / a);
      b = std::min(255u, (b * 255 + a / 2) / a);
    }
    argb[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  targetBd.setAllPixels(std::move(argb));
  I.layers[layerIndex].busy = false;
  I.trimLayers();

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFb));
  glViewport(vp[0], vp[1], vp[2], vp[3]);
  I.target = savedTarget;
  I.scissors = savedScissors;
  if (!I.scissors.empty()) I.applyScissor();
  if (!scissorOn) glDisable(GL_SCISSOR_TEST);
  I.stateValid = false;
}

}  // namespace platform
