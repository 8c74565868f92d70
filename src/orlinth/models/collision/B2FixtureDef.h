#pragma once
#include <memory>

#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

namespace orlinth {

// B2FixtureDef: a Box2D fixture definition that owns its shape and carries the engine's collision group of the
// shape (GameModel::INHERIT_ID for the owning actor's group). Copies share the shape.
class B2FixtureDef : public b2FixtureDef {
public:
  B2FixtureDef() = default;
  B2FixtureDef(const B2FixtureDef& o) : b2FixtureDef(o), ownedShape(o.ownedShape), groupID(o.groupID) {
    shape = ownedShape.get();
  }
  B2FixtureDef& operator=(const B2FixtureDef& o) {
    b2FixtureDef::operator=(o);
    ownedShape = o.ownedShape;
    groupID = o.groupID;
    shape = ownedShape.get();
    return *this;
  }

  // Sets the shape (null leaves the definition without one).
  void setShape(std::shared_ptr<b2Shape> s) {
    ownedShape = std::move(s);
    shape = ownedShape.get();
  }

  std::shared_ptr<b2Shape> ownedShape;
  int groupID = 0;
};

using B2FixtureDefPtr = std::shared_ptr<B2FixtureDef>;

}  // namespace orlinth
