#include "scripts/tutorial/SceneSetup.h"

#include "scripts/GameAttributes.h"

namespace scripts::scenesetup {

void clearInterruptedJump() {
  if (ga::isTrue("jumping")) ga::set("jumping", false);
}

}  // namespace scripts::scenesetup
