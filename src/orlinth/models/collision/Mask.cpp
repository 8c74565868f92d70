/*
 * Decides whether two masks collide by asking each side in turn for a test that fits the other's
 * kind. A plain mask has no shape of its own and stands for its actor's whole collision box, both
 * in the overlap test and when projected on an axis. The test that finds a hit leaves its bounds
 * in the mask that ran it. The registration opens masks to scripts, together with the
 * CollisionInfo records that projections are written to.
 */
#include "orlinth/models/collision/Mask.h"

#include <algorithm>

#include "orlinth/models/Actor.h"
#include "orlinth/models/collision/CollisionInfo.h"
#include "orlinth/models/collision/Masklist.h"
#include "orlinth/models/collision/PoolByName.h"
#include "platform/geom/GeomByName.h"
#include "runtime/Registry.h"
#include "runtime/ScriptError.h"

namespace orlinth {

// Chosen by kind, not by C++ type, so a class that reuses a kind also reports that kind's name.
// The empty string is reached only by a value outside the enum.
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

// An answer of false is final; only nullopt moves on to the other side. For a plain mask against a
// Hitbox, Mask::check has no case, so the Hitbox's check is asked about Kind::Mask and ends in
// Hitbox::collideMask. The order therefore decides which of the two masks gets lastBounds and
// lastCheckedMask. When neither side has a test, the answer is false.
bool Mask::collide(Mask& other) {
  if (!parent) throw rt::ScriptError("Mask must be attached to a parent Entity");
  if (auto r = check(other.kind(), other)) return *r;
  if (auto r = other.check(kind(), *this)) return *r;
  return false;
}

// The calls are virtual where a kind overrides them, so a Hitbox that falls back to this check
// still runs its own collideMask. A new kind needs a case here or in its own check, or pairs with
// it end as nullopt.
std::optional<bool> Mask::check(Kind otherKind, Mask& other) {
  switch (otherKind) {
    case Kind::Mask: return collideMask(other);
    case Kind::Masklist: return collideMasklist(static_cast<Masklist&>(other));
    default: return std::nullopt;
  }
}

// Expects this mask to have a parent; a missing parent on the other side means no hit. Edges that
// only touch do not count: a box from 0 to 32 misses one that starts at 32.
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

// Swaps the roles, so the list is the one asked to collide and this mask becomes its other.
bool Mask::collideMasklist(Masklist& other) { return other.collide(*this); }

// Null detaches the mask and skips the update. The parent is stored first because Hitbox::update
// does nothing without one.
void Mask::assignTo(Actor* p) {
  parent = p;
  if (parent) update();
}

// Projects the four corners of the actor's box, taken relative to its origin. A 32 by 32 box with
// origin (16, 16) on the axis (1, 0) gives -16 to 16. The axis is not normalized, so (2, 0) gives
// -32 to 32. Without a parent every corner is 0, and so are min and max.
void Mask::projectMask(const platform::Point& axis, CollisionInfo& info) const {
  double ox = parent ? parent->originX : 0, oy = parent ? parent->originY : 0;
  double w = parent ? parent->cacheWidth : 0, h = parent ? parent->cacheHeight : 0;
  const double corners[4][2] = {{-ox, -oy}, {w - ox, -oy}, {-ox, h - oy}, {w - ox, h - oy}};
  // The first corner replaces both start values as long as its projection lies between them.
  double lo = 9999999999.0, hi = -9999999999.0;
  for (auto& c : corners) {
    double p = c[0] * axis.x + c[1] * axis.y;
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
  info.min = lo;
  info.max = hi;
}

// Turns a plain pointer into an owning script value. A null pointer, or a mask that no shared_ptr
// owns (any more), gives a null value.
rt::Value maskValue(Mask* mask) {
  MaskPtr held = mask ? mask->weak_from_this().lock() : nullptr;
  return rt::Conv<MaskPtr>::to(held);
}

RT_REGISTER {
  // `_check`, the test table, is the kind dispatch of `check` (code, not stored functions): `collide` runs it.
  rt::BoxedClassBuilder<Mask>("com.orlinth.models.collision.Mask")
      .property<rt::Value>(
          "parent", [](Mask& m) { return m.parent ? m.parent->self() : rt::Value(); },
          [](Mask& m, rt::Value v) { m.assignTo(v.as<Actor>().get()); })
      .field("groupID", &Mask::groupID, "Int")
      .property<rt::Value>("list", [](Mask& m) { return maskValue(m.list); }, nullptr)
      .property<rt::Value>("lastCheckedMask", [](Mask& m) { return maskValue(m.lastCheckedMask); }, nullptr)
      .field("lastColID", &Mask::lastColID, "Int")
      .field("solid", &Mask::solid, "Bool")
      // The mask's own rectangle: written in place, as the tests do.
      .property<rt::Value>(
          "lastBounds", [](Mask& m) { return platform::liveRectangleValue(m.weak_from_this().lock(), m.lastBounds); },
          [](Mask& m, rt::Value v) {
            // A value that is not a rectangle is ignored, and the old bounds stay.
            if (auto r = platform::rectangleOf(v)) m.lastBounds = *r;
          })
      .property<rt::Value>(
          "collideTypes",
          [](Mask& m) {
            // Each read builds a new list, so pushing to the result does not change the mask; a
            // script has to assign the list back.
            auto list = rt::newList();
            for (int g : m.collideTypes) list->push(rt::Value(g));
            return rt::Value(list);
          },
          [](Mask& m, rt::Value v) {
            // Cleared before the value is looked at, so assigning null or something that is not a
            // list leaves no types.
            m.collideTypes.clear();
            if (auto list = v.asList())
              for (const rt::Value& g : list->items) m.collideTypes.push_back(g.toInt());
          })
      .property<std::string>("_class", [](Mask& m) { return std::string(m.className()); }, nullptr)
      .rawMethod("collide",
                 [](Mask& m, rt::Args a) {
                   MaskPtr other = a.empty() ? nullptr : rt::Conv<MaskPtr>::from(a[0]);
                   return rt::Value(other && m.collide(*other));
                 })
      .rawMethod("collideMask",
                 [](Mask& m, rt::Args a) {
                   MaskPtr other = a.empty() ? nullptr : rt::Conv<MaskPtr>::from(a[0]);
                   return rt::Value(other && m.collideMask(*other));
                 })
      .rawMethod("collideMasklist",
                 [](Mask& m, rt::Args a) {
                   MaskPtr other = a.empty() ? nullptr : rt::Conv<MaskPtr>::from(a[0]);
                   // The kind is checked before the downcast; a mask of another kind becomes null
                   // here and answers false.
                   auto* list = other && other->kind() == Mask::Kind::Masklist ? static_cast<Masklist*>(other.get())
                                                                                : nullptr;
                   return rt::Value(list && m.collideMasklist(*list));
                 })
      .rawMethod("projectMask",
                 [](Mask& m, rt::Args a) {
                   auto axis = platform::pointOf(rt::detail::argAt(a, 0));
                   auto info = rt::detail::argAt(a, 1).as<CollisionInfo>();
                   // The result goes into the caller's record; if either argument does not
                   // convert, nothing is written.
                   if (axis && info) m.projectMask(*axis, *info);
                   return rt::Value();
                 })
      .rawMethod("assignTo",
                 [](Mask& m, rt::Args a) {
                   // Called without an argument it detaches the mask.
                   m.assignTo(a.empty() ? nullptr : a[0].as<Actor>().get());
                   return rt::Value();
                 })
      .rawMethod("debugDraw", [](Mask&, rt::Args) { return rt::Value(); })
      .method("update", &Mask::update);

  // Masks are held weakly (a record names them, it does not keep them); the pool's records keep their identity.
  const auto maskOf = [](const std::weak_ptr<Mask>& w) { return rt::Conv<MaskPtr>::to(w.lock()); };
  const auto setMask = [](std::weak_ptr<Mask>& w, const rt::Value& v) { w = rt::Conv<MaskPtr>::from(v); };
  rt::ClassBuilder<CollisionInfo> info(CollisionInfo::CLASS_NAME);
  info.constructor<>()
      .field("max", &CollisionInfo::max)
      .field("min", &CollisionInfo::min)
      .field("solidCollision", &CollisionInfo::solidCollision)
      .method("reset", &CollisionInfo::reset);
  for (auto [name, member] : {std::pair{"maskA", &CollisionInfo::maskA}, std::pair{"maskB", &CollisionInfo::maskB}}) {
    // Built by hand because the weak members must be locked on reading and converted on writing.
    // The lambdas capture member by value, so each field keeps its own after the loop moves on.
    rt::FieldInfo f;
    f.name = rt::Name(name);
    f.type = "Dynamic";
    f.get = [maskOf, member](const rt::Object& o) { return maskOf(static_cast<const CollisionInfo&>(o).*member); };
    f.set = [setMask, member](rt::Object& o, const rt::Value& v) {
      setMask(static_cast<CollisionInfo&>(o).*member, v);
    };
    info.info().addField(std::move(f));
  }
  addPoolStatic(info.info(), "infoArray", CollisionInfo::infoArray);
  info.staticMethod("getCollisionInfo", rt::fn([] { return CollisionInfo::getCollisionInfo(); }))
      .staticMethod("recycle", rt::fn([](CollisionInfoPtr c) { CollisionInfo::recycle(c); }));
}
}  // namespace orlinth
