// Contacts through Box2D: keys, regions, terrain, collision records and their dispatch, recycling under load.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "../support/ActorWorld.h"
#include "orlinth/io/Xml.h"
#include "orlinth/models/actor/Group.h"
#include "orlinth/models/collision/ActorContacts.h"
#include "orlinth/models/Region.h"
#include "orlinth/models/Terrain.h"
#include "runtime/Function.h"
#include "runtime/Trace.h"

using namespace orlinth;
using actortest::ActorWorld;

namespace {
// Counts calls of a listener and keeps the arguments of the last one.
struct Recorder {
  int calls = 0;
  std::vector<rt::Value> last;
  rt::Value fn() {
    return rt::Value(rt::fn([this](rt::Args a) {
      ++calls;
      last.assign(a.begin(), a.end());
    }));
  }
};
}  // namespace

// Two touching pairs stand far apart, so each actor has a single contact. The counter is then
// wound back to the key the first pair still holds, which must be passed over.
TEST(ContactKeys, AKeyHeldByALiveContactIsNotHandedOutAgain) {
  ActorWorld w;
  auto ship = w.addType(10, "Ship", 5, 0);
  ActorPtr a = w.engine->createActorOfType(ship, 100, 100, 0);
  ActorPtr b = w.engine->createActorOfType(ship, 110, 100, 0);
  // Box2D finds contacts inside its step, so overlapping actors have none recorded until the world
  // has been stepped.
  w.step();
  ASSERT_EQ(a->contactCount, 1);
  b2Contact* held = nullptr;
  // The count of one asserted above makes this unambiguous: the loop keeps the last contact it
  // sees, and there is just one.
  a->contacts->forEach([&](int, b2Contact* const& c) { held = c; });
  const int key = physics::B2ContactListener::b2_defaultListener.keyOf(held);
  // keyOf gives -1 for a contact that holds no key, so a key of zero or more means the contact was
  // recorded.
  ASSERT_GE(key, 0);
  // The counter comes round to the held key: the next contact must get another one.
  physics::B2ContactListener::KEY_LOCK = key;
  ActorPtr c = w.engine->createActorOfType(ship, 300, 300, 0);
  ActorPtr d = w.engine->createActorOfType(ship, 310, 300, 0);
  w.step();
  ASSERT_EQ(c->contactCount, 1);
  c->contacts->forEach([&](int k, b2Contact* const&) { EXPECT_NE(k, key); });
  EXPECT_EQ(a->contactCount, 1);
  // Parting removes exactly the contact that ended.
  b->setX(400);
  // At 400, b is clear of a and also 90 pixels from d, so it starts no contact with the second
  // pair, whose count must stay at 1.
  w.step();
  EXPECT_EQ(a->contactCount, 0);
  EXPECT_EQ(c->contactCount, 1);
}

// KEY_LOCK is static and outlives each world, so the test sets it instead of relying on where
// earlier tests left it. From MAX_KEY, 5000, the first contact takes 5000 and the counter wraps;
// the second takes 0 and leaves the counter at 1.
TEST(ContactKeys, KeysWrapAfterTheLastOne) {
  ActorWorld w;
  auto ship = w.addType(10, "Ship", 5, 0);
  physics::B2ContactListener::KEY_LOCK = physics::B2ContactListener::MAX_KEY;
  ActorPtr a = w.engine->createActorOfType(ship, 100, 100, 0);
  ActorPtr b = w.engine->createActorOfType(ship, 110, 100, 0);
  w.step();
  std::vector<int> keys;
  a->contacts->forEach([&](int k, b2Contact* const&) { keys.push_back(k); });
  EXPECT_EQ(keys, std::vector<int>{5000});
  ActorPtr c = w.engine->createActorOfType(ship, 300, 300, 0);
  ActorPtr d = w.engine->createActorOfType(ship, 310, 300, 0);
  w.step();
  keys.clear();
  c->contacts->forEach([&](int k, b2Contact* const&) { keys.push_back(k); });
  EXPECT_EQ(keys, std::vector<int>{0});
  EXPECT_EQ(physics::B2ContactListener::KEY_LOCK, 1);
}

