// Builds textured triangles on the CPU, with tint already folded into the vertex bytes, and sends
// them to GL as late as possible. A draw call goes through stateFor and setState, which flushes
// the pending batch if the new state differs, then appends vertices and indices. The flush uploads
// both arrays and issues one glDrawElements. bound_ mirrors what GL holds so that applyState can
// skip repeated calls, hence GL calls made elsewhere must be followed by invalidate or
// resetGlState. init comes first, then beginTarget before any drawing, since the scissor stack and
// the batch extent start there.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/gl/RenderBatcher.h"

#include <GL/glext.h>

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/geom/WholeScale.h"

#include "platform/gl/GLCount.h"

namespace platform {

namespace {

// Rounds to the nearest byte: 127.5 gives 128. The test is written as a negation so that NaN also
// ends up as 0, since converting NaN to an integer is undefined.
uint8_t clamp8(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<uint8_t>(v + 0.5);
}

}  // namespace

// These numbers are the ones the advanced fragment shader compares uMode with, so both must change
// together. HARDLIGHT has no test of its own there: it is the shader's last else.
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

// Done before states are compared, so a LAYER quad after a NORMAL one stays in the same batch.
BlendMode normaliseBlend(BlendMode m) {
  return (m == BlendMode::LAYER || m == BlendMode::SHADER) ? BlendMode::NORMAL : m;
}

// Needs a current GL context. The white texel lets untextured shapes use the same programs as
// bitmaps, because white times the vertex colour is the vertex colour. dstTex_ gets its storage in
// flush, at the first advanced blend.
void RenderBatcher::init() {
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  uint32_t w = 0xFFFFFFFFu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenTextures(1, &dstTex_);
}

void RenderBatcher::destroy() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (white_) glDeleteTextures(1, &white_);
  if (dstTex_) glDeleteTextures(1, &dstTex_);
  vbo_ = ibo_ = white_ = dstTex_ = 0;
}

// The bitmap's slot remembers the version and size last uploaded, so an unchanged bitmap costs no
// GL upload. A bitmap with no area gets the white texture and leaves its slot untouched.
GLuint RenderBatcher::textureFor(const BitmapData& bd) {
  auto& slot = bd.gpu();
  if (bd.width() <= 0 || bd.height() <= 0) return white_;
  bd.noteDrawn();
  if (!slot.texture) glGenTextures(1, &slot.texture);
  if (slot.version != bd.version()) {
    const auto& px = bd.pixelsToUpload();
    std::vector<uint32_t> rgba(px.size());
    for (size_t i = 0; i < px.size(); ++i) {
      uint32_t p = px[i];
      uint32_t a = p >> 24;
      // An opaque bitmap's top byte is ignored, so whatever it holds cannot make the texture
      // translucent.
      if (!bd.transparent()) a = 255;
      uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (a != 255) {
        // Premultiplies with rounding, as the blend functions expect: red 200 at alpha 128 gives
        // (25600 + 127) / 255 = 100.
        r = (r * a + 127) / 255;
        g = (g * a + 127) / 255;
        b = (b * a + 127) / 255;
      }
      rgba[i] = r | (g << 8) | (b << 16) | (a << 24);  // bytes R, G, B, A
    }
    glBindTexture(GL_TEXTURE_2D, slot.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Storage of the right size is refilled in place; a new or resized bitmap gets fresh storage.
    if (slot.width == bd.width() && slot.height == bd.height()) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bd.width(), bd.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bd.width(), bd.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
      slot.width = bd.width();
      slot.height = bd.height();
    }
    slot.version = bd.version();
    // Triangles may still be pending for another texture. With the state invalid, their flush runs
    // applyState and binds that texture again.
    invalidate();  // the bound texture changed
    // On the texture now: the CPU pixels go unless the game reads them (a bitmap from a file, unchanged).
    const_cast<BitmapData&>(bd).uploaded();
  }
  return slot.texture;
}

// Picks the cheapest program that can draw the request. Colour multipliers are left out of the
// state because they travel in the vertices, so differently tinted quads can share a batch.
// Offsets and the matrix keep their defaults for the plain program, so they cannot split plain
// batches.
RenderBatcher::State RenderBatcher::stateFor(GLuint tex, bool smooth, bool repeat, BlendMode blend,
                                             const ColorTransform& ct, const ColorMatrix* cm) {
  State s;
  s.tex = tex;
  s.smooth = smooth;
  s.repeat = repeat;
  s.blend = normaliseBlend(blend);
  if (advancedMode(s.blend)) s.prog = RenderProgram::Advanced;
  else if (cm || ct.hasOffsets()) s.prog = RenderProgram::Full;
  if (s.prog != RenderProgram::Plain) {
    s.offset = {float(ct.redOffset / 255), float(ct.greenOffset / 255), float(ct.blueOffset / 255),
                float(ct.alphaOffset / 255)};
    if (cm) s.cm = *cm;
  }
  return s;
}

