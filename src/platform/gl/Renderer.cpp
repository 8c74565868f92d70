// Draws a display tree by recursion: drawObject combines an object's matrix and colour with its
// parent's, then drawContents queues its pixels and visits its children, or drawGroup first
// gathers them in a layer. The batcher holds queued vertices, the target and a scissor stack, so
// it is flushed before the framebuffer or scissor changes. The stage goes to the framebuffer the
// caller has bound, while renderToBitmap borrows a pooled one, reads it back and restores the
// interrupted state.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/gl/Renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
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
#include "platform/geom/WholeScale.h"
#include "platform/gl/GL.h"
#include "platform/gl/RenderBatcher.h"
#include "platform/gl/RenderPrograms.h"
#include "platform/gl/RenderTargetPool.h"
#include "platform/gl/GLCount.h"
#include "runtime/Trace.h"

namespace platform {

namespace {

// Set by the latest renderer whose programs were built; null when there is none.
Renderer* gCurrent = nullptr;
std::mutex gReleaseMutex;
// Texture ids waiting for collectGarbage, touched only under gReleaseMutex.
std::vector<GLuint> gReleased;

// b after a.
ColorMatrix composeCM(const ColorMatrix& a, const ColorMatrix& b) {
  ColorMatrix r{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      // The matrices are 4 rows of 5, the fifth column being an offset. A last row of 0 0 0 0 1 is
      // implied, so the 4x4 parts multiply on their own.
      for (int k = 0; k < 4; ++k) s += b[i * 5 + k] * a[k * 5 + j];
      r[i * 5 + j] = s;
    }
    // The offset of a passes through b before b adds its own: a red offset of 10 in a, then a red
    // factor of 2 and offset of 5 in b, gives 5 + 2 * 10 = 25.
    float o = b[i * 5 + 4];
    for (int k = 0; k < 4; ++k) o += b[i * 5 + k] * a[k * 5 + 4];
    r[i * 5 + 4] = o;
  }
  return r;
}

}  // namespace

// The display walk: visits the tree, hands leaves to the batcher and draws groups (filtered or blended
// containers) through a pooled layer.
struct Renderer::Impl {
  RenderPrograms programs;
  RenderBatcher batch{programs};
  RenderTargetPool pool;
  bool ok = false;
  Renderer::Stats* stats = nullptr;

  size_t acquireLayer(int w, int h) {
    bool created = false;
    size_t i = pool.acquire(w, h, created);
    // A new target has changed the texture binding, so what the batcher remembers of it may be
    // stale.
    if (created) batch.invalidate();
    return i;
  }

  void drawObject(const DisplayObject& o, const Matrix& parentWorld, const ColorTransform& parentCt);
  void drawContents(const DisplayObject& o, const Matrix& world, const ColorTransform& ct, BlendMode blend);
  void drawGroup(const DisplayObject& o, const Matrix& world, const ColorTransform& ct, BlendMode blend,
                 const ColorMatrix* cm);
};

