/*
 * Collects the entries and exits of actors as they are reported and announces them to listeners
 * once per update. addActor and removeActor change the set of contained ids at once but only queue
 * the announcement; innerUpdate then empties the queues, entries first. With physics the region is
 * sized from its shapes, while without physics it uses a rounded box, and innerUpdate itself finds
 * the actors that no longer touch it. Moving and resizing go through area helpers that take the
 * region's current size.
 */
#include "orlinth/models/Region.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "orlinth/Engine.h"
#include "orlinth/models/AreaSizing.h"
#include "orlinth/Input.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Terrain.h"
#include "orlinth/models/collision/Mask.h"
#include "runtime/ListenerList.h"

namespace orlinth {

namespace {
// Rounds halves upwards: 10.5 gives 11.
double round1(double v) { return std::floor(v + 0.5); }
}  // namespace

// Builds the arguments for the Actor base. With physics the size is a nominal 1 x 1 and only the
// first shape is passed on, the real size being fitted in the constructor; without physics the
// size comes from the bounds, or is 0 when there are none.
ActorArgs Region::argsFor(Engine* engine, double x, double y, const std::vector<std::shared_ptr<b2Shape>>& shapes,
                          const std::optional<platform::Rectangle>& bounds) {
  ActorArgs a;
  a.engine = engine;
  a.ID = -1;
  a.groupID = GameModel::REGION_ID;
  a.x = x;
  a.y = y;
  a.layerID = engine ? engine->getTopLayer() : 0;
  if (Engine::NO_PHYSICS) {
    a.width = bounds ? bounds->width : 0;
    a.height = bounds ? bounds->height : 0;
  } else {
    a.width = a.height = 1;
    a.shape = shapes.empty() ? nullptr : shapes.front();
  }
  a.typeID = 0;
  a.autoScale = Engine::NO_PHYSICS;
  a.kind = ActorArgs::Kind::Region;
  return a;
}

std::shared_ptr<Region> Region::create(Engine* engine, double x, double y,
                                       const std::vector<std::shared_ptr<b2Shape>>& shapes,
                                       std::optional<platform::Rectangle> simpleBounds) {
  return std::make_shared<Region>(argsFor(engine, x, y, shapes, simpleBounds), shapes, simpleBounds);
}

Region::Region(const ActorArgs& args, const std::vector<std::shared_ptr<b2Shape>>& shapes,
               std::optional<platform::Rectangle> bounds)
    : Actor(args) {
  alwaysSimulate = true;
  isRegion = true;
  isTerrainRegion = false;
  solid = false;
  if (view) view->setName("Region");
  simpleBounds = bounds;
  copy = shapes.empty() ? nullptr : shapes.front();
  if (!Engine::NO_PHYSICS && body) {
    // The body starts asleep and without gravity, so the region does not fall out of its place.
    body->SetSleepingAllowed(true);
    body->SetAwake(false);
    bodyFlags.ignoreGravity = true;
    body->SetGravityScale(0);
    // When no size can be fitted, the region's width and height keep their initial 0.
    if (const AreaShape fit = fitAreaToShapes(*this, shapes, GameModel::INHERIT_ID, true); fit.known) {
      isCircle = fit.isCircle;
      regionWidth = originalWidth = fit.width;
      regionHeight = originalHeight = fit.height;
    }
  }
  if (Engine::NO_PHYSICS) {
    // The original size is kept beside the current one so that resetSize can return to it.
    regionWidth = originalWidth = cacheWidth = round1(std::abs(args.width));
    regionHeight = originalHeight = cacheHeight = round1(std::abs(args.height));
    currOffsetX = -cacheWidth / 2;
    currOffsetY = -cacheHeight / 2;
    // The position arrives in physics units and is scaled up here, unlike the width and height,
    // which are used as given.
    resetReal(args.x * Engine::physicsScale, args.y * Engine::physicsScale);
  }
}

const rt::ClassInfo* Region::classInfo() const {
  static const rt::ClassInfo* info = rt::Registry::instance().find(CLASS_NAME);
  return info;
}

// Tests by id, and a null actor is never inside.
bool Region::containsActor(const Actor* actor) const { return actor && containedActors.has(actor->ID); }

namespace {
int indexOf(const std::vector<std::shared_ptr<Actor>>& list, const Actor* a) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == a) return static_cast<int>(i);
  return -1;
}
}  // namespace