// An advanced mode starts a new batch even when the state is equal, because each draw must blend
// with the result of the one before it. The flush comes before state_ is replaced, as the pending
// triangles belong to the old state.
void RenderBatcher::setState(const State& s) {
  if (stateValid_ && s == state_ && !advancedMode(s.blend)) return;
  flush();
  state_ = s;
  applyState();
}

// Sends state_ to GL, skipping what bound_ and proj_ show is already set. The program has to be in
// use first, since the glUniform calls act on the current program.
void RenderBatcher::applyState() {
  const RenderPrograms::Program& p = programs_[state_.prog];
  if (bound_.program != p.id) {
    glUseProgram(p.id);
    bound_.program = p.id;
  }
  std::array<float, 4> proj;
  // Maps pixels to clip space as scale and offset: at width 800, x = 400 gives 2 / 800 * 400 - 1 =
  // 0. With flipY, y = 0 lands at +1, the top.
  proj[0] = 2.0f / target_.w;
  proj[2] = -1;
  if (target_.flipY) { proj[1] = -2.0f / target_.h; proj[3] = 1; }
  else { proj[1] = 2.0f / target_.h; proj[3] = -1; }
  const size_t which = static_cast<size_t>(state_.prog);
  // Kept per program and not cleared by invalidate, because a uniform survives a change of
  // program.
  if (!projSet_[which] || proj_[which] != proj) {
    glUniform4fv(p.uProj, 1, proj.data());
    proj_[which] = proj;
    projSet_[which] = true;
  }
  if (state_.prog != RenderProgram::Plain) {
    glUniform4fv(p.uOffset, 1, state_.offset.data());
    float m[16], off[4];
    for (int row = 0; row < 4; ++row) {
      // The matrix is stored by rows but GL reads columns, so it is transposed here. The fifth
      // number of a row is an offset on the 0..255 scale: 51 becomes 0.2.
      for (int col = 0; col < 4; ++col) m[col * 4 + row] = state_.cm[row * 5 + col];
      off[row] = state_.cm[row * 5 + 4] / 255.0f;
    }
    glUniformMatrix4fv(p.uCM, 1, GL_FALSE, m);
    glUniform4fv(p.uCMOffset, 1, off);
  }
  // Filter and wrap belong to the texture object, so they are set again whenever the texture
  // changes, and also when one texture is drawn with different settings.
  if (!bound_.texture || bound_.tex != state_.tex || bound_.smooth != state_.smooth ||
      bound_.repeat != state_.repeat) {
    if (!bound_.texture) glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, state_.tex);
    GLint filter = state_.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = state_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    bound_.texture = true;
    bound_.tex = state_.tex;
    bound_.smooth = state_.smooth;
    bound_.repeat = state_.repeat;
  }

  stateValid_ = true;
  // The advanced program sets its mode with blending off; every other mode is set again only when it changes.
  if (bound_.blend == static_cast<int>(state_.blend) && !advancedMode(state_.blend)) return;
  bound_.blend = static_cast<int>(state_.blend);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Source colours are premultiplied by the time they reach these functions. SCREEN, for instance,
  // gives s + d * (1 - s), so 0.5 over 0.5 becomes 0.75.
  switch (state_.blend) {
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
      // Colour becomes target minus source, while the factors for alpha keep the target's alpha as
      // it was.
      glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::LIGHTEN:
      // GL_MAX ignores the blend factors for colour; those for alpha still count.
      glBlendEquationSeparate(GL_MAX, GL_FUNC_ADD);
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::ALPHA:
      // Source colour is dropped: the target is scaled by the source's alpha here, and by one
      // minus it for ERASE.
      glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
      break;
    case BlendMode::ERASE:
      glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
      break;
    default:
      if (advancedMode(state_.blend)) {
        glDisable(GL_BLEND);
        glUniform1i(p.uMode, advancedMode(state_.blend));
      } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
  }
  stateValid_ = true;
}

