#pragma once
// Collision: the record every collision listener receives, seen from one actor ("this") towards the other party,
// and CollisionPoint, one contact point of a physics collision. Owns its points list and bounds rectangle; the
// process-wide pool of spare records and the table of responses between groups are statics of the class.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "runtime/Registry.h"
#include "runtime/Value.h"

class b2Fixture;

namespace orlinth {

class Actor;
class ActorType;
class Mask;

// One contact point in physics world units, with the world manifold's unit normal (from fixture A towards B).
class CollisionPoint : public rt::Registered<CollisionPoint> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.actor.CollisionPoint";
  CollisionPoint(double x = 0, double y = 0, double normalX = 0, double normalY = 0)
      : x(x), y(y), normalX(normalX), normalY(normalY) {}
  double x, y, normalX, normalY;
};

using CollisionPointPtr = std::shared_ptr<CollisionPoint>;

class Collision : public rt::Registered<Collision> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.actor.Collision";

  Collision();

  bool thisFromTop = false, thisFromLeft = false, thisFromBottom = false, thisFromRight = false;
  bool thisCollidedWithActor = false, thisCollidedWithTile = false, thisCollidedWithSensor = false,
       thisCollidedWithTerrain = false;
  bool otherFromTop = false, otherFromLeft = false, otherFromBottom = false, otherFromRight = false;
  bool otherCollidedWithActor = false, otherCollidedWithTile = false, otherCollidedWithSensor = false,
       otherCollidedWithTerrain = false;
  // CollisionPoint values; shared with the twin record after switchData, and the very list scripts see by name.
  rt::ListPtr points;
  // A record lives in its actors' tables, which the actors drop when they are destroyed (that breaks the cycle).
  std::shared_ptr<Actor> thisActor;
  std::shared_ptr<Actor> otherActor;
  b2Fixture* thisShape = nullptr;
  b2Fixture* otherShape = nullptr;
  std::shared_ptr<Actor> actorA;
  std::shared_ptr<Actor> actorB;
  Mask* maskA = nullptr;
  Mask* maskB = nullptr;
  int groupA = 0, groupB = 0;
  platform::Rectangle bounds;
  bool useBounds = false;
  bool remove = false;
  bool solidCollision = false;
  // A twin recorded by the other actor's move after this record's owner ran its listeners in that step, and cleared
  // by that actor's next move before they ran again: the owner still hears of it once (`removeOnceDelivered`).
  bool delivered = false;
  bool removeOnceDelivered = false;
  std::weak_ptr<Collision> linkedCollision;  // the twin

  void clear();
  // Fills `other` as the mirror image of this record and links the two; returns other (null for null).
  Collision* switchData(Collision* other);

  // ---- pool and responses (process-wide) ----
  static std::shared_ptr<Collision> get();
  // Clears the record and pools it; a reference taken before reads as stale (the generation moves on).
  static void recycle(const std::shared_ptr<Collision>& c);
  uint32_t generation() const override { return generation_; }
  static size_t poolSize();
  // Group id to group id to response text; "sensor" makes a pair non-solid, any other text solid.
  static std::map<int, std::map<int, std::string>> collisionResponses;
  static void addResponse(const ActorType* type1, const ActorType* type2, const std::string& response);
  static const std::string* findResponse(int groupA, int groupB);

  static std::vector<std::shared_ptr<Collision>> recycledCollisions;

private:
  uint32_t generation_ = 0;
};

using CollisionPtr = std::shared_ptr<Collision>;

}  // namespace orlinth
