// The simple collision mode of an actor: queries against groups of masks, pooled mirrored records, and the
// pixel-stepped mover with its dispatch.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "orlinth/Engine.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/Scene.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/collision/Collision.h"
#include "orlinth/models/collision/GroupGrid.h"
#include "orlinth/models/collision/Hitbox.h"

namespace orlinth {

namespace {
constexpr int kTileActorID = 100000000;  // Utils.INTEGER_MAX: the tile-grid actor of a layer
constexpr double kDefaultCell = 32;      // grid cells when no scene gives a tile size
constexpr size_t kGridFrom = 64;         // smaller groups are walked whole: quicker than the grid

// The slots of the group whose boxes may touch the actor's box, ascending; null when the whole list must be walked
// (grid off, or a box over too many cells). Not reentrant: the queries call nothing that queries again. The actor
// itself may be missing or found where it stood before its test position (probeAt): the callers skip it.
const std::vector<int>* nearby(Engine& engine, Group& g, const Actor& a) {
  // Null and an empty vector mean different things to forNearby: null sends it over the whole
  // list, while an empty vector means no member can touch.
  if (!GroupGrid::enabled() || g.list.size() < kGridFrom) return nullptr;
  // One buffer serves all calls, so the returned pointer's contents last only until the next
  // query.
  static std::vector<int> slots;
  const double cell = engine.scene && engine.scene->tileWidth > 0 ? engine.scene->tileWidth : kDefaultCell;
  const int width = Engine::sceneWidth > 0 ? Engine::sceneWidth : Engine::screenWidth;
  const int height = Engine::sceneHeight > 0 ? Engine::sceneHeight : Engine::screenHeight;
  GroupGrid& grid = GroupGrid::of(g, cell, width, height);
  if (!grid.candidates(a.colX, a.colY, a.colX + a.cacheWidth, a.colY + a.cacheHeight, slots)) return nullptr;
#ifndef NDEBUG
  // Every other member whose box touches is a candidate (a box changed behind the grid's back would break this).
  for (size_t i = 0; GroupGrid::checked() && i < g.list.size(); ++i) {
    const Actor* c = g.list[i].get();
    // These are the same closed comparisons as in boxTest, so members that share only an edge must
    // be among the candidates too.
    const bool touches = c && c != &a && a.colX <= c->colX + c->cacheWidth && c->colX <= a.colX + a.cacheWidth &&
                         a.colY <= c->colY + c->cacheHeight && c->colY <= a.colY + a.cacheHeight;
    if (touches) assert(std::binary_search(slots.begin(), slots.end(), int(i)));
  }
#endif
  return &slots;
}

// Calls visit(member) for each member that may touch the actor, in list order, until it returns true.
template <class Visit>
void forNearby(Engine& engine, Group& g, const Actor& a, Visit&& visit) {
  if (const std::vector<int>* slots = nearby(engine, g, a)) {
    for (int i : *slots)
      if (visit(g.list[size_t(i)].get())) return;
    return;
  }
  for (size_t i = 0; i < g.list.size(); ++i)
    if (visit(g.list[i].get())) return;
}
}

Mask* Actor::set_shape(const MaskPtr& mask) {
  // Setting the current mask again is a no-op, so its link to this actor is not cut. Otherwise the
  // old mask is released before the new one is bound. A null mask leaves maskTest to work with
  // HITBOX.
  if (mask == _mask) return _mask.get();
  if (_mask) _mask->assignTo(nullptr);
  _mask = mask;
  if (_mask) _mask->assignTo(this);
  return _mask.get();
}

// Edges count as touching: a box at 0 with width 32 meets one at 32 but not one at 33. The mover
// relies on colX and colY standing at the probed position here.
bool Actor::boxTest(const Actor& b) const {
  return colX <= b.colX + b.cacheWidth && b.colX <= colX + cacheWidth && colY <= b.colY + b.cacheHeight &&
         b.colY <= colY + cacheHeight;
}

// Expects boxTest to have passed. An actor with its own mask tests it against the other's mask, or
// the other's HITBOX. If neither has a mask, the touching boxes are the hit and colMask becomes
// null. If only the other has one, it is tested against this actor's HITBOX. A miss leaves colMask
// as it was.
bool Actor::maskTest(Actor& c) {
  if (_mask) {
    Mask* m = c._mask ? c._mask.get() : c.HITBOX.get();
    if (!m) return false;
    if (_mask->collide(*m)) {
      colMask = m;
      return true;
    }
    return false;
  }
  if (!c._mask) {
    colMask = nullptr;
    return true;
  }
  if (HITBOX && c._mask->collide(*HITBOX)) {
    colMask = c._mask.get();
    return true;
  }
  return false;
}

// Returns the first member hit in list order with the actor placed at (x, y). On a hit colMask
// keeps the mask that was struck; on a miss it gets its earlier value back.
Actor* Actor::collide(int groupID_, double x, double y) {
  if (!engine || destroyed) return nullptr;
  auto g = engine->getGroup(groupID_, nullptr);
  if (!g) return nullptr;
  // The true position is parked in _x and _y while probeAt shifts the actor. From here to
  // resetReal there must be no early return, or the actor would stay at the probed place.
  _x = realX;
  _y = realY;
  probeAt(x, y);
  Actor* hit = nullptr;
  Mask* savedColMask = colMask;
  forNearby(*engine, *g, *this, [&](Actor* c) {
    if (!c || c->recycled || c->destroyed || c == this || !c->collidable || !boxTest(*c)) return false;
    if (!maskTest(*c)) return false;
    hit = c;
    return true;
  });
  if (!hit) colMask = savedColMask;
  resetReal(_x, _y);
  return hit;
}

// Like collide, but it gathers every hit and appends to the list without clearing it. An actor
// already listed is not added twice. colMask is always restored, so callers can't read the struck
// mask from it afterwards.
void Actor::collideInto(int groupID_, double x, double y, std::vector<Actor*>& list) {
  if (!engine || destroyed) return;
  auto g = engine->getGroup(groupID_, nullptr);
  if (!g) return;
  _x = realX;
  _y = realY;
  probeAt(x, y);
  Mask* savedColMask = colMask;
  forNearby(*engine, *g, *this, [&](Actor* c) {
    if (!c || c->recycled || c->destroyed || c == this || !c->collidable || !boxTest(*c)) return false;
    if (maskTest(*c) && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
    return false;
  });
  colMask = savedColMask;
  resetReal(_x, _y);
}

// A text value names one group; any other value means the groups in HITBOX's collideTypes. The
// hits go into collidedList.
Actor* Actor::collideTypes(const rt::Value& types, double x, double y) {
  const size_t before = collidedList.size();
  if (types.isText()) {
    collideInto(types.toInt(), x, y, collidedList);
  } else {
    if (!HITBOX) return nullptr;
    // A copy, on the stack for the usual few groups: the walk may change masks.
    const std::vector<int>& types = HITBOX->collideTypes;
    const size_t count = types.size();
    constexpr size_t kOnStack = 8;
    int onStack[kOnStack];
    std::vector<int> onHeap;
    const int* groups = onStack;
    if (count <= kOnStack) {
      std::copy(types.begin(), types.end(), onStack);
    } else {
      onHeap = types;
      groups = onHeap.data();
    }
    // Regions are left out because the mover probes them itself through collide and hands the
    // actor to them.
    for (size_t i = 0; i < count; ++i)
      if (groups[i] != GameModel::REGION_ID) collideInto(groups[i], x, y, collidedList);
  }
  // Only newly added actors count as a hit. A sensor met at one pixel step is still listed at the
  // next, so it gives null there and no second record. Callers that want it reported again must
  // clear the list first.
  return collidedList.size() > before ? collidedList.back() : nullptr;
}

// Tests one given actor, whatever its group. Both sides must be collidable, and neither colMask
// nor the position is changed afterwards.
Actor* Actor::collideWith(Actor* other, double x, double y) {
  if (!other || destroyed) return nullptr;
  _x = realX;
  _y = realY;
  probeAt(x, y);
  Mask* savedColMask = colMask;
  const bool hit = boxTest(*other) && collidable && other->collidable && maskTest(*other);
  colMask = savedColMask;
  resetReal(_x, _y);
  return hit ? other : nullptr;
}

// ---- records ----

void Actor::clearCollisionInfoList() {
  // Records are only flagged here, not taken out, so addCollision can revive a pair that still
  // touches after the move.
  if (collisionsCount < 1 || !simpleCollisions) return;
  simpleCollisions->forEach([](int, const CollisionPtr& r) {
    if (!r) return;
    r->remove = true;
    if (auto twin = r->linkedCollision.lock()) {
      // The other actor's mirrored record may not have reached its listeners yet. In that case it
      // is kept until handleCollisionsSimple has delivered it once.
      if (twin->delivered) twin->remove = true;
      else twin->removeOnceDelivered = true;
    }
  });
}

// listChecked is an index into collidedList, so the two are reset together; a stale index would
// make getAllCollisionInfo skip new hits.
void Actor::clearCollidedList() {
  collidedList.clear();
  listChecked = 0;
}

// Gives the table key of the first record for this pair of masks in either order, or -1. The walk
// can't be stopped, so later records are passed over once a key is found.
int Actor::alreadyCollided(Mask* a, Mask* b) const {
  if (!simpleCollisions) return -1;
  int found = -1;
  const_cast<CollisionTable&>(*simpleCollisions).forEach([&](int key, const CollisionPtr& r) {
    if (found >= 0 || !r) return;
    if ((r->maskA == a && r->maskB == b) || (r->maskA == b && r->maskB == a)) found = key;
  });
  return found;
}

// Keeps one record per mask pair. A new pair takes the next key, collisionsCount; a known pair has
// its record replaced under the same key, and the count stays.
CollisionPtr Actor::addCollision(const CollisionPtr& c) {
  if (!simpleCollisions) return c;
  const int k = alreadyCollided(c->maskA, c->maskB);
  if (k == -1) {
    simpleCollisions->set(collisionsCount, c);
    ++collisionsCount;
    return c;
  }
  CollisionPtr e = simpleCollisions->get(k);
  if (e) {
    // The mirror held by the other actor is refreshed from the new record and loses its removal
    // flags, which undoes clearCollisionInfoList for a contact that goes on.
    if (auto twin = e->linkedCollision.lock()) {
      c->switchData(twin.get());
      twin->remove = twin->removeOnceDelivered = false;
    }
    c->remove = c->removeOnceDelivered = false;
    if (e != c) Collision::recycle(e);
  }
  simpleCollisions->set(k, c);
  return c;
}

void Actor::fillCollisionInfo(Collision& c, Actor* other, double dx, double dy) {
  // A region gets no record. Leaving thisActor unset is the signal by which getAllCollisionInfo
  // knows to recycle it.
  if (other->isRegion) {
    static_cast<Region*>(other)->addActor(this);
    return;
  }
  c.thisActor = c.actorA = std::static_pointer_cast<Actor>(weak_from_this().lock());
  c.otherActor = c.actorB = std::static_pointer_cast<Actor>(other->weak_from_this().lock());
  // The caller must set colMask to the other actor's mask first; maskB, the solid flags and the
  // bounds are taken from it.
  c.maskA = _mask.get();
  c.maskB = colMask;
  const bool aSolid = _mask && _mask->solid;
  const bool bSolid = colMask && colMask->solid;
  c.solidCollision = aSolid && bSolid;
  if (_mask) {
    Mask* g = _mask->lastCheckedMask ? _mask->lastCheckedMask : _mask.get();
    c.groupA = g->groupID;
    c.groupB = g->lastColID;
  }
  int response = 0;  // 1 sensor, 2 solid
  // A response set for the two groups overrides the masks: "sensor" makes the contact non-solid,
  // and any other text makes it solid even if a mask is not.
  if (const std::string* r = Collision::findResponse(getGroupID(), other->getGroupID())) {
    response = *r == "sensor" ? 1 : 2;
    c.solidCollision = response == 2;
  }
  if (colMask) {
    c.useBounds = true;
    c.bounds = colMask->lastBounds;
  }
  const bool tile = other->ID == kTileActorID;
  if (dx != 0) {
    // Ordinary actors are compared by position, the tile grid by direction of travel. Moving right
    // into a tile with dx = 1 gives left = false and right = true, so thisFromRight and
    // otherFromLeft are set.
    const bool left = tile ? dx < 0 : other->colX < colX;
    const bool right = tile ? dx > 0 : colX < other->colX;
    c.thisFromLeft = left;
    c.thisFromRight = right;
    c.otherFromLeft = !left;
    c.otherFromRight = !right;
    c.thisFromTop = c.thisFromBottom = c.otherFromTop = c.otherFromBottom = false;
  }
  if (dy != 0) {
    const bool top = tile ? dy < 0 : other->colY < colY;
    const bool bottom = tile ? dy > 0 : colY < other->colY;
    c.thisFromTop = top;
    c.thisFromBottom = bottom;
    c.otherFromTop = !top;
    c.otherFromBottom = !bottom;
    c.thisFromLeft = c.thisFromRight = c.otherFromLeft = c.otherFromRight = false;
  }
  c.thisCollidedWithActor = true;
  c.thisCollidedWithTile = tile;
  // The group response decides first; without one, the other side counts as a sensor when its mask
  // is missing or not solid.
  c.thisCollidedWithSensor = response == 1 ? true : response == 2 ? false : !bSolid;
  c.thisCollidedWithTerrain = false;
  c.otherCollidedWithActor = true;
  c.otherCollidedWithTile = tile;
  c.otherCollidedWithSensor = !aSolid;
  c.otherCollidedWithTerrain = false;
}

// Turns the hits not yet handled into records on both actors. It returns the last solid one, or
// null when only sensors and regions were met, which lets the mover carry on.
CollisionPtr Actor::getAllCollisionInfo(double dx, double dy) {
  CollisionPtr result;
  while (listChecked < static_cast<int>(collidedList.size())) {
    Actor* other = collidedList[listChecked];
    CollisionPtr c = Collision::get();
    // collideInto put colMask back, so it is set again for each hit. It is null for an actor that
    // has only a HITBOX, and then no bounds are filled in.
    colMask = other->_mask.get();
    fillCollisionInfo(*c, other, dx, dy);
    if (!c->thisActor) {
      // A region took the actor in; nothing to record.
      Collision::recycle(c);
      ++listChecked;
      continue;
    }
    addCollision(c);
    // A replaced record may have taken over a living mirror; only one without a link gets a new
    // mirror in the other actor's table.
    if (c->linkedCollision.expired()) {
      CollisionPtr m = Collision::get();
      c->switchData(m.get());
      other->addCollision(m);
    }
    if (c->solidCollision) result = c;
    ++listChecked;
  }
  return result;
}

// ---- the mover ----

void Actor::moveActorBy(double dx, double dy, bool testCollisions, bool sweep) {
  // Each axis is settled on its own, x before y. A move of (0, 0) returns before the clearing, so
  // the existing records stay.
  if (destroyed || (dx == 0 && dy == 0)) return;
  clearCollisionInfoList();
  clearCollidedList();
  if (!testCollisions) {
    realX += dx;
    realY += dy;
    resetReal(realX, realY);
    return;
  }
  const rt::Value groups(true);
  if (dx != 0) {
    // The probe is rounded to a whole pixel in the direction of travel: from 10.25 with dx = 2.5
    // it tests 13, while realX becomes 12.75.
    const double target = dx > 0 ? std::ceil(realX + dx) : std::floor(realX + dx);
    // If the target is free, one probe is enough and the whole move is applied. That probe can't
    // see a thin obstacle between start and target, so sweep forces the pixel steps.
    if (!collidable) {
      realX += dx;
    } else if (!sweep && !collideTypes(groups, target, realY)) {
      realX += dx;
    } else {
      // The target probe has already listed its hits. Unless they are dropped, collideTypes would
      // not report those actors during the steps.
      clearCollidedList();
      while (dx != 0) {
        // Steps are at most one pixel, with the fraction last: 2.5 becomes 1, 1 and 0.5, which
        // brings dx exactly to 0 and ends the loop.
        const double step = dx >= 1 ? 1 : dx <= -1 ? -1 : dx;
        const double x = step > 0 ? std::ceil(realX + step) : std::floor(realX + step);
        if (Actor* r = collide(GameModel::REGION_ID, x, realY); r && r->isRegion) static_cast<Region*>(r)->addActor(this);
        if (collideTypes(groups, x, realY)) {
          // Only a solid record stops the actor. Sensors are recorded and the step is still taken.
          if (CollisionPtr rec = getAllCollisionInfo(step, 0)) {
            xSpeed = 0;
            // The actor is set against the near edge of the struck bounds. Moving right to
            // bounds.x = 100 with adjustByWidth(true) at 31.5 gives 100 - 32 = 68. The rest of dx
            // is dropped.
            if (rec->useBounds) {
              if (step > 0) realX = rec->bounds.x - std::ceil(adjustByWidth(true));
              else realX = rec->bounds.x + rec->bounds.width + std::floor(adjustByWidth(false));
            }
            break;
          }
        }
        dx -= step;
        realX += step;
      }
    }
  }
  if (dy != 0) {
    const double target = dy > 0 ? std::ceil(realY + dy) : std::floor(realY + dy);
    // An actor met along x may block y as well, so it must be reportable again. The y probes use
    // the realX just settled.
    clearCollidedList();
    if (!collidable) {
      realY += dy;
    } else if (!sweep && !collideTypes(groups, realX, target)) {
      realY += dy;
    } else {
      clearCollidedList();
      while (dy != 0) {
        const double step = dy >= 1 ? 1 : dy <= -1 ? -1 : dy;
        const double y = step > 0 ? std::ceil(realY + step) : std::floor(realY + step);
        if (Actor* r = collide(GameModel::REGION_ID, realX, y); r && r->isRegion) static_cast<Region*>(r)->addActor(this);
        if (collideTypes(groups, realX, y)) {
          if (CollisionPtr rec = getAllCollisionInfo(0, step)) {
            ySpeed = 0;
            if (rec->useBounds) {
              if (step > 0) realY = rec->bounds.y - std::ceil(adjustByHeight(true));
              else realY = rec->bounds.y + rec->bounds.height + std::floor(adjustByHeight(false));
            }
            break;
          }
        }
        dy -= step;
        realY += step;
      }
    }
  }
  resetReal(realX, realY);
}

void Actor::moveActorTo(double x, double y, bool testCollisions, bool sweep) {
  moveActorBy(x - realX, y - realY, testCollisions, sweep);
}

void Actor::moveActorTowards(double x, double y, double distance, bool testCollisions, bool sweep) {
  // The direction is scaled to length distance, not capped at the target: an offset of (3, 4) with
  // distance 10 moves by (6, 8). At the target itself the offset stays (0, 0) and nothing moves.
  double px = x - realX, py = y - realY;
  const double len = std::sqrt(px * px + py * py);
  if (len > 0) {
    px = px / len * distance;
    py = py / len * distance;
  }
  moveActorBy(px, py, testCollisions, sweep);
}

void Actor::handleCollisionsSimple() {
  if (collisionsCount < 1 || !simpleCollisions) return;
  // A copy of the pointer keeps the table alive if a listener makes the actor drop it.
  auto table = simpleCollisions;
  table->forEach([&](int, const CollisionPtr& r) {
    // destroyed is read again for each record, since a listener may destroy the actor midway.
    if (!r || r->remove || destroyed) return;
    lastCollided = r->otherActor;
    const rt::Value v[] = {rt::Value(std::static_pointer_cast<rt::Object>(r))};
    walk(collisionListeners, v);
    if (engine && !destroyed) engine->handleCollision(*this, *r);
    // Set after the listeners have run; clearCollisionInfoList on the other actor reads it to
    // decide whether this record may go at once.
    r->delivered = true;
    if (r->removeOnceDelivered) r->remove = true;
  });
}

}  // namespace orlinth
