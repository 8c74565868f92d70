#pragma once
#include <memory>

#include "runtime/Value.h"

namespace orlinth {

class ActorType;

// A request to create an actor: a placement of a scene (elementID = the placement's aid) or a run-time creation
// (elementID = Utils.INTEGER_MAX). Holds its behaviour values; the actor type is shared with the game data.
class ActorInstance {
public:
  // Looks the actor type up by actorID; throws "Invalid Cast" when that resource is not an actor type.
  ActorInstance(int elementID, int x, int y, double scaleX, double scaleY, int layerID, int angle, int groupID,
                int actorID, rt::MapPtr behaviorValues, bool isCustomized);

  int elementID;
  int x;
  int y;
  double scaleX;
  double scaleY;
  int layerID;
  int angle;  // degrees
  int groupID;
  int actorID;
  bool isCustomized;
  rt::MapPtr behaviorValues;  // behaviour id text to BehaviorInstance; null when not customized
  std::shared_ptr<ActorType> actorType;
};

// A creation request carried into the next scene.
class DeferredActor {
public:
  DeferredActor(std::shared_ptr<ActorType> type_, double x_, double y_, int layer_)
      : type(std::move(type_)), x(x_), y(y_), layer(layer_) {}
  std::shared_ptr<ActorType> type;
  double x;
  double y;
  int layer;
};

using ActorInstancePtr = std::shared_ptr<ActorInstance>;
using DeferredActorPtr = std::shared_ptr<DeferredActor>;

}  // namespace orlinth
