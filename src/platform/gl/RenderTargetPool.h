#pragma once
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Scratch colour framebuffers for layers and drawing into bitmaps, reused by size. Owns their framebuffers and
// textures. Targets are addressed by index, as acquiring may move them.
class RenderTargetPool {
public:
  struct Target {
    GLuint fbo = 0, tex = 0;
    int w = 0, h = 0;
    bool busy = false;
    uint64_t lastUse = 0;
  };

  // A free target of this size, made when none is free, and marked busy. Making one binds its texture to the
  // active unit; `created` tells the caller so.
  size_t acquire(int w, int h, bool& created);
  Target& operator[](size_t i) { return targets_[i]; }
  void release(size_t i) { targets_[i].busy = false; }
  // Keeps a few targets for reuse once none is busy; bitmaps of many sizes would otherwise pile them up.
  void trim();
  void destroy();

private:
  std::vector<Target> targets_;
  uint64_t clock_ = 0;
};

}  // namespace platform