TEST(Regions, EnterAndExitOncePerActorAcrossSeveralFixturesInOrder) {
  ActorWorld w;
  auto ship = w.addType(10, "Ship", 5, 0, 10, 10);
  // Two box pieces side by side, 40 x 20 pixels each, as the pieces of one polygon region.
  auto left = std::make_shared<b2PolygonShape>(), right = std::make_shared<b2PolygonShape>();
  // SetAsBox takes half sizes and a centre in physics units: the left box spans x from -4 to 0 and
  // the right from 0 to 4, meeting at 0. Together they are 8 x 2 units, which is 80 x 20 pixels.
  left->SetAsBox(2, 1, b2Vec2(-2, 0), 0);
  right->SetAsBox(2, 1, b2Vec2(2, 0), 0);
  auto region = Region::create(w.engine.get(), 10, 10, {left, right}, std::nullopt);
  // With half its size added, the region covers 100 to 180 across and 100 to 120 down, so the seam
  // between the pieces lies at x = 140.
  region->setX(100 + region->regionWidth / 2);
  region->setY(100 + region->regionHeight / 2);
  w.engine->addRegion(region);
  EXPECT_EQ(region->regionWidth, 80);
  EXPECT_EQ(region->regionHeight, 20);
  std::vector<int> entered, exited;
  region->whenActorEntersListeners->push(
      rt::Value(rt::fn([&](rt::Args a) { entered.push_back(a[0].as<Actor>()->ID); })));
  region->whenActorExitsListeners->push(
      rt::Value(rt::fn([&](rt::Args a) { exited.push_back(a[0].as<Actor>()->ID); })));

  // The three actors start well away from the region, so the direct addActor and removeActor calls
  // below are the sole source of entries and exits.
  ActorPtr a = w.engine->createActorOfType(ship, 400, 400, 0);
  ActorPtr b = w.engine->createActorOfType(ship, 420, 400, 0);
  ActorPtr c = w.engine->createActorOfType(ship, 440, 400, 0);
  w.step();
  // Entries since the last update are announced last first; an exit and a re-entry cancel out.
  region->addActor(a.get());
  region->addActor(b.get());
  region->addActor(c.get());
  region->removeActor(b.get());
  region->addActor(b.get());
  region->innerUpdate(10, false);
  // b keeps its original place in the order. Had its return been queued as a new entry, the
  // announcement would run b, c, a.
  EXPECT_EQ(entered, (std::vector<int>{c->ID, b->ID, a->ID}));
  for (const ActorPtr& x : {a, b, c}) region->removeActor(x.get());
  region->innerUpdate(10, false);
  EXPECT_EQ(exited, (std::vector<int>{c->ID, b->ID, a->ID}));
  entered.clear();
  exited.clear();
  // Through the physics world: a straddles the seam between the pieces, touching both; one entry.
  a->setLocation(135, 105);
  w.step(2);
  // The ship is 10 pixels wide, so from 135 it reaches 145 and crosses the seam at 140. Both
  // pieces begin a contact, yet the listener hears of one entry.
  EXPECT_EQ(entered, std::vector<int>{a->ID});
  // regionContacts counts contacts with pieces, not regions, so one region can account for two or
  // more.
  EXPECT_GE(a->regionContacts->size(), 2u);
  // Off one piece but still on the other: no exit.
  a->setLocation(110, 105);
  w.step(2);
  // From 110 to 120 the ship lies within the left piece alone. The contact with the right piece
  // has ended, and the remaining one must keep the actor inside.
  EXPECT_TRUE(exited.empty());
  EXPECT_TRUE(region->containsActor(a.get()));
  a->setLocation(400, 400);
  w.step(2);
  EXPECT_EQ(exited, std::vector<int>{a->ID});
  EXPECT_EQ(entered.size(), 1u);
  // A recycled actor leaves at once, whatever pieces it touched.
  b->setLocation(137, 105);
  w.step(2);
  ASSERT_TRUE(region->containsActor(b.get()));
  w.engine->recycleActor(b);
  w.step();
  // The list was not cleared after a left, so a's exit still stands before b's.
  EXPECT_EQ(exited, (std::vector<int>{a->ID, b->ID}));
  EXPECT_FALSE(region->containsActor(b.get()));
}

