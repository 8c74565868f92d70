// Listener walks, collision routing, sound completion and the group lookups of the engine.
#include <box2d/b2_fixture.h>

#include "orlinth/Engine.h"
#include "orlinth/models/Actor.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/SoundChannel.h"
#include "orlinth/models/collision/Collision.h"
#include "physics/BodyRecords.h"
#include "physics/PhysicsWorld.h"

namespace orlinth {

// ---- collision routing ----

namespace {

// The group of one side in physics mode: the fixture's group (its body's when it inherits), the side actor's
// when there is no fixture.
int physicsGroupOf(const b2Fixture* fixture, const Actor* sideActor) {
  if (!fixture) return sideActor ? sideActor->groupID : 0;
  return physics::fixtureGroup(*fixture);
}

// The list under first then second, or null.
rt::ListPtr listenersOf(CollisionListenerTable& table, int first, int second) {
  auto outer = table.find(first);
  if (outer == table.end()) return nullptr;
  auto inner = outer->second.find(second);
  return inner == outer->second.end() ? nullptr : inner->second;
}

// A list that a walk left empty is dropped, so that a later registration starts a new one.
void dropIfEmpty(CollisionListenerTable& table, int first, int second, const rt::ListPtr& list) {
  if (!list->empty()) return;
  auto outer = table.find(first);
  if (outer == table.end()) return;
  auto inner = outer->second.find(second);
  if (inner != outer->second.end() && inner->second == list) outer->second.erase(inner);
}

}  // namespace

void Engine::handleCollision(Actor& actor, Collision& record) {
  Actor* other = record.otherActor.get();
  if (!other) return;  // a record without its other side cannot be routed

  const int type1 = actor.typeID;
  const int type2 = other->typeID;
  int group1, group2;
  if (NO_PHYSICS) {
    group1 = record.groupA + Actor::GROUP_OFFSET;
    group2 = record.groupB + Actor::GROUP_OFFSET;
  } else {
    group1 = physicsGroupOf(record.thisShape, record.thisActor.get()) + Actor::GROUP_OFFSET;
    group2 = physicsGroupOf(record.otherShape, record.otherActor.get()) + Actor::GROUP_OFFSET;
  }

  if (tables.collisionPairs) {
    auto* mine = tables.collisionPairs->find(actor.ID);
    if (!mine) {
      tables.collisionPairs->set(actor.ID, {});
      mine = tables.collisionPairs->find(actor.ID);
    }
    if (!tables.collisionPairs->find(other->ID)) tables.collisionPairs->set(other->ID, {});
    auto* theirs = tables.collisionPairs->find(other->ID);
    mine = tables.collisionPairs->find(actor.ID);  // the insertion above may have moved it
    if (mine->has(other->ID) || theirs->has(actor.ID)) return;
  }

  const rt::Value forward(std::static_pointer_cast<rt::Object>(record.weak_from_this().lock()));
  // The reverse record comes from the pool and goes back to it after the walk unless a listener kept it.
  auto walkReverse = [&](const rt::ListPtr& list) {
    CollisionPtr swapped = Collision::get();
    record.switchData(swapped.get());
    {
      const rt::Value value(std::static_pointer_cast<rt::Object>(swapped));
      invokeListeners(list, value);
    }
    if (swapped.use_count() == 1) {
      if (record.linkedCollision.lock() == swapped) record.linkedCollision.reset();
      Collision::recycle(swapped);
    }
  };

  if (tables.collisionListeners) {
    CollisionListenerTable& table = *tables.collisionListeners;
    if (type1 >= 0 || type2 >= 0) {
      if (!record.otherCollidedWithTerrain) {
        if (auto list = listenersOf(table, type1, type2)) {
          invokeListeners(list, forward);
          dropIfEmpty(table, type1, type2, list);
        }
      }
      if (type1 != type2) {
        if (auto list = listenersOf(table, type2, type1)) {
          walkReverse(list);
          dropIfEmpty(table, type2, type1, list);
        }
      }
    }
    if (group1 > 0 && group2 > 0) {
      if (auto list = listenersOf(table, group1, group2)) {
        invokeListeners(list, forward);
        dropIfEmpty(table, group1, group2, list);
      }
      if (group1 != group2) {
        if (auto list = listenersOf(table, group2, group1)) {
          walkReverse(list);
          dropIfEmpty(table, group2, group1, list);
        }
      }
    }
  }

  if (tables.collisionPairs) {
    if (auto* mine = tables.collisionPairs->find(actor.ID)) mine->set(other->ID, false);
    if (auto* theirs = tables.collisionPairs->find(other->ID)) theirs->set(actor.ID, false);
  }
}

// ---- sound completion ----

void Engine::soundFinished(int channelNum) {
  if (channelNum < 0 || channelNum >= static_cast<int>(channels.size()) || !channels[channelNum]) return;
  SoundChannel& channel = *channels[channelNum];
  if (tables.soundListeners) {
    // Both lists are looked up before either runs.
    const rt::Value byChannel = tables.soundListeners->get(rt::Value(channelNum));
    rt::Value bySound;
    if (channel.currentClip)
      bySound = tables.soundListeners->get(rt::Value(std::static_pointer_cast<rt::Object>(channel.currentClip)));
    if (auto list = byChannel.asList()) invokeListeners(list);
    if (auto list = bySound.asList()) invokeListeners(list);
  }
  channel.currentSound = nullptr;
}

// ---- groups ----

GroupPtr Engine::getGroup(int groupID, const Actor* actor) const {
  if (!tables.groups) return nullptr;
  const int id = (groupID == GameModel::INHERIT_ID && actor) ? actor->getGroupID() : groupID;
  auto it = tables.groups->find(id);
  return it == tables.groups->end() ? nullptr : it->second;
}

GroupPtr Engine::getGroupByName(const std::string& name) const {
  if (tables.reverseGroups) {
    auto it = tables.reverseGroups->find(name);
    if (it != tables.reverseGroups->end() && it->second) return it->second;
  }
  return getGroup(GameModel::ACTOR_ID);
}

}  // namespace orlinth
