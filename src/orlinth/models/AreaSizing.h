#pragma once
// Sizing and placing shared by regions and terrain: areas measured by their own width and height about a centre.
#include "orlinth/models/Actor.h"

namespace orlinth {

// Puts the area's top-left corner at (x, y), pixels, given its size.
void placeArea(Actor& area, double x, double y, double width, double height);
// Centres the area on actor's box; nothing without an actor.
void centreAreaOn(Actor& area, const Actor* actor);
// Rebuilds the area's single box or circle fixture at width x height pixels (when it has a body with fixtures),
// records the new size in width/height fields and the cache, then keeps the area's centre where it was.
// An area's size as its shapes give it, in pixels; `known` is false when the first shape is neither a polygon nor
// a circle (or there is none).
struct AreaShape {
  bool known = false;
  bool isCircle = false;
  double width = 0, height = 0;
};
// Gives the area its shapes and measures it by the first shape's kind: a polygon list gets one fixture per shape
// (Actor::addShapeFixtures) and the bounds of all of them, rounded to whole pixels; a circle its diameter. A known
// size is also the area's cached size.
AreaShape fitAreaToShapes(Actor& area, const std::vector<std::shared_ptr<b2Shape>>& shapes, int groupID,
                          bool isSensor);
void resizeArea(Actor& area, bool isCircle, bool isSensor, double width, double height, double& areaWidth,
                double& areaHeight);

}  // namespace orlinth