void RenderBatcher::putVertex(float x, float y, float u, float v, double r, double g, double b, double a) {
  // r, g, b, a are multipliers 0..1; the plain program wants them premultiplied.
  if (state_.prog == RenderProgram::Plain) { r *= a; g *= a; b *= a; }
  verts_.push_back({x, y, u, v, clamp8(r * 255), clamp8(g * 255), clamp8(b * 255), clamp8(a * 255)});
  if (x < bbX0_) bbX0_ = x;
  if (y < bbY0_) bbY0_ = y;
  if (x > bbX1_) bbX1_ = x;
  if (y > bbY1_) bbY1_ = y;
}

// Draws and empties the pending batch into whatever framebuffer, viewport and scissor are set now.
// Callers must therefore flush before changing any of these.
void RenderBatcher::flush() {
  if (idx_.empty()) {
    verts_.clear();
    return;
  }
  if (!stateValid_) applyState();
  if (advancedMode(state_.blend)) {
    // Copy what lies under the batch, for the program to blend with.
    if (dstW_ < target_.w || dstH_ < target_.h) {
      dstW_ = std::max(dstW_, target_.w);
      dstH_ = std::max(dstH_, target_.h);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, dstTex_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, dstW_, dstH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    IRect r = toFb(Rectangle(bbX0_, bbY0_, bbX1_ - bbX0_, bbY1_ - bbY0_));
    // One spare pixel on each side covers rounding at the edges. The clip to the target then keeps
    // the copy inside both the framebuffer and the texture.
    r.x0 -= 1; r.y0 -= 1; r.x1 += 1; r.y1 += 1;
    r = r.meet({0, 0, target_.w, target_.h});
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, dstTex_);
    if (!r.empty()) glCopyTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    const RenderPrograms::Program& p = programs_[RenderProgram::Advanced];
    // The size sent is the texture's, not the target's. Pixels are copied to their own
    // coordinates, so gl_FragCoord divided by this size finds the matching one.
    glUniform2f(p.uDstSize, float(dstW_), float(dstH_));
    // applyState binds without selecting a unit while its record is valid, so unit 0 must be
    // active again here.
    glActiveTexture(GL_TEXTURE0);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(GpuVertex)), verts_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx_.size() * sizeof(uint32_t)), idx_.data(),
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  // Offsets follow GpuVertex: position at 0, texture coordinates at 8, colour at 16. GL_TRUE turns
  // colour bytes into 0..1. The attribute numbers are those bound in RenderPrograms::build.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(8));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(16));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx_.size()), GL_UNSIGNED_INT, nullptr);
  if (stats_) {
    stats_->drawCalls++;
    stats_->vertices += static_cast<int>(verts_.size());
  }
  verts_.clear();
  idx_.clear();
  // An inside-out extent, so the first vertex of the next batch sets all four sides.
  bbX0_ = bbY0_ = 1e30;
  bbX1_ = bbY1_ = -1e30;
}

// Rounds outwards to whole pixels; the 1e-6 keeps float noise such as 20.0000001 from taking in
// another pixel. With flipY and a height of 100, y 10..30 becomes 70..90.
IRect RenderBatcher::toFb(const Rectangle& r) const {
  int x0 = static_cast<int>(std::floor(r.x + 1e-6)), x1 = static_cast<int>(std::ceil(r.right() - 1e-6));
  int y0 = static_cast<int>(std::floor(r.y + 1e-6)), y1 = static_cast<int>(std::ceil(r.bottom() - 1e-6));
  if (target_.flipY) return {x0, target_.h - y1, x1, target_.h - y0};
  return {x0, y0, x1, y1};
}

// Disjoint rectangles meet with a negative size, which glScissor rejects, keeping the old scissor.
// Clamping to 0 clips everything instead. The stack must not be empty.
void RenderBatcher::applyScissor() {
  const IRect& s = scissors_.back();
  glScissor(s.x0, s.y0, std::max(0, s.x1 - s.x0), std::max(0, s.y1 - s.y0));
}

void RenderBatcher::resetGlState() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, target_.w, target_.h);
  if (!scissors_.empty()) applyScissor();
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  invalidate();
}

// Does not bind a framebuffer or flush: the caller binds the target, and pending triangles must be
// drawn beforehand.
void RenderBatcher::beginTarget(int w, int h, bool flipY) {
  target_ = {w, h, flipY};
  scissors_.assign(1, IRect{0, 0, w, h});
  bbX0_ = bbY0_ = 1e30;
  bbX1_ = bbY1_ = -1e30;
  resetGlState();
}

