/*
 * Stores listeners per event type and walks events through capture, target and bubble. A dispatch
 * fixes the path of parents first, then calls invokeListeners on each stop, which works on a copy
 * of the listener list so that listeners may add or remove others while running. Enter-frame takes
 * another route: one registry shared by all dispatchers records who listens, and
 * broadcastEnterFrame visits them directly, without parents.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace {
// Dispatchers listening for enter-frame, in the order they started listening.
struct EnterFrameRegistry {
  // Both containers hold the same dispatchers: the vector gives the order, the set gives quick
  // membership tests. Change them together, since remove erases whatever find returns without
  // checking for the end.
  std::vector<EventDispatcher*> order;
  std::unordered_set<EventDispatcher*> members;

  void add(EventDispatcher* d) {
    if (members.insert(d).second) order.push_back(d);
  }
  void remove(EventDispatcher* d) {
    if (members.erase(d)) order.erase(std::find(order.begin(), order.end(), d));
  }
};
EnterFrameRegistry& enterFrameRegistry() {
  static EnterFrameRegistry r;
  return r;
}
}  // namespace

EventDispatcher::EventDispatcher() = default;

// Takes the dying dispatcher out of the registry so that no broadcast reaches it. This does
// nothing if it was not listening.
EventDispatcher::~EventDispatcher() { enterFrameRegistry().remove(this); }

int EventDispatcher::addEventListener(const std::string& type, Listener listener, bool useCapture, int priority) {
  auto& list = listeners_[type];
  auto e = std::make_shared<Entry>(Entry{nextId_++, priority, useCapture, false, std::move(listener)});
  // Keep the list sorted by priority, stable for equal priorities.
  auto pos = std::find_if(list.begin(), list.end(), [&](const auto& x) { return x->priority < priority; });
  // With priorities 5, 0 in the list, a new 5 lands between them and a new 0 goes to the end.
  list.insert(pos, e);
  if (type == Event::ENTER_FRAME) enterFrameRegistry().add(this);
  return e->id;
}

void EventDispatcher::removeEventListener(const std::string& type, int id) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  auto& list = it->second;
  for (auto li = list.begin(); li != list.end(); ++li) {
    if ((*li)->id == id) {
      (*li)->removed = true;
      list.erase(li);
      break;
    }
  }
  // Dropping the empty list also ends enter-frame membership, so the dispatcher stays registered
  // until its last such listener goes.
  if (list.empty()) {
    listeners_.erase(it);
    if (type == Event::ENTER_FRAME) enterFrameRegistry().remove(this);
  }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = listeners_.find(type);
  return it != listeners_.end() && !it->second.empty();
}

void EventDispatcher::invokeListeners(Event& event, bool capturePhase) {
  auto it = listeners_.find(event.type());
  if (it == listeners_.end()) return;
  auto snapshot = it->second;  // shared entries: removal marks them
  event.setCurrentTarget(this);
  prepareEvent(event);
  for (auto& e : snapshot) {
    if (e->removed || e->useCapture != capturePhase) continue;
    // The snapshot shares ownership of the entry, so a listener can remove itself without
    // destroying the function that is running.
    e->fn(event);
    if (event.immediatePropagationStopped()) break;
  }
}

bool EventDispatcher::dispatchEvent(Event& event) {
  event.resetPropagation();
  event.setTarget(this);
  std::vector<EventDispatcher*> path;
  // Collected from the parent upwards before any listener runs, so moving objects in the tree
  // during the dispatch does not change the route. Capture reads it backwards, bubbling forwards.
  for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) path.push_back(p);
  // Capture: from the root down to the target's parent.
  event.setEventPhase(Event::CAPTURING_PHASE);
  for (auto it = path.rbegin(); it != path.rend() && !event.propagationStopped(); ++it)
    (*it)->invokeListeners(event, true);
  if (!event.propagationStopped()) {
    event.setEventPhase(Event::AT_TARGET);
    invokeListeners(event, false);
  }
  if (event.bubbles()) {
    event.setEventPhase(Event::BUBBLING_PHASE);
    for (auto* p : path) {
      if (event.propagationStopped()) break;
      p->invokeListeners(event, false);
    }
  }
  event.setCurrentTarget(nullptr);
  return !event.isDefaultPrevented();
}

void EventDispatcher::broadcastEnterFrame() {
  auto& reg = enterFrameRegistry();
  auto snapshot = reg.order;
  for (auto* d : snapshot) {
    // An earlier listener may have destroyed this dispatcher or ended its listening, so the
    // address is looked up before it is dereferenced.
    if (!reg.members.count(d)) continue;
    // A new event for each dispatcher keeps a stop request from affecting the next one.
    Event e(Event::ENTER_FRAME);
    e.setTarget(d);
    e.setEventPhase(Event::AT_TARGET);
    d->invokeListeners(e, false);
  }
}

}  // namespace platform
