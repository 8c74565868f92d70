#pragma once
// Mask: the collision mask an actor carries in the simple collision mode; the base kind stands for the actor's whole
// box. A mask belongs to at most one actor (its parent, not owned) and at most one mask list; it owns the record of
// its last hit (lastBounds, lastCheckedMask, lastColID). Tests between two masks are chosen by the pair of kinds.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Value.h"

namespace orlinth {

class Actor;
class CollisionInfo;
class Hitbox;
class Masklist;
class Pixelmask;

class Mask : public std::enable_shared_from_this<Mask> {
public:
  // The kinds, in the order of their class names: what the test tables are keyed by.
  enum class Kind { Mask, Hitbox, Masklist, Grid, Pixelmask };

  Mask() = default;
  virtual ~Mask() = default;
  Mask(const Mask&) = delete;
  Mask& operator=(const Mask&) = delete;

  virtual Kind kind() const { return Kind::Mask; }
  // "com.orlinth.models.collision.Mask" and so on.
  const char* className() const;

  // Whether this mask overlaps the other; throws the text "Mask must be attached to a parent Entity" when this
  // mask has no parent.
  virtual bool collide(Mask& other);
  // This mask's parent box against the other's parent box.
  virtual bool collideMask(Mask& other);
  virtual bool collideMasklist(Masklist& other);
  // Sets the parent (null detaches); a new parent runs update.
  virtual void assignTo(Actor* parent);
  virtual void update() {}
  void projectMask(const platform::Point& axis, CollisionInfo& info) const;

  Actor* parent = nullptr;
  int groupID = 0;
  Masklist* list = nullptr;
  platform::Rectangle lastBounds;
  Mask* lastCheckedMask = nullptr;
  int lastColID = -1;
  bool solid = true;
  std::vector<int> collideTypes;

protected:
  // The test this mask's table holds for the other's kind, run with this mask as receiver; none when absent.
  virtual std::optional<bool> check(Kind otherKind, Mask& other);
};

using MaskPtr = std::shared_ptr<Mask>;

// A mask as a script value (answering by name as its own kind); null for none, or for a mask that no shared pointer
// holds.
rt::Value maskValue(Mask* mask);

}  // namespace orlinth
