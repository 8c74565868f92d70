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
void resizeArea(Actor& area, bool isCircle, bool isSensor, double width, double height, double& areaWidth,
                double& areaHeight);

}  // namespace orlinth