void Renderer::Impl::drawContents(const DisplayObject& o, const Matrix& world, const ColorTransform& ct,
                                  BlendMode blend) {
  bool clipped = false;
  if (o.scrollRect()) {
    // Meeting the scissor in force means a nested scrollRect can only narrow the clip. An empty
    // result skips the object's children too.
    IRect r = batch.toFb(world.transformRect(*o.scrollRect())).meet(batch.scissor());
    if (r.empty()) return;
    if (!(r == batch.scissor())) {
      // Vertices already queued belong to the wider clip and must be drawn before it changes.
      batch.flush();
      batch.scissors().push_back(r);
      batch.applyScissor();
      clipped = true;
    }
  }
  if (auto* g = o.ownGraphics()) {
    for (auto& item : g->items()) batch.drawItem(item, world, ct, blend);
  } else if (auto* bmp = dynamic_cast<const Bitmap*>(&o)) {
    auto& bd = bmp->bitmapData();
    if (bd && bd->width() > 0 && bd->height() > 0) {
      double w = bd->width(), h = bd->height();
      Point c[4] = {world.transformPoint({0, 0}), world.transformPoint({w, 0}), world.transformPoint({w, h}),
                    world.transformPoint({0, h})};
      float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
      // Nearest sampling only where it keeps the pixels alike; any other scale is filtered.
      batch.drawQuad(batch.textureFor(*bd), bmp->smoothing() || !isWholeScale(world), false, c, uv, ct, blend, nullptr);
      if (advancedMode(normaliseBlend(blend))) batch.flush();
    }
  } else if (auto* view = dynamic_cast<const OpenGLView*>(&o)) {
    if (view->render) {
      // What was queued earlier lies beneath the view, so it has to reach the framebuffer before
      // the callback draws.
      batch.flush();
      Stage* st = o.stage();
      Rectangle area(0, 0, st ? st->stageWidth() : batch.target().w, st ? st->stageHeight() : batch.target().h);
      glDisable(GL_SCISSOR_TEST);
      view->render(area);
      batch.resetGlState();
    }
  }
  if (auto* cont = o.asContainer()) {
    const auto& kids = cont->children();
    for (size_t i = 0; i < kids.size(); ++i) {
      DisplayObjectPtr k = kids[i];  // keep it alive even if a view callback changes the list
      // The blend mode isn't handed down: each child uses its own, which is why a blended
      // container with children goes through drawGroup.
      drawObject(*k, world, ct);
    }
  }
  if (clipped) {
    // The children must be drawn under the narrower scissor before it is popped.
    batch.flush();
    batch.scissors().pop_back();
    batch.applyScissor();
  }
}

// Draws the object's contents untinted into a transparent layer, then puts that layer on the
// target as one quad carrying the colour transform, blend mode and colour matrix. At half alpha,
// overlapping children therefore don't show through one another.
void Renderer::Impl::drawGroup(const DisplayObject& o, const Matrix& world, const ColorTransform& ct,
                               BlendMode blend, const ColorMatrix* cm) {
  Rectangle b = world.transformRect(o.subtreeBounds());
  IRect area = batch.toFb(b).meet(batch.scissor());
  if (area.empty()) return;
  batch.flush();
  GLint prevFb = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFb);
  const RenderBatcher::Target target = batch.target();
  // The layer is as large as the target, not the area, so the same world matrix and scissor
  // coordinates hold in both. It is kept by index because nested groups may grow the pool and move
  // its entries.
  size_t layerIndex = acquireLayer(target.w, target.h);
  glBindFramebuffer(GL_FRAMEBUFFER, pool[layerIndex].fbo);
  batch.scissors().push_back(area);
  // The scissor also limits the clear below. Old pixels outside the area may remain in a reused
  // layer, but the final quad covers the area alone.
  batch.applyScissor();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  if (stats) stats->layers++;
  drawContents(o, world, ColorTransform(), BlendMode::NORMAL);
  batch.flush();
  batch.scissors().pop_back();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFb));
  batch.applyScissor();
  // Composite the layer over the area it covers.
  double x0 = area.x0, x1 = area.x1, y0, y1;
  // The area counts rows from the bottom here, while the quad's corners count from the top. With a
  // target 600 high and rows 100 to 250, y0 is 350 and y1 is 500; v0 is then 250/600 and v1 is
  // 100/600.
  if (target.flipY) { y0 = target.h - area.y1; y1 = target.h - area.y0; }
  else { y0 = area.y0; y1 = area.y1; }
  Point c[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  float u0 = float(x0 / target.w), u1 = float(x1 / target.w);
  float v0, v1;
  if (target.flipY) { v0 = float(1 - y0 / target.h); v1 = float(1 - y1 / target.h); }
  else { v0 = float(y0 / target.h); v1 = float(y1 / target.h); }
  float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
  batch.drawQuad(pool[layerIndex].tex, false, false, c, uv, ct, blend, cm);
  // The quad must be drawn before the release, or the next group could overwrite the layer while
  // it is still queued.
  batch.flush();
  pool.release(layerIndex);
}

