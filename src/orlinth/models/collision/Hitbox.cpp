/*
 * Tests a box, placed at an offset from its actor's corner, against other boxes, and reports
 * changes of the box to the list that holds it. The comparisons are strict, so boxes that only
 * share an edge do not collide. On a hit the box that ran the test records itself and the bounds
 * it was hit at; the other box is not written.
 */
#include "orlinth/models/collision/Hitbox.h"

#include "orlinth/models/Actor.h"
#include "orlinth/models/collision/Masklist.h"
#include "runtime/Registry.h"

namespace orlinth {

Hitbox::Hitbox(int width, int height, int x, int y, bool solid_, int groupID_)
    : _width(width), _height(height), _x(x), _y(y) {
  // These two belong to Mask, so they can't go in the initializer list.
  solid = solid_;
  groupID = groupID_;
  lastBounds.width = width;
  lastBounds.height = height;
}

// Without a parent the offset alone is the position; with colX 100 and an offset of 4 it is 104.
double Hitbox::left() const { return (parent ? parent->colX : 0) + _x; }
double Hitbox::top() const { return (parent ? parent->colY : 0) + _y; }

// Grid and Pixelmask stay nullopt here, so Mask::collide then asks them, and Grid runs its own
// collideHitbox.
std::optional<bool> Hitbox::check(Kind otherKind, Mask& other) {
  if (otherKind == Kind::Hitbox) return collideHitbox(static_cast<Hitbox&>(other));
  return Mask::check(otherKind, other);
}

bool Hitbox::collideHitbox(Hitbox& other) {
  if (!other.parent) return false;
  const double ax = left(), ay = top(), bx = other.left(), by = other.top();
  // With ax 0 and a width of 32, a box at bx 32 gives 32 > 32, which is no hit; at 31 it is one.
  if (ax + _width > bx && ay + _height > by && bx + other._width > ax && by + other._height > ay) {
    lastBounds = platform::Rectangle(ax, ay, _width, _height);
    lastCheckedMask = this;
    return true;
  }
  return false;
}

// The other mask counts as its actor's whole box, while this side uses its own offset and size.
// With colX 100 and an offset of 8 the test starts at 108, but the bounds stored start at 100.
bool Hitbox::collideMask(Mask& other) {
  const Actor* b = other.parent;
  if (!b) return false;
  const double ax = left(), ay = top();
  if (ax + _width > b->colX && ay + _height > b->colY && b->colX + b->cacheWidth > ax &&
      b->colY + b->cacheHeight > ay) {
    // The box of this hitbox's actor, where a mover stops against it.
    lastBounds = platform::Rectangle(parent->colX, parent->colY, parent->cacheWidth, parent->cacheHeight);
    lastCheckedMask = this;
    return true;
  }
  return false;
}

void Hitbox::update() {
  if (parent && list) list->update();
}

// Goes to the list directly because update() does nothing without a parent; the other branch calls
// the virtual update(), so a derived override runs.
void Hitbox::changedBox() {
  if (list) list->update();
  else if (parent) update();
}

// An unchanged value does not refresh the list. The new one is stored first, so the refresh
// already sees it.
int Hitbox::set_x(int v) {
  if (v != _x) {
    _x = v;
    changedBox();
  }
  return _x;
}
int Hitbox::set_y(int v) {
  if (v != _y) {
    _y = v;
    changedBox();
  }
  return _y;
}
// lastBounds is not resized here; it keeps the values of the last hit.
int Hitbox::set_width(int v) {
  if (v != _width) {
    _width = v;
    changedBox();
  }
  return _width;
}
int Hitbox::set_height(int v) {
  if (v != _height) {
    _height = v;
    changedBox();
  }
  return _height;
}

RT_REGISTER {
  rt::BoxedClassBuilder<Hitbox, Mask>("com.orlinth.models.collision.Hitbox", "com.orlinth.models.collision.Mask")
      .property<int>("x", &Hitbox::get_x, [](Hitbox& h, int v) { h.set_x(v); })
      .property<int>("y", &Hitbox::get_y, [](Hitbox& h, int v) { h.set_y(v); })
      .property<int>("width", &Hitbox::get_width, [](Hitbox& h, int v) { h.set_width(v); })
      .property<int>("height", &Hitbox::get_height, [](Hitbox& h, int v) { h.set_height(v); })
      .method("clone", &Hitbox::clone)
      .rawMethod("collideHitbox",
                 [](Hitbox& h, rt::Args a) {
                   // A missing or null argument answers false instead of being dereferenced.
                   auto other = a.empty() ? nullptr : rt::Conv<std::shared_ptr<Hitbox>>::from(a[0]);
                   return rt::Value(other && h.collideHitbox(*other));
                 })
      .method("get_x", &Hitbox::get_x)
      .method("set_x", &Hitbox::set_x)
      .method("get_y", &Hitbox::get_y)
      .method("set_y", &Hitbox::set_y)
      .method("get_width", &Hitbox::get_width)
      .method("set_width", &Hitbox::set_width)
      .method("get_height", &Hitbox::get_height)
      .method("set_height", &Hitbox::set_height);
}
}  // namespace orlinth
