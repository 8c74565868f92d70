#pragma once
#include <memory>
#include <optional>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class BitmapData;
class DisplayObject;
class Stage;

// Draws the display tree with GL 2.1 in batches: one vertex stream, one texture and one blend per batch.
// Owns its GL objects (programs, buffers, textures of bitmaps, scratch framebuffers). Create it with a GL
// context current and keep that context current while using it; there is one current renderer, which
// BitmapData::draw uses.
class Renderer {
public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer that BitmapData::draw uses; null in headless mode.
  static Renderer* current();

  // Clears the current framebuffer to the stage colour and draws the stage into it, with stage
  // coordinates as pixels from the top-left of a viewport of the given size.
  void renderStage(Stage& stage, int viewportWidth, int viewportHeight);
  // Draws the stage without clearing first.
  void renderStageNoClear(Stage& stage, int viewportWidth, int viewportHeight);

  // Renders a display object (with its children) or a bitmap into the bitmap's pixels, through a framebuffer,
  // and reads the result back. Exactly one of object and bitmap is given.
  void renderToBitmap(BitmapData& target, const DisplayObject* object, const BitmapData* bitmap,
                      const Matrix& matrix, const ColorTransform& colorTransform, BlendMode blendMode,
                      const std::optional<Rectangle>& clipRect, bool smoothing);

  // Counters of the last renderStage call.
  struct Stats {
    int drawCalls = 0;
    int vertices = 0;
    int layers = 0;
  };
  const Stats& stats() const { return stats_; }

  // Drops the textures of bitmaps that were destroyed (called by every render).
  void collectGarbage();
  // Queues a texture of a destroyed bitmap for deletion by the renderer; safe from any thread.
  static void releaseTextureLater(unsigned texture);

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
  Stats stats_;
};

}  // namespace platform