void Renderer::Impl::drawObject(const DisplayObject& o, const Matrix& parentWorld, const ColorTransform& parentCt) {
  if (!o.visible()) return;
  ColorTransform ct = o.colorTransform();
  ct.alphaMultiplier *= o.alpha();
  ct.concat(parentCt);
  // A positive alpha offset can make an object visible even when its multiplier is 0, so both are
  // tested.
  if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
  Matrix world = o.matrixToParent().then(parentWorld);
  BlendMode blend = o.blendMode();
  const ColorMatrix* cmp = nullptr;
  ColorMatrix cm = kIdentityColorMatrix;
  for (auto& f : o.filters()) {
    if (auto* m = dynamic_cast<const ColorMatrixFilter*>(f.get())) {
      ColorMatrix next;
      for (int i = 0; i < 20; ++i) next[i] = float(m->matrix[i]);
      // Filters apply in list order, each to the result of those before it. With no colour matrix
      // filter cmp stays null and no layer is needed on that account.
      cm = cmp ? composeCM(cm, next) : next;
      cmp = &cm;
    }
  }
  auto* cont = o.asContainer();
  // A leaf, or a container with only its own graphics, can be blended straight onto the target.
  bool group = cmp || (cont && cont->numChildren() > 0 && blend != BlendMode::NORMAL);
  if (group) drawGroup(o, world, ct, blend, cmp);
  else drawContents(o, world, ct, blend);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
  if (!GL::isAvailable()) {
    rt::trace("Renderer created without a GL context; nothing will be drawn");
    return;
  }
  // Without a context or a plain program, ok stays false and the render calls return at once.
  impl_->ok = impl_->programs.init();
  if (impl_->ok) impl_->batch.init();
  impl_->stats = &stats_;
  impl_->batch.setStats(&stats_);
  if (impl_->ok) gCurrent = this;
}

Renderer::~Renderer() {
  // A later renderer may have taken over as current and must stay so.
  if (gCurrent == this) gCurrent = nullptr;
  if (impl_->ok && GL::isAvailable()) {
    collectGarbage();
    impl_->programs.destroy();
    impl_->batch.destroy();
    impl_->pool.destroy();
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
    // Swapping keeps the lock short: other threads can queue textures while GL deletes these.
    std::lock_guard<std::mutex> lock(gReleaseMutex);
    list.swap(gReleased);
  }
  if (!list.empty() && GL::isAvailable()) glDeleteTextures(static_cast<GLsizei>(list.size()), list.data());
}

