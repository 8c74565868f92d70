#pragma once
#include <memory>
#include <vector>

#include "runtime/Registry.h"

namespace orlinth {

class Mask;

// CollisionInfo: the interval of one projection of a mask on an axis, with the two masks of an overlap; records are
// pooled process-wide (the pool holds the spare ones). Records are shared: a holder (a script value) keeps its
// record alive, and recycling bumps the record's generation, so a reference taken before reads as stale.
class CollisionInfo : public rt::Registered<CollisionInfo> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.collision.CollisionInfo";

  CollisionInfo() { reset(); }
  void reset() {
    min = max = 0;
    maskA.reset();
    maskB.reset();
    solidCollision = true;
  }
  // The last pooled record, unchanged; a new reset record when the pool is empty.
  static std::shared_ptr<CollisionInfo> getCollisionInfo() {
    if (infoArray.empty()) return std::make_shared<CollisionInfo>();
    auto c = std::move(infoArray.back());
    infoArray.pop_back();
    return c;
  }
  // Appends the record to the pool (no reset, no duplicate check).
  static void recycle(const std::shared_ptr<CollisionInfo>& info) {
    if (!info) return;
    ++info->generation_;
    infoArray.push_back(info);
  }
  uint32_t generation() const override { return generation_; }

  double max = 0, min = 0;
  // Weak: a record does not keep masks alive; a mask that has gone reads as null.
  std::weak_ptr<Mask> maskA;
  std::weak_ptr<Mask> maskB;
  bool solidCollision = true;

  static inline std::vector<std::shared_ptr<CollisionInfo>> infoArray;

private:
  uint32_t generation_ = 0;
};

using CollisionInfoPtr = std::shared_ptr<CollisionInfo>;

}  // namespace orlinth