// Repeated reports of an actor already inside are ignored, so several touching fixtures cause one
// entry.
void Region::addActor(Actor* actor) {
  if (!actor || actor->ID == -1 || destroyed) return;
  if (containedActors.has(actor->ID)) return;
  // Only actors held by the engine's handles can be announced.
  auto handle = std::static_pointer_cast<Actor>(actor->weak_from_this().lock());
  if (!handle) return;
  containedActors.set(actor->ID, actor->ID);
  // An actor that left and came back before the update cancels its pending exit, and listeners
  // hear of neither.
  const int i = indexOf(justRemoved, actor);
  if (i >= 0) {
    justRemoved.erase(justRemoved.begin() + i);
    return;
  }
  justAdded.push_back(handle);
}

// A pending entry is left in justAdded, so an actor that enters and leaves between two updates is
// announced as both, in that order.
void Region::removeActor(Actor* actor) {
  if (!actor || actor->ID == -1 || destroyed) return;
  if (indexOf(justRemoved, actor) >= 0) return;
  auto handle = std::static_pointer_cast<Actor>(actor->weak_from_this().lock());
  containedActors.remove(actor->ID);
  if (handle) justRemoved.push_back(handle);
}

void Region::innerUpdate(double, bool) {
  if (destroyed) return;
  clearCollisionInfoList();
  if (Engine::NO_PHYSICS && engine && HITBOX) {
    for (int id : containedActors.keys()) {
      ActorPtr a = engine->getActor(id);
      if (!a || !a->HITBOX) continue;
      // Only departures are looked for here; removeActor queues them, so they are announced
      // further down in this same update.
      if (!HITBOX->collide(*a->HITBOX)) removeActor(a.get());
    }
  }
  // The last entry queued is announced first. Each is taken off before its listeners run, so a
  // listener may cause further entries without upsetting the loop, and these are announced in the
  // same pass.
  while (!justAdded.empty()) {
    ActorPtr a = std::move(justAdded.back());
    justAdded.pop_back();
    if (!a) continue;
    const rt::Value v[] = {a->self()};
    walk(whenActorEntersListeners, v);
  }
  // Runs after the entries; an entry caused by an exit listener waits in justAdded for the next
  // update.
  while (!justRemoved.empty()) {
    ActorPtr a = std::move(justRemoved.back());
    justRemoved.pop_back();
    if (!a) continue;
    const rt::Value v[] = {a->self()};
    walk(whenActorExitsListeners, v);
  }
  // The state advances only while somebody listens, as each step is derived from the previous
  // state.
  if (mouseOverListeners && !mouseOverListeners->empty()) {
    mouseState = nextMouseState(mouseState, isMouseOver());
    const rt::Value v[] = {rt::Conv<MouseState>::to(mouseState)};
    walk(mouseOverListeners, v);
  }
}

// Converts the mouse to scene pixels first: mouse x 300 with camera x -100 at scale 2 gives 200.
// The left and top edges count as inside, the right and bottom ones do not, and a circular region
// is tested by its box.
bool Region::isMouseOver() {
  const double mx = (Input::mouseX - Engine::cameraX) / Engine::SCALE;
  const double my = (Input::mouseY - Engine::cameraY) / Engine::SCALE;
  const double x = getX(), y = getY();
  return x <= mx && y <= my && mx < x + regionWidth && my < y + regionHeight;
}

void Region::setLocation(double x, double y) { placeArea(*this, x, y, regionWidth, regionHeight); }

void Region::follow(Actor* actor) { centreAreaOn(*this, actor); }

// resetSize and setRegionDiameter come through here too, so a change to resizing reaches all
// three.
void Region::setRegionSize(double width, double height) {
  resizeArea(*this, isCircle, true, width, height, regionWidth, regionHeight);
}

RT_REGISTER {
  rt::ClassBuilder<Region>(Region::CLASS_NAME, Actor::CLASS_NAME)
      .field("isCircle", &Region::isCircle)
      .field("regionWidth", &Region::regionWidth)
      .field("regionHeight", &Region::regionHeight)
      .field("originalWidth", &Region::originalWidth)
      .field("originalHeight", &Region::originalHeight)
      .field("whenActorEntersListeners", &Region::whenActorEntersListeners)
      .field("whenActorExitsListeners", &Region::whenActorExitsListeners)
      .method("resetSize", &Region::resetSize)
      .method("setRegionDiameter", &Region::setRegionDiameter)
      .method("setRegionSize", &Region::setRegionSize)
      .rawMethod("containsActor", [](Region& r, rt::Args a) {
        // A call without an argument is treated as a null actor and gives false.
        return rt::Value(r.containsActor(a.empty() ? nullptr : a[0].as<Actor>().get()));
      });
}

}  // namespace orlinth
