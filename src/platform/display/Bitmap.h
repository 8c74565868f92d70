#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace platform {

class BitmapData;

// A display object that shows one bitmap at its origin, sampled nearest unless smoothing is on.
// It shares the bitmap with whoever else holds it; mouse events go to its parent.
class Bitmap : public DisplayObject {
public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, std::string pixelSnapping = "auto",
                  bool smoothing = false)
      : bitmapData_(std::move(data)), pixelSnapping_(std::move(pixelSnapping)), smoothing_(smoothing) {}
  static std::shared_ptr<Bitmap> create(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false) {
    return std::make_shared<Bitmap>(std::move(data), "auto", smoothing);
  }

  const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }
  void setBitmapData(std::shared_ptr<BitmapData> d) { bitmapData_ = std::move(d); }
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool s) { smoothing_ = s; }
  const std::string& pixelSnapping() const { return pixelSnapping_; }
  void setPixelSnapping(std::string s) { pixelSnapping_ = std::move(s); }

  Rectangle contentBounds() const override;
  bool hitContent(const Point& local) const override;

private:
  std::shared_ptr<BitmapData> bitmapData_;
  std::string pixelSnapping_;
  bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace platform
