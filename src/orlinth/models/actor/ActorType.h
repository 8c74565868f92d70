#pragma once
#include <memory>
#include <string>

#include "orlinth/models/Resource.h"
#include "orlinth/models/actor/B2BodyDef.h"
#include "runtime/Value.h"

namespace orlinth {

// ActorType: the resource describing one kind of actor: its sprite, group, body template, physics mode, flags and
// the behaviours attached to every actor made from it. Read once from resources.xml; never changed afterwards.
class ActorType : public rt::Registered<ActorType, Resource> {
public:
  static constexpr const char* CLASS_NAME = "com.orlinth.models.actor.ActorType";

  ActorType(int ID, int atlasID, std::string name, int groupID, int spriteID, rt::MapPtr behaviorValues,
            B2BodyDef bodyDef, int physicsMode, bool autoScale, bool pausable, bool ignoreGravity);

  std::string toString() const override { return name; }
  // Forward to the sprite `spriteID`; nothing when it names no resource.
  void loadGraphics() override;
  void unloadGraphics() override;

  int groupID;
  int spriteID;
  // Behaviour id (text) to BehaviorInstance object, in reading order.
  rt::MapPtr behaviorValues;
  B2BodyDef bodyDef;
  int physicsMode;  // 0 Box2D body, 1 simple masks, 2 minimal
  bool autoScale;
  bool pausable;
  bool ignoreGravity;
};

using ActorTypePtr = std::shared_ptr<ActorType>;

}  // namespace orlinth
