/*
 * Sorts each physics contact into one of two kinds. When exactly one side is a region and the
 * other an ordinary actor, the actor joins the region and notes a region contact; in other
 * pairings each side that has an owner records a plain contact. The end of a contact makes the
 * same choice, so the two branch conditions must stay alike or records would be left behind.
 */
#include "orlinth/models/collision/ActorContacts.h"

#include <box2d/b2_contact.h>

#include "orlinth/models/Actor.h"
#include "orlinth/models/Region.h"

namespace orlinth {

ActorContacts ActorContacts::instance;

namespace {
Actor* ownerOf(b2Fixture* f) { return f ? fixtureActor(*f) : nullptr; }
Region* asRegion(Actor* a) { return a && a->isRegion ? static_cast<Region*>(a) : nullptr; }
bool isTerrain(Actor* a) { return a && a->isTerrainRegion; }

// Every world's contacts reach the actors through this handler.
[[maybe_unused]] const bool installed = (physics::B2ContactListener::handler = &ActorContacts::instance, true);
}  // namespace

void ActorContacts::contactBegan(b2Contact* contact, int key) {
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

void ActorContacts::contactEnded(b2Contact* contact, int key) {
  Actor* a = ownerOf(contact->GetFixtureA());
  Actor* b = ownerOf(contact->GetFixtureB());
  Region* ra = asRegion(a);
  Region* rb = asRegion(b);
  auto regionCheck = [&](Region* region, Actor* actor) {
    // The ending contact has to go first, or the search below would find it and take the actor for
    // still inside.
    actor->removeRegionContact(contact, key);
    bool stillInside = false;
    if (actor->regionContacts && !actor->recycled) {
      // An actor made of several shapes can touch a region through more than one contact. It
      // leaves only when the last of them ends; a recycled actor leaves at once.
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

}  // namespace orlinth
