/*
 * Resets the shared jump flag, writing it only when it is set.
 */
#include "scripts/tutorial/SceneSetup.h"

#include "scripts/GameAttributes.h"

namespace scripts::scenesetup {

void clearInterruptedJump() {
  if (ga::isTrue(ga::Jumping)) ga::set(ga::Jumping, false);
}

}  // namespace scripts::scenesetup
