#include "orlinth/models/collision/Mask.h"

#include <algorithm>

#include "orlinth/models/Actor.h"
#include "orlinth/models/collision/CollisionInfo.h"
#include "orlinth/models/collision/Masklist.h"
#include "runtime/ScriptError.h"

namespace orlinth {

const char* Mask::className() const {
  switch (kind()) {
    case Kind::Mask: return "com.orlinth.models.collision.Mask";
    case Kind::Hitbox: return "com.orlinth.models.collision.Hitbox";
    case Kind::Masklist: return "com.orlinth.models.collision.Masklist";
    case Kind::Grid: return "com.orlinth.models.collision.Grid";
    case Kind::Pixelmask: return "com.orlinth.models.collision.Pixelmask";
  }
  return "";
}

bool Mask::collide(Mask& other) {
  if (!parent) throw rt::ScriptError("Mask must be attached to a parent Entity");
  if (auto r = check(other.kind(), other)) return *r;
  if (auto r = other.check(kind(), *this)) return *r;
  return false;
}

std::optional<bool> Mask::check(Kind otherKind, Mask& other) {
  switch (otherKind) {
    case Kind::Mask: return collideMask(other);
    case Kind::Masklist: return collideMasklist(static_cast<Masklist&>(other));
    default: return std::nullopt;
  }
}

bool Mask::collideMask(Mask& other) {
  const Actor& a = *parent;
  const Actor* b = other.parent;
  if (!b) return false;
  if (a.colX + a.cacheWidth > b->colX && a.colY + a.cacheHeight > b->colY && b->colX + b->cacheWidth > a.colX &&
      b->colY + b->cacheHeight > a.colY) {
    lastBounds = platform::Rectangle(a.colX, a.colY, a.cacheWidth, a.cacheHeight);
    lastCheckedMask = this;
    return true;
  }
  return false;
}

bool Mask::collideMasklist(Masklist& other) { return other.collide(*this); }

void Mask::assignTo(Actor* p) {
  parent = p;
  if (parent) update();
}

void Mask::projectMask(const platform::Point& axis, CollisionInfo& info) const {
  double ox = parent ? parent->originX : 0, oy = parent ? parent->originY : 0;
  double w = parent ? parent->cacheWidth : 0, h = parent ? parent->cacheHeight : 0;
  const double corners[4][2] = {{-ox, -oy}, {w - ox, -oy}, {-ox, h - oy}, {w - ox, h - oy}};
  double lo = 9999999999.0, hi = -9999999999.0;
  for (auto& c : corners) {
    double p = c[0] * axis.x + c[1] * axis.y;
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
  info.min = lo;
  info.max = hi;
}

}  // namespace orlinth
