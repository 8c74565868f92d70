#include "physics/B2ContactListener.h"

#include <exception>

#include <box2d/b2_contact.h>

#include "orlinth/models/Actor.h"
#include "orlinth/models/Region.h"
#include "physics/BodyRecords.h"
#include "runtime/Trace.h"

namespace physics {

using orlinth::Actor;
using orlinth::Region;

B2ContactListener B2ContactListener::b2_defaultListener;

namespace {
Actor* ownerOf(b2Fixture* f) { return f ? fixtureActor(*f) : nullptr; }
Region* asRegion(Actor* a) { return a && a->isRegion ? static_cast<Region*>(a) : nullptr; }
bool isTerrain(Actor* a) { return a && a->isTerrainRegion; }
}  // namespace

int B2ContactListener::takeKey() {
  // Keys cycle through 0 .. MAX_KEY; a key still held by a live contact is passed over, so that no two live
  // contacts share one (unless every key is held, which leaves the counter's key shared).
  for (int tries = 0; tries <= MAX_KEY; ++tries) {
    int key;
    if (KEY_LOCK <= MAX_KEY) {
      key = KEY_LOCK;
      KEY_LOCK = key + 1;
    } else {
      key = 0;
      KEY_LOCK = 1;
    }
    if (inUse_[key] == 0) return key;
  }
  return KEY_LOCK > MAX_KEY ? 0 : KEY_LOCK;
}

int B2ContactListener::keyOf(const b2Contact* contact) const {
  auto it = keys_.find(contact);
  return it == keys_.end() ? -1 : it->second;
}

void B2ContactListener::BeginContact(b2Contact* contact) {
  // Nothing may leave a Box2D callback: an error is traced and the contact is left unrecorded.
  try {
    if (keys_.count(contact)) return;
    const int key = takeKey();
    keys_[contact] = key;
    ++inUse_[key];
    beginRecorded(contact, key);
  } catch (const std::exception& e) {
    rt::trace(std::string("Error in contact begin: ") + e.what());
  } catch (...) {
    rt::trace("Error in contact begin");
  }
}

void B2ContactListener::beginRecorded(b2Contact* contact, int key) {
  Actor* a = ownerOf(contact->GetFixtureA());
  Actor* b = ownerOf(contact->GetFixtureB());
  Region* ra = asRegion(a);
  Region* rb = asRegion(b);
  if (ra && !rb && b && !isTerrain(b)) {
    ra->addActor(b);
    b->addRegionContact(contact, key);
  } else if (rb && !ra && a && !isTerrain(a)) {
    rb->addActor(a);
    a->addRegionContact(contact, key);
  } else {
    if (a) a->addContact(contact, key);
    if (b) b->addContact(contact, key);
  }
}

void B2ContactListener::EndContact(b2Contact* contact) {
  try {
    auto it = keys_.find(contact);
    if (it == keys_.end()) return;
    const int key = it->second;
    keys_.erase(it);
    if (inUse_[key] > 0) --inUse_[key];
    endRecorded(contact, key);
  } catch (const std::exception& e) {
    rt::trace(std::string("Error in contact end: ") + e.what());
  } catch (...) {
    rt::trace("Error in contact end");
  }
}

void B2ContactListener::endRecorded(b2Contact* contact, int key) {
  Actor* a = ownerOf(contact->GetFixtureA());
  Actor* b = ownerOf(contact->GetFixtureB());
  Region* ra = asRegion(a);
  Region* rb = asRegion(b);
  auto regionCheck = [&](Region* region, Actor* actor) {
    actor->removeRegionContact(contact, key);
    bool stillInside = false;
    if (actor->regionContacts && !actor->recycled) {
      actor->regionContacts->forEach([&](int, b2Contact* const& c) {
        if (stillInside || !c) return;
        if (ownerOf(c->GetFixtureA()) == region || ownerOf(c->GetFixtureB()) == region) stillInside = true;
      });
    }
    if (!stillInside) region->removeActor(actor);
  };
  if (ra && !rb && b && !isTerrain(b)) {
    regionCheck(ra, b);
  } else if (rb && !ra && a && !isTerrain(a)) {
    regionCheck(rb, a);
  } else {
    if (a) a->removeContact(contact, key);
    if (b) b->removeContact(contact, key);
  }
}

}  // namespace physics
