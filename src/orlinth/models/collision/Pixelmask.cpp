/*
 * Gives a bitmap mask the box of its bitmap and its entry in the choice of tests by kind. The box
 * size is taken from the bitmap at construction and again whenever the bitmap is replaced, while
 * the position is set only at construction.
 */
#include "orlinth/models/collision/Pixelmask.h"

#include "orlinth/models/collision/Grid.h"
#include "runtime/Registry.h"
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
  // The kind identifies the class, which is what permits the static cast. The result is a present
  // false, distinct from the empty optional that means no test exists.
  if (otherKind == Kind::Pixelmask) return collidePixelmask(static_cast<Pixelmask&>(other));
  return Hitbox::check(otherKind, other);
}

const platform::BitmapDataPtr& Pixelmask::set_data(platform::BitmapDataPtr bitmap) {
  _data = std::move(bitmap);
  // A null bitmap is accepted here, unlike in the constructor: the box keeps its last size and
  // update still runs.
  if (_data) {
    _width = _data->width();
    _height = _data->height();
  }
  update();
  return _data;
}

RT_REGISTER {
  rt::BoxedClassBuilder<Pixelmask, Hitbox, Mask>("com.orlinth.models.collision.Pixelmask",
                                                "com.orlinth.models.collision.Hitbox")
      .field("threshold", &Pixelmask::threshold, "Int")
      .property<platform::BitmapDataPtr>(
          "data", [](Pixelmask& p) { return p.get_data(); },
          [](Pixelmask& p, platform::BitmapDataPtr b) { p.set_data(std::move(b)); })
      .rawMethod("get_data", [](Pixelmask& p, rt::Args) { return rt::Conv<platform::BitmapDataPtr>::to(p.get_data()); })
      .rawMethod("set_data", [](Pixelmask& p, rt::Args a) {
        return rt::Conv<platform::BitmapDataPtr>::to(
            p.set_data(a.empty() ? nullptr : rt::Conv<platform::BitmapDataPtr>::from(a[0])));
      });
}
}  // namespace orlinth
