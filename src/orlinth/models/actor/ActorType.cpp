/*
 * Stores the settings of an actor type and passes graphics requests on to its sprite. The sprite
 * is held by ID and looked up in Data at each call, so the type neither owns it nor keeps a
 * pointer that could go stale.
 */
#include "orlinth/models/actor/ActorType.h"

#include "orlinth/Data.h"

namespace orlinth {

// A null behaviour map is replaced by a new empty one, so behaviorValues can be read after
// construction without a null test.
ActorType::ActorType(int ID, int atlasID, std::string name, int groupID_, int spriteID_, rt::MapPtr behaviorValues_,
                     B2BodyDef bodyDef_, int physicsMode_, bool autoScale_, bool pausable_, bool ignoreGravity_)
    : Registered(ID, std::move(name), atlasID),
      groupID(groupID_),
      spriteID(spriteID_),
      behaviorValues(behaviorValues_ ? std::move(behaviorValues_) : rt::newMap()),
      bodyDef(bodyDef_),
      physicsMode(physicsMode_),
      autoScale(autoScale_),
      pausable(pausable_),
      ignoreGravity(ignoreGravity_) {}

void ActorType::loadGraphics() {
  // Without a Data instance there is nowhere to look up the sprite, and the request is dropped.
  if (!Data::instance) return;
  if (ResourcePtr sprite = Data::instance->getResource(spriteID)) sprite->loadGraphics();
}

void ActorType::unloadGraphics() {
  if (!Data::instance) return;
  if (ResourcePtr sprite = Data::instance->getResource(spriteID)) sprite->unloadGraphics();
}

RT_REGISTER {
  rt::ClassBuilder<ActorType>(ActorType::CLASS_NAME, Resource::CLASS_NAME)
      .field("groupID", &ActorType::groupID)
      .field("spriteID", &ActorType::spriteID)
      .field("behaviorValues", &ActorType::behaviorValues)
      .field("physicsMode", &ActorType::physicsMode)
      .field("autoScale", &ActorType::autoScale)
      .field("pausable", &ActorType::pausable)
      .field("ignoreGravity", &ActorType::ignoreGravity);
}

}  // namespace orlinth
