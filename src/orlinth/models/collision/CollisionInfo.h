#pragma once
#include <memory>
#include <vector>

namespace orlinth {

class Mask;

// CollisionInfo: the interval of one projection of a mask on an axis, with the two masks of an overlap; records are
// pooled process-wide (the pool owns the spare ones).
class CollisionInfo {
public:
  CollisionInfo() { reset(); }
  void reset() {
    min = max = 0;
    maskA = maskB = nullptr;
    solidCollision = true;
  }
  // The last pooled record, unchanged; a new reset record when the pool is empty.
  static std::unique_ptr<CollisionInfo> getCollisionInfo() {
    if (infoArray().empty()) return std::make_unique<CollisionInfo>();
    auto c = std::move(infoArray().back());
    infoArray().pop_back();
    return c;
  }
  static void recycle(std::unique_ptr<CollisionInfo> info) {
    if (info) infoArray().push_back(std::move(info));
  }

  double max = 0, min = 0;
  Mask* maskA = nullptr;
  Mask* maskB = nullptr;
  bool solidCollision = true;

private:
  static std::vector<std::unique_ptr<CollisionInfo>>& infoArray() {
    static std::vector<std::unique_ptr<CollisionInfo>> pool;
    return pool;
  }
};

}  // namespace orlinth
