#pragma once
// B2ContactListener: the engine's listener for every physics world. It gives each contact that begins a key and
// hands it to the contact handler (the engine's records with the actors, regions and terrain involved), and hands
// over its end. It owns the table of live contact keys and the error a callback raised; the contacts themselves
// belong to Box2D.
#include <exception>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world_callbacks.h>

namespace physics {

// What the engine records for a contact that began or ended; an error it throws is kept by the listener.
class ContactHandler {
public:
  virtual void contactBegan(b2Contact* contact, int key) = 0;
  virtual void contactEnded(b2Contact* contact, int key) = 0;

protected:
  ~ContactHandler() = default;
};

class B2ContactListener : public b2ContactListener {
public:
  static constexpr int MAX_KEY = 5000;
  // The key that the next contact to begin will get (counting over the whole run).
  static inline int KEY_LOCK = 0;
  static B2ContactListener b2_defaultListener;
  // Set once at static initialisation by the engine's models; null leaves contacts keyed but unrecorded.
  static constinit inline ContactHandler* handler = nullptr;

  // Nothing leaves these Box2D callbacks: an error is kept and thrown by rethrowPending once the step is over.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact*, const b2Manifold*) override {}
  void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

  void beginContact(b2Contact* contact) { BeginContact(contact); }
  // Also called by the engine for the contacts of a body it parks or rebuilds; a second end of the same contact
  // (Box2D's own, later) changes nothing.
  void endContact(b2Contact* contact) { EndContact(contact); }

  // The key of a live contact; -1 when the contact has none (never began, already ended, or failed to begin).
  int keyOf(const b2Contact* contact) const;
  size_t liveContacts() const { return keys_.size(); }

  // Throws the first error a callback kept since the last call (later ones are dropped with it), and forgets it.
  void rethrowPending();
  bool hasPendingError() const { return static_cast<bool>(pending_); }

private:
  int takeKey();
  void keep(std::exception_ptr error);
  std::unordered_map<const b2Contact*, int> keys_;
  std::vector<unsigned short> inUse_ = std::vector<unsigned short>(MAX_KEY + 1, 0);
  std::exception_ptr pending_;
};

}  // namespace physics
