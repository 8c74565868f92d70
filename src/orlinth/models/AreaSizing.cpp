#include "orlinth/models/AreaSizing.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "orlinth/Engine.h"
#include "orlinth/models/GameModel.h"

namespace orlinth {

void placeArea(Actor& area, double x, double y, double width, double height) {
  area.setX(x + width * 0.5);
  area.setY(y + height * 0.5);
}

void centreAreaOn(Actor& area, const Actor* actor) {
  if (!actor) return;
  area.setX(actor->realX + actor->cacheWidth * 0.5);
  area.setY(actor->realY + actor->cacheHeight * 0.5);
}

void resizeArea(Actor& area, bool isCircle, bool isSensor, double width, double height, double& areaWidth,
                double& areaHeight) {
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
    area.createFixture(fd, GameModel::INHERIT_ID);
    areaWidth = area.cacheWidth = Engine::toPixelUnits(w);
    areaHeight = area.cacheHeight = Engine::toPixelUnits(h);
  }
  area.setLocation(area.getX() + (areaWidth - oldWidth) * 0.5, area.getY() + (areaHeight - oldHeight) * 0.5);
}

}  // namespace orlinth
