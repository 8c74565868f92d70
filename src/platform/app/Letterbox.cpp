#include "platform/app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::fit(int contentW, int contentH, int areaW, int areaH) {
  Letterbox box;
  box.contentWidth = contentW;
  box.contentHeight = contentH;
  box.width = contentW;
  box.height = contentH;
  if (contentW <= 0 || contentH <= 0 || areaW <= 0 || areaH <= 0) return box;
  const double scale = std::min(double(areaW) / contentW, double(areaH) / contentH);
  // The side that fills the area fills it exactly; the other is rounded to whole pixels.
  box.width = std::clamp(static_cast<int>(std::lround(contentW * scale)), 1, areaW);
  box.height = std::clamp(static_cast<int>(std::lround(contentH * scale)), 1, areaH);
  box.x = (areaW - box.width) / 2;
  box.y = (areaH - box.height) / 2;
  return box;
}

}  // namespace platform
