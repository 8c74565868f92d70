#include "orlinth/models/collision/Collision.h"

#include "orlinth/models/Actor.h"
#include "orlinth/models/actor/ActorType.h"

namespace orlinth {

std::map<int, std::map<int, std::string>> Collision::collisionResponses;
std::vector<std::shared_ptr<Collision>> Collision::recycledCollisions;

Collision::Collision() : points(std::make_shared<std::vector<CollisionPointPtr>>()) { clear(); }

void Collision::clear() {
  if (points) points->clear();
  thisFromTop = thisFromLeft = thisFromBottom = thisFromRight = false;
  thisCollidedWithActor = thisCollidedWithTile = thisCollidedWithSensor = thisCollidedWithTerrain = false;
  otherFromTop = otherFromLeft = otherFromBottom = otherFromRight = false;
  otherCollidedWithActor = otherCollidedWithTile = otherCollidedWithSensor = otherCollidedWithTerrain = false;
  useBounds = solidCollision = remove = false;
  thisActor = otherActor = actorA = actorB = nullptr;
  thisShape = otherShape = nullptr;
  maskA = maskB = nullptr;
  linkedCollision.reset();
  bounds = platform::Rectangle(0, 0, 0, 0);
}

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
  other->points = points;
  other->useBounds = useBounds;
  other->maskA = maskA;
  other->maskB = maskB;
  other->solidCollision = solidCollision;
  other->groupA = groupA;
  other->groupB = groupB;
  other->linkedCollision = std::static_pointer_cast<Collision>(shared_from_this());
  linkedCollision = std::static_pointer_cast<Collision>(other->shared_from_this());
  return other;
}

std::shared_ptr<Collision> Collision::get() {
  if (recycledCollisions.empty()) return std::make_shared<Collision>();
  auto c = std::move(recycledCollisions.back());
  recycledCollisions.pop_back();
  return c;
}

void Collision::recycle(const std::shared_ptr<Collision>& c) {
  if (!c) return;
  c->clear();
  recycledCollisions.push_back(c);
}

size_t Collision::poolSize() { return recycledCollisions.size(); }

void Collision::addResponse(const ActorType* type1, const ActorType* type2, const std::string& response) {
  if (!type1 || !type2) return;
  collisionResponses[type1->groupID][type2->groupID] = response;
  collisionResponses[type2->groupID][type1->groupID] = response;
}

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
  b.field("thisActor", &Collision::thisActor)
      .field("otherActor", &Collision::otherActor)
      .field("actorA", &Collision::actorA)
      .field("actorB", &Collision::actorB);
  rt::FieldInfo pts;
  pts.name = rt::Name("points");
  pts.type = "Array";
  pts.get = [](const rt::Object& o) {
    auto list = rt::newList();
    for (auto& p : *static_cast<const Collision&>(o).points) list->push(rt::Value(p));
    return rt::Value(list);
  };
  pts.set = [](rt::Object&, const rt::Value&) { throw rt::ScriptError("Invalid field:points"); };
  info.addField(std::move(pts));
}

}  // namespace orlinth