void Renderer::renderStage(Stage& stage, int w, int h) {
  if (!impl_->ok || w <= 0 || h <= 0) return;
  glViewport(0, 0, w, h);
  // A scissor left on would confine the clear to its rectangle.
  glDisable(GL_SCISSOR_TEST);
  uint32_t c = stage.color;
  // The colour is 0xRRGGBB: 0xFF8000 gives red 1, green 128/255 and blue 0.
  glClearColor(((c >> 16) & 0xFF) / 255.f, ((c >> 8) & 0xFF) / 255.f, (c & 0xFF) / 255.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  renderStageNoClear(stage, w, h);
}

void Renderer::renderStageNoClear(Stage& stage, int w, int h) {
  if (!impl_->ok || w <= 0 || h <= 0) return;
  collectGarbage();
  // Assigned in place, as the batcher and Impl hold pointers to stats_.
  stats_ = Stats();
  Impl& I = *impl_;
  I.batch.beginTarget(w, h, true);
  // Starting at drawContents leaves out the stage's own matrix, alpha, visibility and filters.
  I.drawContents(stage, Matrix(), ColorTransform(), BlendMode::NORMAL);
  I.batch.flush();
  I.pool.trim();
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(0);
}

void Renderer::renderToBitmap(BitmapData& targetBd, const DisplayObject* object, const BitmapData* bitmap,
                              const Matrix& matrix, const ColorTransform& ct, BlendMode blend,
                              const std::optional<Rectangle>& clipRect, bool smoothing) {
  if (!impl_->ok || targetBd.width() <= 0 || targetBd.height() <= 0) return;
  Impl& I = *impl_;
  RenderBatcher& B = I.batch;
  // Queued work belongs to the interrupted target and is drawn before the framebuffer changes.
  B.flush();
  // Drawing may happen in the middle of a frame: keep what the frame was doing.
  RenderBatcher::Target savedTarget = B.target();
  std::vector<IRect> savedScissors = B.scissors();
  GLint prevFb = 0, vp[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFb);
  glGetIntegerv(GL_VIEWPORT, vp);
  GLboolean scissorOn = glIsEnabled(GL_SCISSOR_TEST);

  const int w = targetBd.width(), h = targetBd.height();
  size_t layerIndex = I.acquireLayer(w, h);
  // Start from the bitmap's own pixels.
  glBindFramebuffer(GL_FRAMEBUFFER, I.pool[layerIndex].fbo);
  B.beginTarget(w, h, false);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  B.replaceWith(B.textureFor(targetBd), w, h);
  if (clipRect) {
    IRect r = B.toFb(*clipRect).meet(B.scissor());
    B.scissors().push_back(r);
    B.applyScissor();
  }
  // An empty clip skips the drawing, yet the copied pixels are still read back below.
  if (!B.scissor().empty()) {
    if (bitmap) {
      if (bitmap->width() > 0 && bitmap->height() > 0) {
        double bw = bitmap->width(), bh = bitmap->height();
        Point c[4] = {matrix.transformPoint({0, 0}), matrix.transformPoint({bw, 0}), matrix.transformPoint({bw, bh}),
                      matrix.transformPoint({0, bh})};
        float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        B.drawQuad(B.textureFor(*bitmap), smoothing || !isWholeScale(matrix), false, c, uv, ct, blend, nullptr);
      }
    } else if (object) {
      // The given matrix stands in for the object's own, and the object's alpha, colour transform
      // and filters aren't applied. With a scrollRect at (30, 10), that point is moved to (0, 0)
      // before the matrix applies.
      Matrix world = matrix;
      if (object->scrollRect())
        world = Matrix(1, 0, 0, 1, -object->scrollRect()->x, -object->scrollRect()->y).then(matrix);
      auto* cont = object->asContainer();
      if (cont && cont->numChildren() > 0 && blend != BlendMode::NORMAL)
        I.drawGroup(*object, world, ct, blend, nullptr);
      else
        I.drawContents(*object, world, ct, blend);
    }
    B.flush();
  }
  // Read back, premultiplied RGBA rows from the top.
  std::vector<uint32_t> rgba(static_cast<size_t>(w) * h);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint32_t> argb(rgba.size());
  for (size_t i = 0; i < rgba.size(); ++i) {
    uint32_t p = rgba[i];
    // The bytes arrive as R, G, B, A, so on a little-endian machine red is the lowest byte of the
    // word.
    uint32_t r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF, a = p >> 24;
    if (a == 0) {
      argb[i] = 0;
      continue;
    }
    // Undoes the premultiplying, rounding to nearest: red 64 at alpha 128 becomes (64 * 255 + 64)
    // / 128 = 128. The cap holds a channel that exceeds its alpha at 255.
    if (a != 255) {
      r = std::min(255u, (r * 255 + a / 2) / a);
      g = std::min(255u, (g * 255 + a / 2) / a);
      b = std::min(255u, (b * 255 + a / 2) / a);
    }
    argb[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  targetBd.setAllPixels(std::move(argb));
  // Released before trim, which does nothing while a target is busy.
  I.pool.release(layerIndex);
  I.pool.trim();

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFb));
  glViewport(vp[0], vp[1], vp[2], vp[3]);
  B.setTarget(savedTarget);
  B.scissors() = savedScissors;
  // Outside a frame the saved stack may be empty, leaving no scissor to apply.
  if (!B.scissors().empty()) B.applyScissor();
  if (!scissorOn) glDisable(GL_SCISSOR_TEST);
  // The bindings were changed here, so the interrupted frame must not rely on what the batcher
  // remembered.
  B.invalidate();
}

}  // namespace platform
