#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "runtime/Object.h"

namespace platform {

class EventDispatcher;

// One event travelling through dispatchers: its type text, where it is going and where it is now.
// Targets are raw pointers: an event lives only while it is being dispatched. Events are runtime objects, so that a
// copy can be handed to script listeners, which read its fields by name.
class Event : public rt::Object {
public:
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* ADDED = "added";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CHANGE = "change";

  // Phases of a dispatch through the display tree.
  static constexpr int CAPTURING_PHASE = 1;
  static constexpr int AT_TARGET = 2;
  static constexpr int BUBBLING_PHASE = 3;

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }
  int eventPhase() const { return phase_; }

  // Listeners on later dispatchers of the path are not called.
  void stopPropagation() { stopped_ = true; }
  // Also the remaining listeners of the current dispatcher are not called.
  void stopImmediatePropagation() { stopped_ = stoppedImmediate_ = true; }
  void preventDefault() { if (cancelable_) defaultPrevented_ = true; }
  bool isDefaultPrevented() const { return defaultPrevented_; }

  bool propagationStopped() const { return stopped_; }
  bool immediatePropagationStopped() const { return stoppedImmediate_; }

  // Set by the dispatcher while it delivers the event.
  void setTarget(EventDispatcher* t) { target_ = t; }
  void setCurrentTarget(EventDispatcher* t) { currentTarget_ = t; }
  void setEventPhase(int p) { phase_ = p; }
  // Clears the stop flags before the event is dispatched again.
  void resetPropagation() { stopped_ = stoppedImmediate_ = false; }

private:
  std::string type_;
  bool bubbles_;
  bool cancelable_;
  bool defaultPrevented_ = false;
  bool stopped_ = false;
  bool stoppedImmediate_ = false;
  int phase_ = AT_TARGET;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace platform