void RenderBatcher::drawQuad(GLuint tex, bool smooth, bool repeat, const Point c[4], const float uv[8],
                             const ColorTransform& ct, BlendMode blend, const ColorMatrix* cm) {
  setState(stateFor(tex, smooth, repeat, blend, ct, cm));
  // Taken after setState, which may flush and restart the vertex numbering at 0.
  uint32_t base = static_cast<uint32_t>(verts_.size());
  double r = std::clamp(ct.redMultiplier, 0.0, 1.0), g = std::clamp(ct.greenMultiplier, 0.0, 1.0);
  double b = std::clamp(ct.blueMultiplier, 0.0, 1.0), a = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
  for (int i = 0; i < 4; ++i) putVertex(float(c[i].x), float(c[i].y), uv[i * 2], uv[i * 2 + 1], r, g, b, a);
  // Two triangles sharing the diagonal from corner 0 to corner 2, so corners must be given in
  // order around the quad.
  idx_.insert(idx_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Writes state_ without flushing, so nothing may be pending on entry. The current scissor still
// applies.
void RenderBatcher::replaceWith(GLuint tex, int w, int h) {
  Point c[4] = {{0, 0}, {double(w), 0}, {double(w), double(h)}, {0, double(h)}};
  float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  state_ = State();
  state_.tex = tex;
  applyState();
  // Overrides the blend function applyState just chose. bound_ does not know of it, so the
  // invalidate at the end is needed to make the next batch set its own.
  glBlendFunc(GL_ONE, GL_ZERO);
  uint32_t base = static_cast<uint32_t>(verts_.size());
  for (int i = 0; i < 4; ++i) putVertex(float(c[i].x), float(c[i].y), uv[i * 2], uv[i * 2 + 1], 1, 1, 1, 1);
  idx_.insert(idx_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  flush();
  invalidate();
}

void RenderBatcher::drawItem(const Graphics::Item& item, const Matrix& m, const ColorTransform& ct,
                             BlendMode objBlend) {
  {
    // Items wholly outside the clip are not sent.
    IRect r = toFb(m.transformRect(item.bounds));
    // Widened by a pixel so that rounding cannot drop an item that just touches the clip.
    r.x0 -= 1; r.y0 -= 1; r.x1 += 1; r.y1 += 1;
    if (r.meet(scissors_.back()).empty()) return;
  }
  GLuint tex = item.texture ? textureFor(*item.texture) : white_;
  // The item's own blend wins over that of the object it belongs to.
  BlendMode blend = item.blend != BlendMode::NORMAL ? item.blend : objBlend;
  const bool smooth = item.smooth || (item.texture && !isWholeScale(m));
  setState(stateFor(tex, smooth, item.repeat, blend, ct, nullptr));
  // Limits batch size; the indices are 32-bit, so a single larger item still goes out whole.
  if (verts_.size() + item.vertices.size() > 240000) flush();
  uint32_t base = static_cast<uint32_t>(verts_.size());
  const bool premul = state_.prog == RenderProgram::Plain;
  const double mr = std::clamp(ct.redMultiplier, 0.0, 1.0) / 255.0, mg = std::clamp(ct.greenMultiplier, 0.0, 1.0) / 255.0;
  const double mb = std::clamp(ct.blueMultiplier, 0.0, 1.0) / 255.0, ma = std::clamp(ct.alphaMultiplier, 0.0, 1.0) / 255.0;
  // With no tint, vertex bytes are copied as they are. The plain program also needs alpha 255,
  // since otherwise colour has to be premultiplied: 200 at alpha 128 becomes 100.
  const bool plainCt = mr == 1.0 / 255 && mg == 1.0 / 255 && mb == 1.0 / 255 && ma == 1.0 / 255;
  const float a = float(m.a), b = float(m.b), c = float(m.c), d = float(m.d), tx = float(m.tx), ty = float(m.ty);
  size_t n = item.vertices.size();
  size_t at = verts_.size();
  verts_.resize(at + n);
  GpuVertex* out = verts_.data() + at;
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
  bbX0_ = std::min(bbX0_, double(x0)); bbY0_ = std::min(bbY0_, double(y0));
  bbX1_ = std::max(bbX1_, double(x1)); bbY1_ = std::max(bbY1_, double(y1));
  size_t ia = idx_.size();
  idx_.resize(ia + item.indices.size());
  uint32_t* io = idx_.data() + ia;
  // Item indices count from its own first vertex: with base 4, indices 0, 1, 2 become 4, 5, 6.
  for (size_t i = 0; i < item.indices.size(); ++i) io[i] = base + item.indices[i];
  if (advancedMode(state_.blend)) flush();  // overlapping triangles must see each other
}

}  // namespace platform
