#pragma once
// ActorContacts: records the physics contacts with the actors, regions and terrain pieces that own the touching
// fixtures (an actor entering a region, two actors touching) and undoes that when the contact ends. The physics
// contact listener calls it; it owns nothing, the records live in the actors and regions.
#include "physics/B2ContactListener.h"

namespace orlinth {

class ActorContacts final : public physics::ContactHandler {
public:
  void contactBegan(b2Contact* contact, int key) override;
  void contactEnded(b2Contact* contact, int key) override;

  static ActorContacts instance;
};

}  // namespace orlinth
