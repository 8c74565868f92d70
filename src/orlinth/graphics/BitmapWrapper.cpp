/*
 * Keeps an image's position apart from its pivot by shifting the sprite one way and the bitmap
 * inside it the other.
 */
#include "orlinth/graphics/BitmapWrapper.h"

namespace orlinth {

BitmapWrapper::BitmapWrapper(std::shared_ptr<platform::Bitmap> image) : img(std::move(image)) { addChild(img); }

double BitmapWrapper::set_imgX(double v) {
  setX(v + offsetX);
  imgX_ = v;
  return v;
}

double BitmapWrapper::set_imgY(double v) {
  setY(v + offsetY);
  imgY_ = v;
  return v;
}

// From x 10 and offset 0, an origin of 5 puts the sprite at 15 and the bitmap at -5, so the
// picture stays. The old offsets must be read before they are replaced.
void BitmapWrapper::setOrigin(double ox, double oy) {
  setX(x() + ox - offsetX);
  setY(y() + oy - offsetY);
  offsetY = oy;
  offsetX = ox;
  img->setX(-ox);
  img->setY(-oy);
}

double BitmapWrapper::getTweenProperty(std::string_view name) {
  if (name == "imgX") return imgX_;
  if (name == "imgY") return imgY_;
  return Sprite::getTweenProperty(name);
}

void BitmapWrapper::setTweenProperty(std::string_view name, double value) {
  if (name == "imgX")
    set_imgX(value);
  else if (name == "imgY")
    set_imgY(value);
  else
    Sprite::setTweenProperty(name, value);
}

}  // namespace orlinth
