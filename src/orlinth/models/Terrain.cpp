/*
 * Builds a static terrain area on top of the Actor base and keeps its region size. The create
 * function packs its arguments into ActorArgs, and the constructor then adjusts the body and takes
 * the measured size from the collision shapes. Moving, following and resizing are handed to the
 * shared area helpers together with the current region size.
 */
#include "orlinth/models/Terrain.h"

#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "orlinth/Engine.h"
#include "orlinth/models/AreaSizing.h"
#include "orlinth/models/GameModel.h"

namespace orlinth {

std::shared_ptr<Terrain> Terrain::create(Engine* engine, double x, double y,
                                         const std::vector<std::shared_ptr<b2Shape>>& shapes, int groupID,
                                         int fillColor) {
  ActorArgs a;
  a.engine = engine;
  a.ID = -1;
  a.groupID = groupID;
  a.x = x;
  a.y = y;
  // Without an engine there is no top layer to ask for, so layer 0 is used.
  a.layerID = engine ? engine->getTopLayer() : 0;
  a.width = a.height = 1;
  a.isStationary = true;
  // The base class receives just the first shape; the whole list goes to the constructor, which
  // passes it to fitAreaToShapes.
  a.shape = shapes.empty() ? nullptr : shapes.front();
  a.kind = ActorArgs::Kind::Terrain;
  return std::make_shared<Terrain>(a, shapes, fillColor);
}

Terrain::Terrain(const ActorArgs& args, const std::vector<std::shared_ptr<b2Shape>>& shapes, int fill)
    : Actor(args) {
  fillColor = fill;
  alwaysSimulate = true;
  isRegion = false;
  isTerrainRegion = true;
  copy = shapes.empty() ? nullptr : shapes.front();
  if (!body) return;  // without physics a terrain region has no body; it keeps its records only
  body->SetSleepingAllowed(true);
  body->SetAwake(false);
  bodyFlags.ignoreGravity = true;
  body->SetGravityScale(0);
  // When the fit is not known, isCircle stays false and the sizes stay 0. Otherwise the original
  // size is recorded here once, as the size that resetSize goes back to.
  if (const AreaShape fit = fitAreaToShapes(*this, shapes, groupID, false); fit.known) {
    isCircle = fit.isCircle;
    regionWidth = originalWidth = fit.width;
    regionHeight = originalHeight = fit.height;
  }
}

const rt::ClassInfo* Terrain::classInfo() const {
  // The lookup runs on the first call and its result is kept for the rest of the run, so the class
  // must be registered before then.
  static const rt::ClassInfo* info = rt::Registry::instance().find(CLASS_NAME);
  return info;
}

void Terrain::setLocation(double x, double y) { placeArea(*this, x, y, regionWidth, regionHeight); }

void Terrain::follow(Actor* actor) { centreAreaOn(*this, actor); }

void Terrain::setRegionSize(double width, double height) {
  resizeArea(*this, isCircle, false, width, height, regionWidth, regionHeight);
}

RT_REGISTER {
  rt::ClassBuilder<Terrain>(Terrain::CLASS_NAME, Actor::CLASS_NAME)
      .field("isCircle", &Terrain::isCircle)
      .field("fillColor", &Terrain::fillColor)
      .field("regionWidth", &Terrain::regionWidth)
      .field("regionHeight", &Terrain::regionHeight)
      .method("getFillColor", &Terrain::getFillColor)
      .method("resetSize", &Terrain::resetSize)
      .method("setRegionDiameter", &Terrain::setRegionDiameter)
      .method("setRegionSize", &Terrain::setRegionSize);
}

}  // namespace orlinth
