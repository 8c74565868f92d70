#pragma once
// B2ContactListener: the engine's listener for every physics world. It gives each contact that begins a key, records
// it with the actors, regions and terrain involved, and undoes that when the contact ends. It owns the table of live
// contact keys; the contacts themselves belong to Box2D.
#include <unordered_map>
#include <vector>

#include <box2d/b2_world_callbacks.h>

namespace physics {

class B2ContactListener : public b2ContactListener {
public:
  static constexpr int MAX_KEY = 5000;
  // The key that the next contact to begin will get (counting over the whole run).
  static inline int KEY_LOCK = 0;
  static B2ContactListener b2_defaultListener;

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact*, const b2Manifold*) override {}
  void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

  void beginContact(b2Contact* contact) { BeginContact(contact); }
  // Also called by the engine for the contacts of a body it parks or rebuilds; a second end of the same contact
  // (Box2D's own, later) changes nothing.
  void endContact(b2Contact* contact) { EndContact(contact); }

  // The key of a live contact; -1 when the contact has none (never began, or already ended).
  int keyOf(const b2Contact* contact) const;
  size_t liveContacts() const { return keys_.size(); }

private:
  int takeKey();
  void beginRecorded(b2Contact* contact, int key);
  void endRecorded(b2Contact* contact, int key);
  std::unordered_map<const b2Contact*, int> keys_;
  std::vector<unsigned short> inUse_ = std::vector<unsigned short>(MAX_KEY + 1, 0);
};

}  // namespace physics
