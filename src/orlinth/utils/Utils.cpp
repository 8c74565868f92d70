/*
 * Implements list and map searches by loose equality, display-tree clean-up, the sound and time
 * state, and save slots. The searches share one equality test, so they agree on what counts as a
 * match. saveMap writes a map field by field and leaves the outcome to flushSharedObject, while
 * loadMap copies the fields back. The volume and pan setters keep their number and the shared
 * sound transform in step.
 */
#include "orlinth/utils/Utils.h"

#include <algorithm>

#include "platform/app/Clock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/store/SharedObject.h"
#include "runtime/Trace.h"

namespace orlinth {

namespace {
// Identity is tried first, so == decides only for two values that are not identical.
bool same(const rt::Value& a, const rt::Value& b) { return identical(a, b) || a == b; }
}  // namespace

// The first match wins; next and prev build on the -1 for an absent value.
int Utils::indexOf(const rt::List& list, const rt::Value& value) {
  for (size_t i = 0; i < list.items.size(); ++i)
    if (same(list.items[i], value)) return static_cast<int>(i);
  return -1;
}

bool Utils::contains(const rt::List& list, const rt::Value& value) {
  for (size_t i = list.items.size(); i-- > 0;)
    if (same(list.items[i], value)) return true;
  return false;
}

// Removes every match. Going backwards, an erase shifts only elements already tested; going
// forwards, the element after a removed one would be skipped.
void Utils::removeValueFromArray(rt::List& list, const rt::Value& value) {
  for (size_t i = list.items.size(); i-- > 0;)
    if (same(list.items[i], value)) list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(i));
}

// An absent current has index -1, so i + 1 picks the first element. In a list of three, the last
// element wraps by (2 + 1) % 3 to 0; without wrap, min(3, 2) stays on it.
rt::Value Utils::next(const rt::Value& current, const rt::List& list, bool wrap) {
  const int n = static_cast<int>(list.size());
  if (n == 0) return rt::Value();
  const int i = indexOf(list, current);
  return list.get(static_cast<size_t>(wrap ? (i + 1) % n : std::min(i + 1, n - 1)));
}

// Adding n keeps the remainder from going negative: from index 0 of three, (0 - 1 + 3) % 3 gives
// 2, the last element. Without wrap, index 0 stays put.
rt::Value Utils::prev(const rt::Value& current, const rt::List& list, bool wrap) {
  const int n = static_cast<int>(list.size());
  if (n == 0) return rt::Value();
  const int i = indexOf(list, current);
  return list.get(static_cast<size_t>(wrap ? ((i - 1 + n) % n + n) % n : std::max(i - 1, 0)));
}

// A current that matches neither value gives first.
rt::Value Utils::swap(const rt::Value& current, const rt::Value& first, const rt::Value& second) {
  return same(current, first) ? second : first;
}

// The last value appears only if the step lands on it: 1 to 6 with skip 1 gives 1, 3, 5. Equal
// ends take the descending branch and give one element.
rt::ListPtr Utils::frames(int first, int last, int skip) {
  auto out = rt::newList();
  const long step = static_cast<long>(std::max(skip, 0)) + 1;
  if (first < last)
    for (long v = first; v <= last; v += step) out->push(static_cast<int>(v));
  else
    for (long v = first; v >= last; v -= step) out->push(static_cast<int>(v));
  return out;
}

bool Utils::mapContainsValue(const rt::Map& map, const rt::Value& value) {
  for (const auto& [key, v] : map.entries())
    if (same(v, value)) return true;
  return false;
}

rt::MapPtr Utils::copyMap(const rt::Map& map) {
  auto out = rt::newMap();
  for (const auto& [key, v] : map.entries()) out->set(key, v);
  return out;
}

rt::ListPtr Utils::mapToList(const rt::Map& map, const std::string& kind) {
  auto out = rt::newList();
  const bool keys = kind == "keys";
  for (const auto& [key, v] : map.entries()) out->push(keys ? key : v);
  return out;
}

// Index 0 is taken until the container is empty, because each removal moves the rest down. Nested
// containers are emptied before they are detached, so the whole subtree is taken apart.
void Utils::removeAllChildren(platform::DisplayObjectContainer& container) {
  while (container.numChildren() > 0) {
    auto child = container.getChildAt(0);
    if (auto* inner = child->asContainer()) removeAllChildren(*inner);
    container.removeChildAt(0);
  }
}

