#pragma once
#include <memory>

#include "orlinth/models/collision/Hitbox.h"
#include "platform/display/BitmapData.h"

namespace orlinth {

// Pixelmask: a mask shaped by a bitmap. No pixel hit test exists on this platform, so every test answers false; the
// kind keeps its data so that data naming it still loads. Shares its bitmap.
class Pixelmask : public Hitbox {
public:
  // Throws the text "Invalid Pixelmask source image." for a null source.
  explicit Pixelmask(platform::BitmapDataPtr source, int x = 0, int y = 0);

  Kind kind() const override { return Kind::Pixelmask; }

  bool collideMask(Mask& other) override { return false; }
  bool collideHitbox(Hitbox& other) override { return false; }
  bool collidePixelmask(Pixelmask& other) { return false; }
  const platform::BitmapDataPtr& get_data() const { return _data; }
  const platform::BitmapDataPtr& set_data(platform::BitmapDataPtr bitmap);

  int threshold = 1;

protected:
  std::optional<bool> check(Kind otherKind, Mask& other) override;

private:
  platform::BitmapDataPtr _data;
};

}  // namespace orlinth
