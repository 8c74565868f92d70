#pragma once
// RoxGestureAgent: recognises swipes from the touches on its owner's stage and dispatches them on the owner as
// RoxGestureEvent::GESTURE_SWIPE. A swipe is one finger, alone on the screen, that travels at least kMinDistance
// stage pixels and lifts within kMaxDuration ms. It owns its stage listeners and removes them when it goes.
#include <map>
#include <memory>
#include <string>

#include "platform/geom/Point.h"

namespace platform {
class DisplayObject;
class Stage;
class TouchEvent;
}  // namespace platform

namespace platform::gesture {

class RoxGestureAgent {
public:
  static constexpr const char* GESTURE = "gesture";
  static constexpr const char* TOUCH_POINT = "touchPoint";
  static constexpr double kMinDistance = 30;
  static constexpr double kMaxDuration = 1000;

  // Listens on the stage the owner is on (or on the owner itself while it is on none).
  RoxGestureAgent(const std::shared_ptr<DisplayObject>& owner, const std::string& mode = GESTURE);
  ~RoxGestureAgent();
  RoxGestureAgent(const RoxGestureAgent&) = delete;
  RoxGestureAgent& operator=(const RoxGestureAgent&) = delete;

private:
  struct Touch {
    Point start;
    double startTime = 0;
    bool alone = true;  // no other finger came down while it was down
  };
  void begin(const TouchEvent& e);
  void end(const TouchEvent& e);

  std::weak_ptr<DisplayObject> owner_;
  std::weak_ptr<DisplayObject> source_;
  int beginId_ = 0, endId_ = 0;
  std::map<int, Touch> touches_;
};

}  // namespace platform::gesture
