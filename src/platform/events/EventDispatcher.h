#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/Event.h"

namespace platform {

// Keeps listeners by event type and delivers events to them; base of every display object.
// Listeners run by priority (higher first), then in the order they were added. A listener removed during a
// dispatch is not called afterwards; one added during a dispatch waits for the next dispatch.
class EventDispatcher {
public:
  using Listener = std::function<void(Event&)>;

  EventDispatcher();
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Returns an id for removeEventListener (never 0).
  int addEventListener(const std::string& type, Listener listener, bool useCapture = false, int priority = 0);
  void removeEventListener(const std::string& type, int id);
  bool hasEventListener(const std::string& type) const;
  // True when this dispatcher or one on the event's path listens for the type.
  bool willTrigger(const std::string& type) const { return hasEventListener(type); }

  // Delivers the event along its path (capture, target, bubble); returns false when its default was prevented.
  virtual bool dispatchEvent(Event& event);

  // Dispatches "enterFrame" to every dispatcher that listens for it, in the order they started listening.
  static void broadcastEnterFrame();

protected:
  // The parent on the event path (the display parent); null for plain dispatchers.
  virtual EventDispatcher* eventParent() const { return nullptr; }
  // Runs this dispatcher's listeners of the event's type for the given phase.
  void invokeListeners(Event& event, bool capturePhase);
  // Lets subclasses refresh per-target fields (local mouse coordinates) before listeners run.
  virtual void prepareEvent(Event& event) {}

private:
  struct Entry {
    int id;
    int priority;
    bool useCapture;
    bool removed = false;
    Listener fn;
  };
  std::map<std::string, std::vector<std::shared_ptr<Entry>>, std::less<>> listeners_;
  int nextId_ = 1;
};

}  // namespace platform
