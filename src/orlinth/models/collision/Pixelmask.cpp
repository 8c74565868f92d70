#include "orlinth/models/collision/Pixelmask.h"

#include "orlinth/models/collision/Grid.h"
#include "runtime/ScriptError.h"

namespace orlinth {

Pixelmask::Pixelmask(platform::BitmapDataPtr source, int x, int y) : Hitbox() {
  if (!source) throw rt::ScriptError("Invalid Pixelmask source image.");
  _data = std::move(source);
  _width = _data->width();
  _height = _data->height();
  _x = x;
  _y = y;
}

std::optional<bool> Pixelmask::check(Kind otherKind, Mask& other) {
  if (otherKind == Kind::Pixelmask) return collidePixelmask(static_cast<Pixelmask&>(other));
  return Hitbox::check(otherKind, other);
}

const platform::BitmapDataPtr& Pixelmask::set_data(platform::BitmapDataPtr bitmap) {
  _data = std::move(bitmap);
  if (_data) {
    _width = _data->width();
    _height = _data->height();
  }
  update();
  return _data;
}

}  // namespace orlinth
