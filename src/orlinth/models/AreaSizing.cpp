/*
 * Places, measures and resizes areas whose body position is their centre, converting between
 * pixels for callers and physics units for Box2D. fitAreaToShapes takes its size from given
 * shapes, while resizeArea replaces the fixtures to match a given size. Both write the cached size
 * first and then tell the group grid, which the collision queries depend on.
 */
#include "orlinth/models/AreaSizing.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "orlinth/Engine.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/collision/GroupGrid.h"

namespace orlinth {
namespace {

// Measures shapes (physics units): the union of their boxes under the identity transform.
void shapeBounds(const std::vector<std::shared_ptr<b2Shape>>& shapes, double& width, double& height) {
  b2Transform identity;
  identity.SetIdentity();
  b2AABB total;
  bool any = false;
  for (const auto& s : shapes) {
    if (!s) continue;
    b2AABB box;
    s->ComputeAABB(&box, identity, 0);
    // A new b2AABB has no set corners, so the first box is assigned and only later ones are
    // combined. With no shapes both sizes are 0.
    if (!any) total = box;
    else total.Combine(box);
    any = true;
  }
  width = any ? std::abs(total.lowerBound.x - total.upperBound.x) : 0;
  height = any ? std::abs(total.lowerBound.y - total.upperBound.y) : 0;
}

}  // namespace

void placeArea(Actor& area, double x, double y, double width, double height) {
  area.setX(x + width * 0.5);
  area.setY(y + height * 0.5);
}

void centreAreaOn(Actor& area, const Actor* actor) {
  if (!actor) return;
  // realX and realY are the actor's top-left corner: at 100 with width 32 the area's centre goes
  // to 116.
  area.setX(actor->realX + actor->cacheWidth * 0.5);
  area.setY(actor->realY + actor->cacheHeight * 0.5);
}

AreaShape fitAreaToShapes(Actor& area, const std::vector<std::shared_ptr<b2Shape>>& shapes, int groupID,
                          bool isSensor) {
  AreaShape out;
  // The first shape alone decides the kind. A null first shape or an empty list leaves known false
  // and the area unchanged.
  const b2Shape* first = shapes.empty() ? nullptr : shapes.front().get();
  if (first && first->GetType() == b2Shape::e_polygon) {
    area.addShapeFixtures(shapes, groupID, isSensor);
    double w, h;
    shapeBounds(shapes, w, h);
    // Rounded to the nearest whole pixel: 63.6 becomes 64. The circle's diameter below is kept
    // unrounded, and that branch adds no fixture.
    out = {true, false, std::floor(Engine::toPixelUnits(w) + 0.5), std::floor(Engine::toPixelUnits(h) + 0.5)};
  } else if (first && first->GetType() == b2Shape::e_circle) {
    const double diameter = Engine::toPixelUnits(2 * first->m_radius);
    out = {true, true, diameter, diameter};
  }
  if (out.known) {
    area.cacheWidth = out.width;
    area.cacheHeight = out.height;
    // The grid files members by their cached box, so it must hear of a new size or nearby could
    // miss the area.
    GroupGrid::moved(area);
  }
  return out;
}

void resizeArea(Actor& area, bool isCircle, bool isSensor, double width, double height, double& areaWidth,
                double& areaHeight) {
  // Kept before the fields are overwritten, for the shift at the end. Without a body or fixtures
  // the sizes don't change and the shift is 0.
  const double oldWidth = areaWidth, oldHeight = areaHeight;
  const double w = Engine::toPhysicalUnits(width), h = Engine::toPhysicalUnits(height);
  if (area.body && area.body->GetFixtureList()) {
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    fd.isSensor = isSensor;
    if (isCircle) {
      circle.m_radius = static_cast<float>(w / 2);
      fd.shape = &circle;
    } else {
      box.SetAsBox(static_cast<float>(w / 2), static_cast<float>(h / 2));
      fd.shape = &box;
    }
    area.destroyFixtures();
    // Box2D copies the shape into the fixture, so the local box and circle may go out of scope.
    area.createFixture(fd, GameModel::INHERIT_ID);
    areaWidth = area.cacheWidth = Engine::toPixelUnits(w);
    areaHeight = area.cacheHeight = Engine::toPixelUnits(h);
    GroupGrid::moved(area);
  }
  // Moves by half the growth: from width 100 to 140 adds 20 to x.
  area.setLocation(area.getX() + (areaWidth - oldWidth) * 0.5, area.getY() + (areaHeight - oldHeight) * 0.5);
}

}  // namespace orlinth
