#pragma once
#include <memory>

#include "orlinth/models/collision/Mask.h"

namespace orlinth {

// Hitbox: an axis-aligned collision box at an offset inside its actor, for the simple collision mode; the base of
// every other mask kind. The sprite reader makes one template per "poly" shape of four points; actors take copies
// (clone), which belong to no actor until assigned.
class Hitbox : public Mask {
public:
  explicit Hitbox(int width = 1, int height = 1, int x = 0, int y = 0, bool solid = true, int groupID = 0);

  Kind kind() const override { return Kind::Hitbox; }

  // A plain box with the same size, offset, solidity and group, belonging to no actor (also for derived kinds).
  virtual std::shared_ptr<Hitbox> clone() const {
    return std::make_shared<Hitbox>(_width, _height, _x, _y, solid, groupID);
  }
  virtual bool collideHitbox(Hitbox& other);
  bool collideMask(Mask& other) override;
  // Tells the list that holds this box (when it has a parent) to refresh its box.
  void update() override;

  int get_x() const { return _x; }
  int get_y() const { return _y; }
  int get_width() const { return _width; }
  int get_height() const { return _height; }
  int set_x(int v);
  int set_y(int v);
  int set_width(int v);
  int set_height(int v);

  // Box in scene pixels: the parent's collision corner plus the offset.
  double left() const;
  double top() const;

protected:
  std::optional<bool> check(Kind otherKind, Mask& other) override;
  void changedBox();
  friend class Masklist;
  int _width, _height, _x, _y;  // pixels; offset from the actor's collision box corner
};

using HitboxPtr = std::shared_ptr<Hitbox>;

}  // namespace orlinth
