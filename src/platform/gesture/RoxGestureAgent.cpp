/*
 * Turns touch begin and end events into swipe events on the owner. begin() records each finger's
 * start by touch id, and end() takes the record out, measures the move and dispatches if it
 * qualifies. The listeners capture this, so the destructor has to remove them from the same source
 * they were added to.
 */
#include "platform/gesture/RoxGestureAgent.h"

#include "platform/Lib.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/events/TouchEvent.h"
#include "platform/gesture/RoxGestureEvent.h"

namespace platform::gesture {

RoxGestureAgent::RoxGestureAgent(const std::shared_ptr<DisplayObject>& owner, const std::string&) : owner_(owner) {
  if (!owner) return;
  std::shared_ptr<DisplayObject> source = owner;
  if (Stage* stage = owner->stage()) {
    if (auto sp = stage->weak_from_this().lock()) source = std::static_pointer_cast<DisplayObject>(sp);
  }
  source_ = source;
  beginId_ = source->addEventListener(TouchEvent::TOUCH_BEGIN,
                                      [this](Event& e) { begin(static_cast<TouchEvent&>(e)); });
  endId_ = source->addEventListener(TouchEvent::TOUCH_END, [this](Event& e) { end(static_cast<TouchEvent&>(e)); });
}

RoxGestureAgent::~RoxGestureAgent() {
  if (auto source = source_.lock()) {
    source->removeEventListener(TouchEvent::TOUCH_BEGIN, beginId_);
    source->removeEventListener(TouchEvent::TOUCH_END, endId_);
  }
}

void RoxGestureAgent::begin(const TouchEvent& e) {
  const bool alone = touches_.empty();
  // A second finger spoils the first one's swipe as well as its own, and the mark stays after
  // either lifts.
  for (auto& [id, t] : touches_) t.alone = false;
  touches_[e.touchPointID] = Touch{{e.stageX, e.stageY}, static_cast<double>(Lib::getTimer()), alone};
}

void RoxGestureAgent::end(const TouchEvent& e) {
  auto it = touches_.find(e.touchPointID);
  if (it == touches_.end()) return;
  const Touch t = it->second;
  // The record goes before dispatching, so t is a copy and not a reference into the map.
  touches_.erase(it);
  const Point move(e.stageX - t.start.x, e.stageY - t.start.y);
  // Both limits are inclusive: a move of (18, 24) has length 30 and passes, as does a touch of
  // exactly 1000 ms.
  if (!t.alone || move.length() < kMinDistance || Lib::getTimer() - t.startTime > kMaxDuration) return;
  if (auto owner = owner_.lock()) {
    RoxGestureEvent swipe(RoxGestureEvent::GESTURE_SWIPE, move);
    owner->dispatchEvent(swipe);
  }
}

}  // namespace platform::gesture
