#pragma once

namespace orlinth {

// CollisionGroupDef: a pair of group ids that collide; the order inside the pair means nothing.
struct CollisionGroupDef {
  CollisionGroupDef(int g1, int g2) : group1(g1), group2(g2) {}
  int group1;
  int group2;
};

}  // namespace orlinth