// Regions and terrain give every piece of their outline a fixture of one material; only a region's are sensors.
TEST(Fixtures, RegionAndTerrainPiecesShareOneMaterial) {
  ActorWorld w;
  auto left = std::make_shared<b2PolygonShape>(), right = std::make_shared<b2PolygonShape>();
  left->SetAsBox(1, 1, b2Vec2(-1, 0), 0);
  right->SetAsBox(1, 1, b2Vec2(1, 0), 0);
  // The null entry stands for a piece without a shape: both create calls must pass over it and
  // still build the pieces on either side.
  const std::vector<std::shared_ptr<b2Shape>> pieces{left, nullptr, right};
  std::shared_ptr<Actor> region = Region::create(w.engine.get(), 0, 0, pieces, std::nullopt);
  std::shared_ptr<Actor> terrain = Terrain::create(w.engine.get(), 0, 0, pieces, GameModel::TERRAIN_ID, 0);
  // Both areas are held as plain Actor pointers so that one loop can check them; the flag beside
  // each is the one expected difference between their fixtures.
  for (const auto& [area, sensor] : {std::pair{region, true}, std::pair{terrain, false}}) {
    ASSERT_TRUE(area->body);
    int fixtures = 0;
    for (b2Fixture* f = area->body->GetFixtureList(); f; f = f->GetNext()) {
      ++fixtures;
      EXPECT_EQ(f->IsSensor(), sensor);
      EXPECT_FLOAT_EQ(f->GetFriction(), 1);
      EXPECT_FLOAT_EQ(f->GetRestitution(), 0);
      EXPECT_FLOAT_EQ(f->GetDensity(), 0.1f);
    }
    EXPECT_GE(fixtures, 2);  // one per piece, beside the body's own
    // The boxes span -2 to 2 units across and -1 to 1 down, so the cached size is 4 x 2 units, or
    // 40 x 20 pixels.
    EXPECT_EQ(area->cacheWidth, 40);
    EXPECT_EQ(area->cacheHeight, 20);
  }
}

TEST(Terrain, ABodyLandingOnTerrainReachesItsCollisionListenersWithPointsAndSides) {
  ActorWorld w(false, 20);
  auto player = w.addType(10, "Player", 0, 0, 20, 20);
  auto terrain = w.engine->createBoxTerrainRegion(0, 300, 640, 40, GameModel::TERRAIN_ID);
  EXPECT_EQ(terrain->regionWidth, 640);
  EXPECT_EQ(terrain->getX(), 0);
  // The player is 20 pixels high, so its lower edge starts at 220, 80 pixels above the terrain's
  // top at 300. It is given no velocity of its own and has to fall there.
  ActorPtr a = w.engine->createActorOfType(player, 300, 200, 0);
  std::vector<CollisionPtr> records;
  a->collisionListeners->push(rt::Value(rt::fn([&](rt::Args v) { records.push_back(v[0].as<Collision>()); })));
  // The listener list and this count are separate fields. Pushing straight onto the list leaves
  // the count as it was, so it is raised by hand to match.
  a->collisionListenerCount++;
  // The limit of 200 steps turns a body that never lands into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 200 && records.empty(); ++i) w.step();
  ASSERT_FALSE(records.empty());
  const CollisionPtr& r = records.front();
  EXPECT_EQ(r->thisActor, a);
  EXPECT_EQ(r->otherActor.get(), terrain.get());
  EXPECT_FALSE(r->points->empty());
  // The sides are told from the listening actor's view: the falling player meets the terrain with
  // its bottom, and the terrain is met at its top.
  EXPECT_TRUE(r->thisFromBottom);
  EXPECT_FALSE(r->thisFromTop);
  EXPECT_TRUE(r->otherFromTop);
  EXPECT_TRUE(r->thisCollidedWithTerrain);
  EXPECT_FALSE(r->thisCollidedWithActor);
  // The box terrain carries its shape twice (two contacts): the same two records come again while they last.
  std::set<Collision*> distinct;
  // Comparing addresses is valid because records holds shared pointers: a record stays alive while
  // it is listed, so its address cannot be taken by a newer one.
  for (const auto& x : records) distinct.insert(x.get());
  const size_t before = distinct.size();
  w.step(3);
  for (const auto& x : records) distinct.insert(x.get());
  EXPECT_EQ(distinct.size(), before);
  EXPECT_LE(before, 2u);
}

