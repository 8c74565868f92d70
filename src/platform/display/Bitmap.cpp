/*
 * Bounds and hit testing both use the bitmap's full rectangle without looking at alpha, so
 * transparent pixels count too.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/BitmapData.h"

namespace platform {

Rectangle Bitmap::contentBounds() const {
  if (!bitmapData_ || bitmapData_->width() <= 0 || bitmapData_->height() <= 0) return {};
  return {0, 0, double(bitmapData_->width()), double(bitmapData_->height())};
}

bool Bitmap::hitContent(const Point& p) const { return contentBounds().containsPoint(p); }

}  // namespace platform