// The flags are set inside the loop, so a container without children keeps its mouse settings.
void Utils::demouse(platform::DisplayObjectContainer& container) {
  const int n = container.numChildren();
  for (int i = 0; i < n; ++i) {
    auto child = container.getChildAt(i);
    if (!child) continue;
    if (auto* inner = child->asContainer()) demouse(*inner);
    container.setMouseChildren(false);
    container.setMouseEnabled(false);
  }
}

void Utils::reset() {
  camera = platform::Point();
  point = platform::Point();
  point2 = platform::Point();
  rect = platform::Rectangle();
  volume_ = 1.0;
  pan_ = 0.0;
  // Must agree with volume_ and pan_ above: the setters skip a value equal to the stored one, so
  // they would not correct a transform that differed.
  soundTransform_ = platform::SoundTransform{1.0, 0.0};
  time_ = 0.0;
}

// With 0.0 as the first argument, std::max also turns NaN into 0.
double Utils::set_volume(double v) {
  const double nv = std::max(0.0, v);
  if (nv != volume_) {
    volume_ = nv;
    soundTransform_.volume = nv;
  }
  return volume_;
}

double Utils::set_pan(double v) {
  const double np = v < -1 ? -1 : std::min(1.0, v);
  if (np != pan_) {
    pan_ = np;
    soundTransform_.pan = np;
  }
  return pan_;
}

// The flag is in seconds, the unit set_time uses. With the flag at 2.0 and the clock at 2500 ms,
// this returns 0.5 and moves the flag to 2.5.
double Utils::timeFlag() {
  const double now = platform::Clock::nowMs() / 1000.0;
  const double since = now - time_;
  time_ = now;
  return since;
}

// The data map is created on the first write, so a slot with no data yet can be passed in.
void Utils::saveToSharedObject(platform::SharedObject& so, const std::string& field, const rt::Value& value) {
  if (!so.data) so.data = rt::newMap();
  so.data->set(rt::Value(field), value);
}

rt::Value Utils::loadFromSharedObject(platform::SharedObject& so, const std::string& field) {
  return so.data ? so.data->get(rt::Value(field)) : rt::Value();
}

void Utils::flushSharedObject(platform::SharedObject& so, const rt::Value& onDone) {
  platform::SharedObjectFlushStatus status;
  try {
    status = so.flush();
  } catch (const std::exception& e) {
    rt::trace(std::string("Error: Failed to flush save file: ") + e.what());
    if (!onDone.isNull()) onDone(false);
    return;
  }
  // Outside the try block, so an exception thrown by the callback is not taken for a failed flush.
  if (status == platform::SharedObjectFlushStatus::FLUSHED && !onDone.isNull()) onDone(true);
}

// Entries are added to what the slot already holds: fields missing from the map stay in the slot.
// If the slot cannot be opened, nothing is written and onDone gets false.
void Utils::saveMap(const rt::Map& map, const std::string& slot, const rt::Value& onDone) {
  std::shared_ptr<platform::SharedObject> so;
  try {
    so = platform::SharedObject::getLocal(slot);
  } catch (const std::exception& e) {
    rt::trace(std::string("Error: Failed to flush save file: ") + e.what());
    if (!onDone.isNull()) onDone(false);
    return;
  }
  for (const auto& [key, v] : map.entries()) saveToSharedObject(*so, key.toString(), v);
  flushSharedObject(*so, onDone);
}

// Merges into the given map: equal keys are overwritten and other entries stay. A slot that cannot
// be opened leaves the map unchanged, and onDone still gets true.
void Utils::loadMap(rt::Map& map, const std::string& slot, const rt::Value& onDone) {
  std::shared_ptr<platform::SharedObject> so;
  try {
    so = platform::SharedObject::getLocal(slot);
  } catch (const std::exception& e) {
    // A name that cannot be a slot reads like a slot never written.
    rt::trace(std::string("Error: Cannot open save slot: ") + e.what());
  }
  if (so && so->data)
    for (const auto& [key, v] : so->data->entries()) map.set(key, v);
  if (!onDone.isNull()) onDone(true);
}

}  // namespace orlinth