TEST(Terrain, ASceneOutlineOutlivesSceneLoadingAndStopsAFallingBody) {
  ActorWorld w(false, 20);
  auto player = w.addType(10, "Player", 0, 0, 20, 20);
  pugi::xml_document doc;
  doc.load_string(R"(<terrain><wireframe x="10" y="300" pts="3,0,0,600,0,300,20"/></terrain>)");
  w.engine->scene->wireframes = w.engine->scene->readWireframes(Xml::elements(doc.child("terrain")));
  w.engine->createSceneTerrain();
  const auto& terrain = w.engine->getGroup(GameModel::TERRAIN_ID)->list;
  ASSERT_FALSE(terrain.empty());
  // A weak pointer keeps the test itself from holding the outline alive; with a shared one the
  // expiry check below would prove nothing.
  std::weak_ptr<Actor> outline = terrain.back();
  w.engine->loadActors();  // clears the creation list, as loading a scene does
  w.engine->initActorScripts();
  ASSERT_FALSE(outline.expired()) << "the outline's body stays in the world, so the outline must stay too";
  ActorPtr a = w.engine->createActorOfType(player, 300, 200, 0);
  std::vector<CollisionPtr> records;
  a->collisionListeners->push(rt::Value(rt::fn([&](rt::Args v) { records.push_back(v[0].as<Collision>()); })));
  a->collisionListenerCount++;
  for (int i = 0; i < 200 && records.empty(); ++i) w.step();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front()->otherActor.get(), outline.lock().get());
}

TEST(SceneCollisions, EachPairReachesTheSceneListenersAtMostOncePerStep) {
  ActorWorld w;
  auto ship = w.addType(10, "Ship", 5, 0, 20, 20);
  // Each ship is 20 pixels square, so all three pairs overlap. Even b and c share a 5 x 5 corner,
  // from 115 to 120 both ways.
  ActorPtr a = w.engine->createActorOfType(ship, 100, 100, 0);
  ActorPtr b = w.engine->createActorOfType(ship, 115, 100, 0);
  ActorPtr c = w.engine->createActorOfType(ship, 100, 115, 0);
  auto list = rt::newList();
  std::map<std::pair<int, int>, int> perStep;
  list->push(rt::Value(rt::fn([&](rt::Args v) {
    auto r = v[0].as<Collision>();
    int x = r->thisActor->ID, y = r->otherActor->ID;
    // The smaller ID goes first, so a report of a against b and one of b against a count towards
    // the same pair.
    ++perStep[{std::min(x, y), std::max(x, y)}];
  })));
  (*w.engine->tables.collisionListeners)[ship->ID][ship->ID] = list;
  int steps = 0;
  for (int i = 0; i < 10; ++i) {
    perStep.clear();
    w.step();
    for (const auto& [pair, n] : perStep) EXPECT_LE(n, 1) << pair.first << "-" << pair.second;
    // Counts the steps that reported something. Without it the check above would pass on an empty
    // map and the test could succeed with no collision at all.
    steps += !perStep.empty();
  }
  EXPECT_GT(steps, 0);
}

