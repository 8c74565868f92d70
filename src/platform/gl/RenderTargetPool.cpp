// Keeps texture-backed framebuffers and lends them out by exact size. A target stays busy from
// acquire until release, and trim deletes the least recently used ones only while nothing is lent
// out, so an index a caller holds keeps meaning the same target.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/gl/RenderTargetPool.h"

#include <GL/glext.h>

#include <algorithm>

#include "platform/gl/GLCount.h"

namespace platform {

size_t RenderTargetPool::acquire(int w, int h, bool& created) {
  created = false;
  for (size_t i = 0; i < targets_.size(); ++i) {
    Target& t = targets_[i];
    if (!t.busy && t.w == w && t.h == h) {
      t.busy = true;
      t.lastUse = ++clock_;
      return i;
    }
  }
  Target t;
  t.w = w;
  t.h = h;
  glGenTextures(1, &t.tex);
  glBindTexture(GL_TEXTURE_2D, t.tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &t.fbo);
  // The caller may be in the middle of drawing, so its framebuffer is bound again once the texture
  // is attached.
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev));
  created = true;
  t.busy = true;
  t.lastUse = ++clock_;
  targets_.push_back(t);
  return targets_.size() - 1;
}

void RenderTargetPool::trim() {
  // Erasing shifts later indices, so one busy target postpones trimming altogether.
  for (auto& t : targets_)
    if (t.busy) return;
  // Eight idle targets last used at 3 to 10 lose those of 3 and 4.
  while (targets_.size() > 6) {
    auto oldest = std::min_element(targets_.begin(), targets_.end(),
                                   [](const Target& a, const Target& b) { return a.lastUse < b.lastUse; });
    glDeleteFramebuffers(1, &oldest->fbo);
    glDeleteTextures(1, &oldest->tex);
    targets_.erase(oldest);
  }
}

void RenderTargetPool::destroy() {
  for (auto& t : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.tex);
  }
  targets_.clear();
}

}  // namespace platform
