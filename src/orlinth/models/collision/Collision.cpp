/*
 * Keeps the collision records that listeners receive, together with their pool and the table of
 * responses between groups. A record comes from get, is filled in by its user, may be mirrored for
 * the other actor with switchData, and goes back through recycle, which empties it for the next
 * use. The registration at the end exposes the same data by name, with hand-written accessors
 * where a plain field would break ownership or sharing. The pool and the table are plain statics
 * without locking, shared by all users of the class.
 */
#include "orlinth/models/collision/Collision.h"

#include "orlinth/models/Actor.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/collision/Mask.h"
#include "orlinth/models/collision/PoolByName.h"
#include "platform/geom/GeomByName.h"

namespace orlinth {

std::map<int, std::map<int, std::string>> Collision::collisionResponses;
std::vector<std::shared_ptr<Collision>> Collision::recycledCollisions;

Collision::Collision() : points(rt::newList()) { clear(); }

// Drops the references to both actors, so a pooled record does not keep them alive. The points
// list is emptied in place rather than replaced, so a twin that shares it after switchData sees it
// empty too. groupA and groupB keep their values.
void Collision::clear() {
  if (points) points->items.clear();
  thisFromTop = thisFromLeft = thisFromBottom = thisFromRight = false;
  thisCollidedWithActor = thisCollidedWithTile = thisCollidedWithSensor = thisCollidedWithTerrain = false;
  otherFromTop = otherFromLeft = otherFromBottom = otherFromRight = false;
  otherCollidedWithActor = otherCollidedWithTile = otherCollidedWithSensor = otherCollidedWithTerrain = false;
  useBounds = solidCollision = remove = false;
  delivered = removeOnceDelivered = false;
  thisActor = otherActor = actorA = actorB = nullptr;
  thisShape = otherShape = nullptr;
  maskA = maskB = nullptr;
  linkedCollision.reset();
  bounds = platform::Rectangle(0, 0, 0, 0);
}

// Swaps the two points of view: if this record has thisFromBottom and otherFromTop set, the other
// gets thisFromTop and otherFromBottom. What is told in terms of A and B (actors, masks, groups)
// is copied unswapped, since it does not depend on who is looking.
Collision* Collision::switchData(Collision* other) {
  if (!other) return nullptr;
  other->thisActor = otherActor;
  other->thisShape = otherShape;
  other->thisFromTop = otherFromTop;
  other->thisFromLeft = otherFromLeft;
  other->thisFromBottom = otherFromBottom;
  other->thisFromRight = otherFromRight;
  other->thisCollidedWithActor = otherCollidedWithActor;
  other->thisCollidedWithTile = otherCollidedWithTile;
  other->thisCollidedWithSensor = otherCollidedWithSensor;
  other->thisCollidedWithTerrain = otherCollidedWithTerrain;
  other->otherActor = thisActor;
  other->otherShape = thisShape;
  other->otherFromTop = thisFromTop;
  other->otherFromLeft = thisFromLeft;
  other->otherFromBottom = thisFromBottom;
  other->otherFromRight = thisFromRight;
  other->otherCollidedWithActor = thisCollidedWithActor;
  other->otherCollidedWithTile = thisCollidedWithTile;
  other->otherCollidedWithSensor = thisCollidedWithSensor;
  other->otherCollidedWithTerrain = thisCollidedWithTerrain;
  other->actorA = actorA;
  other->actorB = actorB;
  // Shares the list itself, so a point added through either record appears in both.
  other->points = points;
  other->useBounds = useBounds;
  other->maskA = maskA;
  other->maskB = maskB;
  other->solidCollision = solidCollision;
  other->groupA = groupA;
  other->groupB = groupB;
  // A record outside a shared pointer (a local one) is filled but cannot be linked to.
  other->linkedCollision = std::static_pointer_cast<Collision>(weak_from_this().lock());
  linkedCollision = std::static_pointer_cast<Collision>(other->weak_from_this().lock());
  return other;
}

// Takes the most recently pooled record, or makes a new one when the pool is empty, so the pool
// never limits how many are in use.
std::shared_ptr<Collision> Collision::get() {
  if (recycledCollisions.empty()) return std::make_shared<Collision>();
  auto c = std::move(recycledCollisions.back());
  recycledCollisions.pop_back();
  return c;
}

// A record must be handed in once per use: there is no check for one already pooled, and a second
// entry would let get give the same record to two holders. The pool has no upper limit.
void Collision::recycle(const std::shared_ptr<Collision>& c) {
  if (!c) return;
  c->clear();
  ++c->generation_;
  recycledCollisions.push_back(c);
}

size_t Collision::poolSize() { return recycledCollisions.size(); }

void Collision::addResponse(const ActorType* type1, const ActorType* type2, const std::string& response) {
  if (!type1 || !type2) return;
  // Stored in both orders so that findResponse needs one lookup whichever group comes first:
  // groups 3 and 5 fill [3][5] and [5][3]. A later response for the same pair replaces the earlier
  // one.
  collisionResponses[type1->groupID][type2->groupID] = response;
  collisionResponses[type2->groupID][type1->groupID] = response;
}

// Uses find rather than the index operator, so asking about an unknown pair adds no empty entry.
// Null means no response was set, which differs from an empty text. The pointer leads into the
// table and must not be kept across a replacement of the whole table.
const std::string* Collision::findResponse(int groupA, int groupB) {
  auto row = collisionResponses.find(groupA);
  if (row == collisionResponses.end()) return nullptr;
  auto it = row->second.find(groupB);
  return it == row->second.end() ? nullptr : &it->second;
}

RT_REGISTER {
  rt::ClassBuilder<CollisionPoint>(CollisionPoint::CLASS_NAME)
      .constructor<double, double, double, double>()
      .field("x", &CollisionPoint::x)
      .field("y", &CollisionPoint::y)
      .field("normalX", &CollisionPoint::normalX)
      .field("normalY", &CollisionPoint::normalY);
  rt::ClassBuilder<Collision> b(Collision::CLASS_NAME);
  b.constructor<>()
      .field("thisFromTop", &Collision::thisFromTop)
      .field("thisFromLeft", &Collision::thisFromLeft)
      .field("thisFromBottom", &Collision::thisFromBottom)
      .field("thisFromRight", &Collision::thisFromRight)
      .field("thisCollidedWithActor", &Collision::thisCollidedWithActor)
      .field("thisCollidedWithTile", &Collision::thisCollidedWithTile)
      .field("thisCollidedWithSensor", &Collision::thisCollidedWithSensor)
      .field("thisCollidedWithTerrain", &Collision::thisCollidedWithTerrain)
      .field("otherFromTop", &Collision::otherFromTop)
      .field("otherFromLeft", &Collision::otherFromLeft)
      .field("otherFromBottom", &Collision::otherFromBottom)
      .field("otherFromRight", &Collision::otherFromRight)
      .field("otherCollidedWithActor", &Collision::otherCollidedWithActor)
      .field("otherCollidedWithTile", &Collision::otherCollidedWithTile)
      .field("otherCollidedWithSensor", &Collision::otherCollidedWithSensor)
      .field("otherCollidedWithTerrain", &Collision::otherCollidedWithTerrain)
      .field("groupA", &Collision::groupA)
      .field("groupB", &Collision::groupB)
      .field("useBounds", &Collision::useBounds)
      .field("remove", &Collision::remove)
      .field("solidCollision", &Collision::solidCollision)
      .method("clear", &Collision::clear);
  auto& info = b.info();
  for (auto [name, member] : {std::pair{"maskA", &Collision::maskA}, std::pair{"maskB", &Collision::maskB}}) {
    rt::FieldInfo mask;
    mask.name = rt::Name(name);
    // The pointer to member is captured by value, so one loop body serves both masks and reads the
    // field afresh on each access.
    mask.get = [member](const rt::Object& o) { return maskValue(static_cast<const Collision&>(o).*member); };
    // Read only: the record does not own its masks, so one written by name could outlive its holder.
    info.addField(std::move(mask));
  }
  b.field("thisActor", &Collision::thisActor)
      .field("otherActor", &Collision::otherActor)
      .field("actorA", &Collision::actorA)
      .field("actorB", &Collision::actorB);
  // The record's own list: changes made to it by name are the record's. Writing the field makes the given list the
  // record's (a non-list empties it).
  rt::FieldInfo pts;
  pts.name = rt::Name("points");
  pts.type = "Array";
  pts.get = [](const rt::Object& o) { return rt::Value(static_cast<const Collision&>(o).points); };
  pts.set = [](rt::Object& o, const rt::Value& v) {
    auto& c = static_cast<Collision&>(o);
    // The given list is taken over, not copied, so its giver and the record then change the same
    // list. The fallback keeps points from becoming null through this setter.
    c.points = v.asList() ? v.asList() : rt::newList();
  };
  info.addField(std::move(pts));
  // The record's own rectangle (a copy for a record no shared pointer holds); writing copies the given one in.
  rt::FieldInfo bounds;
  bounds.name = rt::Name("bounds");
  bounds.get = [](const rt::Object& o) {
    // The getter receives a const record, yet the value it returns must be able to write to the
    // bounds, hence the cast.
    auto& c = const_cast<Collision&>(static_cast<const Collision&>(o));
    return platform::liveRectangleValue(c.weak_from_this().lock(), c.bounds);
  };
  bounds.set = [](rt::Object& o, const rt::Value& v) {
    // A value that is not a rectangle leaves the bounds unchanged.
    if (auto r = platform::rectangleOf(v)) static_cast<Collision&>(o).bounds = *r;
  };
  info.addField(std::move(bounds));
  rt::FieldInfo linked;
  linked.name = rt::Name("linkedCollision");
  linked.type = "Dynamic";
  linked.get = [](const rt::Object& o) {
    // The link is weak, so twins do not keep each other alive; once the twin is gone this reads as
    // null.
    return rt::Value(static_cast<const Collision&>(o).linkedCollision.lock());
  };
  linked.set = [](rt::Object& o, const rt::Value& v) { static_cast<Collision&>(o).linkedCollision = v.as<Collision>(); };
  info.addField(std::move(linked));
  b.rawMethod("switchData", [](Collision& self, rt::Args a) -> rt::Value {
    auto other = a.empty() ? nullptr : a[0].as<Collision>();
    // Hands back the record that was passed in, now filled as the mirror image. A missing argument
    // or one of another class gives an empty value and changes nothing.
    return other ? rt::Value(std::static_pointer_cast<Collision>(self.switchData(other.get())->weak_from_this().lock()))
                 : rt::Value();
  });
  // The class's statics, reachable through any record.
  b.rawMethod("get", [](Collision&, rt::Args) -> rt::Value { return rt::Value(Collision::get()); })
      .rawMethod("recycle", [](Collision&, rt::Args a) -> rt::Value {
        if (!a.empty())
          if (auto c = a[0].as<Collision>()) Collision::recycle(c);
        return {};
      })
      .rawMethod("addResponse", [](Collision&, rt::Args a) -> rt::Value {
        // Missing or unsuitable types become null, which addResponse ignores. A missing third
        // argument is stored as an empty text.
        auto t1 = a.size() > 0 ? a[0].as<ActorType>() : nullptr;
        auto t2 = a.size() > 1 ? a[1].as<ActorType>() : nullptr;
        Collision::addResponse(t1.get(), t2.get(), a.size() > 2 ? a[2].toString() : std::string());
        return {};
      })
      .rawMethod("poolSize", [](Collision&, rt::Args) -> rt::Value {
        return rt::Value(static_cast<int>(Collision::poolSize()));
      });
  // The same statics on the class itself. The pool and the response table read as fresh lists and maps; writing
  // one replaces the class's table with its entries (records of another class and non-text responses are skipped).
  addPoolStatic(info, "recycledCollisions", Collision::recycledCollisions);
  b.staticMethod("get", rt::fn([] { return Collision::get(); }))
      .staticMethod("recycle", rt::fn([](CollisionPtr c) { Collision::recycle(c); }))
      .staticMethod("addResponse", rt::fn([](std::shared_ptr<ActorType> t1, std::shared_ptr<ActorType> t2,
                                             std::string response) {
                      Collision::addResponse(t1.get(), t2.get(), response);
                    }))
      .staticProperty(
          "collisionResponses",
          [] {
            // Built anew on each read, so editing the returned maps does not reach the table; a
            // script has to write the property back for a change to count.
            auto table = rt::newMap();
            for (const auto& [g1, row] : Collision::collisionResponses) {
              auto inner = rt::newMap();
              for (const auto& [g2, response] : row) inner->set(rt::Value(g2), rt::Value(response));
              table->set(rt::Value(g1), rt::Value(inner));
            }
            return rt::Value(table);
          },
          [](const rt::Value& v) {
            // Assembled aside and moved in at the end, so the old table stays whole until then. A
            // value that is not a map leaves the new table empty and so removes all responses.
            // Entries are taken as given, without the mirroring of addResponse: 1 to 2 as "sensor"
            // answers findResponse(1, 2), while findResponse(2, 1) stays null unless that order is
            // given too.
            std::map<int, std::map<int, std::string>> table;
            if (auto outer = v.asMap())
              for (const auto& [g1, row] : outer->entries()) {
                auto& out = table[g1.toInt()];
                if (auto inner = row.asMap())
                  for (const auto& [g2, response] : inner->entries())
                    if (response.isText()) out[g2.toInt()] = response.text();
              }
            Collision::collisionResponses = std::move(table);
          });
}

}  // namespace orlinth
