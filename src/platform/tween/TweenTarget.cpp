/*
 * Unloads a dying target's tweens, if it still has live ones.
 */
#include "platform/tween/TweenTarget.h"

#include "platform/tween/Actuate.h"

namespace platform::tween {

TweenTarget::~TweenTarget() {
  if (liveTweens_ > 0) Actuate::unload(this);
}

}  // namespace platform::tween