TEST(Fixtures, ADestructionAskedForInsideTheStepHappensAfterIt) {
  ActorWorld w;
  auto ship = w.addType(10, "Ship", 5, 0);
  ActorPtr a = w.engine->createActorOfType(ship, 100, 100, 0);
  ActorPtr b = w.engine->createActorOfType(ship, 110, 100, 0);
  // A listener that, inside Box2D's step, asks for the fixtures of the touching body to go.
  struct Destroyer : b2ContactListener {
    Actor* target = nullptr;
    bool wasLocked = false;
    // Box2D calls this while the world is locked, when fixtures may not be destroyed.
    // destroyFixtures must therefore put the work off, and the contact is still passed on to be
    // recorded as usual.
    void BeginContact(b2Contact* c) override {
      wasLocked = c->GetFixtureA()->GetBody()->GetWorld()->IsLocked();
      if (target) target->destroyFixtures();
      physics::B2ContactListener::b2_defaultListener.BeginContact(c);
    }
    // Passing the end on matters as much as the beginning: it is what takes the recorded contact
    // back out of the actors once the fixtures go.
    void EndContact(b2Contact* c) override { physics::B2ContactListener::b2_defaultListener.EndContact(c); }
  } destroyer;
  destroyer.target = a.get();
  w.engine->world->SetContactListener(&destroyer);
  w.step();
  EXPECT_TRUE(destroyer.wasLocked);
  EXPECT_EQ(a->body->GetFixtureList(), nullptr);
  w.step();
  EXPECT_EQ(a->contactCount, 0);
  // destroyer is declared after w and so is destroyed before it. The world keeps a bare pointer to
  // its listener, which must not be left pointing at a dead object.
  w.engine->world->SetContactListener(&physics::B2ContactListener::b2_defaultListener);
}

TEST(Soak, ShotsCreatedCollidingAndRecycledKeepThePoolBounded) {
  ActorWorld w;
  auto ship = w.addType(10, "Ship", 5, 0, 30, 30, 2, true, b2_staticBody);
  auto shot = w.addType(11, "Shot", 4, 0, 6, 6);
  for (int i = 0; i < 6; ++i) w.engine->createActorOfType(ship, 100 + i * 70, 100, 0);
  int hits = 0;
  size_t poolAtWarmup = 0;
  for (int stepNo = 0; stepNo < 3000; ++stepNo) {
    if (stepNo % 3 == 0) {
      // The start position sweeps from 90 up to 509, mixing hits and misses. At step 6 it is 90 +
      // 222 = 312, below the ship that starts at 310; at step 0 it is 90, left of the first ship.
      ActorPtr s = w.engine->getRecycledActorOfTypeOnLayer(shot, 90 + (stepNo * 37) % 420, 300, 0);
      s->setYVelocity(-60);
      // The actor owns the list that owns this listener. Capturing a shared pointer to the actor
      // would close a cycle and keep it alive for good, hence the weak one.
      s->collisionListeners->push(rt::Value(rt::fn([&, weak = std::weak_ptr<Actor>(s)](rt::Args) {
        if (auto me = weak.lock()) {
          ++hits;
          w.engine->recycleActor(me);
        }
      })));
      s->collisionListenerCount++;
    }
    // Shots that miss leave the top of the scene and are recycled there.
    for (const auto& s : w.engine->getActorsOfType(shot))
      if (s->isAlive() && s->getY() < 0) w.engine->recycleActor(s);
    w.step();
    if (stepNo == 1000) poolAtWarmup = w.engine->getRecycledActorsOfType(shot)->size();
  }
  EXPECT_GT(hits, 100);
  // Steps 1001 to 2999 ask for another 666 shots, so an unchanged size shows that these were
  // served by reuse rather than by growth.
  EXPECT_EQ(w.engine->getRecycledActorsOfType(shot)->size(), poolAtWarmup);
  EXPECT_LT(poolAtWarmup, 40u);
}

