#pragma once
// BitmapWrapper: the image object of the scripting image API: a sprite holding one bitmap, placed by the image's
// top-left (imgX, imgY) independently of a movable pivot (the origin), about which it turns and scales. Owns
// nothing but its child; the bitmap must not be null.
#include <memory>
#include <string_view>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace orlinth {

class BitmapWrapper : public platform::Sprite {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.graphics.BitmapWrapper";

  explicit BitmapWrapper(std::shared_ptr<platform::Bitmap> image);

  double set_imgX(double v);
  double get_imgX() const { return imgX_; }
  double set_imgY(double v);
  double get_imgY() const { return imgY_; }
  bool set_smoothing(bool b) {
    img->setSmoothing(b);
    return b;
  }
  bool get_smoothing() const { return img->smoothing(); }
  // Moves the pivot to (ox, oy) of the image without moving the image.
  void setOrigin(double ox, double oy);

  // Tweens reach imgX and imgY through their setters.
  double getTweenProperty(std::string_view name) override;
  void setTweenProperty(std::string_view name, double value) override;

  std::shared_ptr<platform::Bitmap> img;
  double offsetX = 0, offsetY = 0;

private:
  double imgX_ = 0, imgY_ = 0;
};

}  // namespace orlinth
