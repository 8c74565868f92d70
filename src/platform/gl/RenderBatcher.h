#pragma once
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Graphics.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Rectangle.h"
#include "platform/gl/RenderPrograms.h"
#include "platform/gl/Renderer.h"

namespace platform {

class BitmapData;

// A rectangle of framebuffer pixels; x1/y1 exclusive.
struct IRect {
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  IRect meet(const IRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool operator==(const IRect&) const = default;
};

// A colour matrix, four rows of five.
using ColorMatrix = std::array<float, 20>;
constexpr ColorMatrix kIdentityColorMatrix = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// The uMode number of modes drawn by the advanced program; 0 for the others.
int advancedMode(BlendMode m);
// Modes drawn as NORMAL.
BlendMode normaliseBlend(BlendMode m);

// Gathers quads and triangle lists into one vertex stream per batch (one program, texture, filter, wrap, blend and
// colour matrix) and draws a batch when the state changes. Owns the vertex and index buffers, the white texture,
// the copy of the target that advanced blends read, the target's size and its scissor stack.
class RenderBatcher {
public:
  struct Target {
    int w = 0, h = 0;
    bool flipY = true;  // stage y runs down the framebuffer (the window and its layers)
  };
  struct State {
    RenderProgram prog = RenderProgram::Plain;
    GLuint tex = 0;
    bool smooth = false;
    bool repeat = false;
    BlendMode blend = BlendMode::NORMAL;
    std::array<float, 4> offset{0, 0, 0, 0};
    ColorMatrix cm = kIdentityColorMatrix;
    bool operator==(const State&) const = default;
  };

  explicit RenderBatcher(const RenderPrograms& programs) : programs_(programs) {}
  void init();
  void destroy();
  void setStats(Renderer::Stats* stats) { stats_ = stats; }

  // Starts drawing into a target of this size, with a scissor of all of it.
  void beginTarget(int w, int h, bool flipY);
  const Target& target() const { return target_; }
  void setTarget(const Target& t) { target_ = t; }
  std::vector<IRect>& scissors() { return scissors_; }
  const IRect& scissor() const { return scissors_.back(); }
  void applyScissor();
  // Restores the GL state the batcher relies on (after a view's own GL drawing).
  void resetGlState();
  // Forgets the applied state (after GL calls that change bindings).
  void invalidate() {
    stateValid_ = false;
    bound_ = Bound();
  }
  // Stage rectangle to framebuffer pixels.
  IRect toFb(const Rectangle& r) const;

  // The texture of a bitmap, uploaded when its pixels changed.
  GLuint textureFor(const BitmapData& bd);
  GLuint white() const { return white_; }

  void drawQuad(GLuint tex, bool smooth, bool repeat, const Point corners[4], const float uv[8],
                const ColorTransform& ct, BlendMode blend, const ColorMatrix* cm);
  void drawItem(const Graphics::Item& item, const Matrix& m, const ColorTransform& ct, BlendMode objBlend);
  // Replaces the whole target with a texture of its size, no blending.
  void replaceWith(GLuint tex, int w, int h);
  void flush();

private:
  State stateFor(GLuint tex, bool smooth, bool repeat, BlendMode blend, const ColorTransform& ct,
                 const ColorMatrix* cm);
  void setState(const State& s);
  void applyState();
  void putVertex(float x, float y, float u, float v, double r, double g, double b, double a);

  struct GpuVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };

  const RenderPrograms& programs_;
  Renderer::Stats* stats_ = nullptr;
  GLuint vbo_ = 0, ibo_ = 0;
  GLuint white_ = 0;
  GLuint dstTex_ = 0;
  int dstW_ = 0, dstH_ = 0;
  Target target_;
  std::vector<IRect> scissors_;
  State state_;
  bool stateValid_ = false;
  // The GL state the batcher last set, so that a batch sets only what differs (none known after other GL calls).
  struct Bound {
    GLuint program = 0;
    bool texture = false;  // whether the fields below are known
    GLuint tex = 0;
    bool smooth = false, repeat = false;
    int blend = -1;        // the BlendMode set, -1 none known
  };
  Bound bound_;
  // The projection last given to each program (programs keep their uniforms).
  std::array<std::array<float, 4>, 3> proj_{};
  std::array<bool, 3> projSet_{};
  std::vector<GpuVertex> verts_;
  std::vector<uint32_t> idx_;
  double bbX0_ = 0, bbY0_ = 0, bbX1_ = 0, bbY1_ = 0;  // stage-space extent of the batch (advanced modes)
};

}  // namespace platform
