/*
 * Builds an actor creation request by copying the placement values and resolving the actor id to
 * its shared type.
 */
#include "orlinth/models/scene/ActorInstance.h"

#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/scene/SceneAssets.h"
#include "runtime/ScriptError.h"

namespace orlinth {

ActorInstance::ActorInstance(int elementID_, int x_, int y_, double scaleX_, double scaleY_, int layerID_, int angle_,
                             int groupID_, int actorID_, rt::MapPtr behaviorValues_, bool isCustomized_)
    : elementID(elementID_), x(x_), y(y_), scaleX(scaleX_), scaleY(scaleY_), layerID(layerID_), angle(angle_),
      groupID(groupID_), actorID(actorID_), isCustomized(isCustomized_), behaviorValues(std::move(behaviorValues_)) {
  auto resource = SceneAssets::resource(actorID);
  // An unknown id is no error: actorType stays null, so users must check it. Only a resource of
  // another class throws.
  if (resource) {
    actorType = std::dynamic_pointer_cast<ActorType>(resource);
    if (!actorType) throw std::runtime_error("Invalid Cast");
  }
}

}  // namespace orlinth