TEST(ContactListener, AnActorOutsideTheEnginesHandlesIsNotTakenIntoARegion) {
  ActorWorld w;
  auto region = w.engine->createBoxRegion(100, 100, 80, 40);
  // An actor held outside any shared handle cannot be announced by a region: it is not taken in, nothing throws.
  ActorArgs args;
  args.engine = w.engine.get();
  args.ID = 7;
  args.groupID = 5;
  args.x = 12;
  args.y = 11;
  auto loose = std::make_unique<Actor>(args);
  ASSERT_TRUE(loose->body);
  // An error that was caught and merely traced would slip past the no-throw check, so the trace
  // output is watched as well.
  rt::TraceCapture traces;
  EXPECT_NO_THROW(w.step(2));
  EXPECT_FALSE(region->containsActor(loose.get()));
  EXPECT_FALSE(traces.contains("Error in contact"));
  // The engine holds no handle to this actor, so the test destroys it by hand while the world that
  // owns its body still exists.
  loose->destroy();
}

TEST(ContactListener, AnErrorInsideAContactCallbackArrivesAfterTheStepWithNothingHalfRecorded) {
  ActorWorld w;
  auto ship = w.addType(10, "Ship", 5, 0);
  ActorPtr a = w.engine->createActorOfType(ship, 100, 100, 0);
  ActorPtr b = w.engine->createActorOfType(ship, 110, 100, 0);
  // Records like the engine, but the first contact to begin fails halfway, after one actor took it.
  struct FailingOnce : physics::ContactHandler {
    int began = 0;
    bool lockedWhenThrown = false;
    void contactBegan(b2Contact* c, int key) override {
      if (++began == 1) {
        // Just the actor of fixture A takes the contact before the throw, which leaves the record
        // half made: exactly what has to be undone.
        fixtureActor(*c->GetFixtureA())->addContact(c, key);
        lockedWhenThrown = c->GetFixtureA()->GetBody()->GetWorld()->IsLocked();
        throw std::runtime_error("contact record failed");
      }
      ActorContacts::instance.contactBegan(c, key);
    }
    void contactEnded(b2Contact* c, int key) override { ActorContacts::instance.contactEnded(c, key); }
  } failing;
  auto& listener = physics::B2ContactListener::b2_defaultListener;
  physics::ContactHandler* engineHandler = physics::B2ContactListener::handler;
  ASSERT_EQ(engineHandler, &ActorContacts::instance);
  // The default listener is shared by all worlds, so the count is compared with its value
  // beforehand and not with zero.
  const size_t liveBefore = listener.liveContacts();
  physics::B2ContactListener::handler = &failing;

  try {
    w.step();
    ADD_FAILURE() << "the step ended without the contact's error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "contact record failed");
  }
  // The handler is static and failing is local, so it is put back before any assertion below can
  // leave the test early.
  physics::B2ContactListener::handler = engineHandler;
  EXPECT_TRUE(failing.lockedWhenThrown);
  // An exception passing straight through Box2D's step would skip the unlocking at its end. An
  // unlocked world shows the error was held back until the step had finished.
  EXPECT_FALSE(w.engine->world->IsLocked());
  EXPECT_FALSE(listener.hasPendingError());
  // The half that was recorded is undone and the contact keeps no key.
  EXPECT_EQ(a->contactCount, 0);
  EXPECT_EQ(listener.liveContacts(), liveBefore);
  // Box2D's own contact still exists, since the bodies go on touching; it is the engine's record
  // of it that was withdrawn.
  ASSERT_NE(a->body->GetContactList(), nullptr);
  EXPECT_EQ(listener.keyOf(a->body->GetContactList()->contact), -1);
  EXPECT_EQ(b->contactCount, 0);
  // The error must be delivered once: later steps, with the keyless contact still in the world,
  // may not raise it again.
  EXPECT_NO_THROW(w.step(3));
}
