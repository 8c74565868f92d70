/*
 * Keeps the running tweens in one process-wide store and moves them along on each update. A record
 * is held by the creation-order list and indexed by target while it lives; ending it removes it
 * from the index at once, but an update sweeps it from the list later. Setters and callbacks may
 * start, stop or end tweens while the kit is working, so the loops run over copies or a fixed
 * count and test again whether a record is alive after calling out.
 */
#include "platform/tween/Actuate.h"

#include <algorithm>
#include <unordered_map>

#include "platform/app/Clock.h"
#include "platform/tween/TweenRecord.h"

namespace platform::tween {

namespace {

using detail::TweenRecord;

// Holder of a plain-value tween: one property, "value", handed to a setter.
class ValueHolder final : public TweenTarget {
public:
  ValueHolder(double value, std::function<void(double)> setter) : value_(value), setter_(std::move(setter)) {}
  double getTweenProperty(std::string_view) override { return value_; }
  void setTweenProperty(std::string_view, double value) override {
    value_ = value;
    if (setter_) setter_(value);
  }

private:
  double value_;
  std::function<void(double)> setter_;
};

// The list owns the records; the index holds bare pointers, so a record must leave the index
// through endTween before the list lets go of it.
struct Kit {
  std::vector<std::shared_ptr<TweenRecord>> tweens;  // creation order; ended ones are swept by update
  std::unordered_map<const TweenTarget*, std::vector<TweenRecord*>> byTarget;  // live tweens only
  std::function<double()> clock;
  Easing defaultEase = Expo::easeOut;
  bool updating = false;
};

// Never destroyed, so that targets destroyed during static destruction can still detach.
Kit& kit() {
  static Kit* k = new Kit;
  return *k;
}

// endTween undoes both steps, the index entry and the target's counter; they must stay in balance.
void attach(TweenRecord& r) {
  kit().byTarget[r.target].push_back(&r);
  ++detail::TargetBookkeeping::liveTweens(*r.target);
}

// Writes the eased values, e.g. from 10 to 20 with Quad.easeOut at fraction 0.5: eased is 0.75 and
// the value 17.5. At fraction 1 the end value itself is written, so no rounding or curve can miss
// it.
void applyAt(TweenRecord& r, double fraction) {
  const double eased = fraction >= 1.0 ? 1.0 : r.easing.calculate(fraction);
  // A setter may end this tween (or destroy its target): check before every write.
  for (std::size_t i = 0; i < r.properties.size() && r.alive(); ++i) {
    const auto& p = r.properties[i];
    const double v = fraction >= 1.0 ? p.end : p.start + (p.end - p.start) * eased;
    r.target->setTweenProperty(p.name, v);
  }
}

// Calls a stored callback; the callback may replace itself, or end the tween, while it runs.
void call(std::function<void()>& slot) {
  if (!slot) return;
  // Runs from a local, so that assigning to the slot during the call does not destroy the function
  // being executed.
  auto fn = std::move(slot);
  slot = nullptr;
  fn();
  if (!slot) slot = std::move(fn);
}

// The tween ends before its completion call, so the handler no longer finds it among the target's
// tweens and can start a new one. Dropping both callbacks releases what they captured without
// waiting for the sweep.
void finish(const std::shared_ptr<TweenRecord>& r) {
  detail::endTween(*r);
  auto done = std::move(r->complete);
  r->complete = nullptr;
  r->update = nullptr;
  if (done) done();
}

void advanceTween(const std::shared_ptr<TweenRecord>& r, double now) {
  // The end values were written when the tween was created; only the completion is left.
  if (r->immediate) {
    finish(r);
    return;
  }
  const double local = now - r->startMs;
  if (local < r->delayMs) return;
  // Reached only after a delay, which clears the flag; other tweens keep the start values read at
  // creation.
  if (!r->started) {
    r->started = true;
    for (auto& p : r->properties) p.start = r->target->getTweenProperty(p.name);
  }
  // With start 1000, delay 500 and duration 2000, a reading of 2500 gives (1500 - 500) / 2000 =
  // 0.5. A late update goes above 1 and is clamped to the end.
  double fraction = r->durationMs > 0.0 ? (local - r->delayMs) / r->durationMs : 1.0;
  fraction = std::clamp(fraction, 0.0, 1.0);
  applyAt(*r, fraction);
  if (!r->alive()) return;
  call(r->update);
  if (!r->alive()) return;
  if (fraction >= 1.0) finish(r);
}

// Copy of the target's live tweens: ending one changes the list.
std::vector<TweenRecord*> tweensOf(const TweenTarget* target) {
  auto it = kit().byTarget.find(target);
  return it == kit().byTarget.end() ? std::vector<TweenRecord*>{} : it->second;
}

// finish needs an owning pointer, while the index has only bare ones; this searches the whole
// list.
std::shared_ptr<TweenRecord> sharedOf(TweenRecord* raw) {
  for (auto& r : kit().tweens)
    if (r.get() == raw) return r;
  return {};
}

}  // namespace

void detail::endTween(TweenRecord& r) {
  if (!r.alive()) return;
  auto& k = kit();
  if (auto it = k.byTarget.find(r.target); it != k.byTarget.end()) {
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), &r), list.end());
    // hasTweens tests only for the key, so an empty list must not stay behind.
    if (list.empty()) k.byTarget.erase(it);
  }
  --TargetBookkeeping::liveTweens(*r.target);
  // Cleared last, since the index lookup and the counter both need the target.
  r.target = nullptr;
}

TweenHandle Actuate::tween(TweenTarget* target, double duration, const PropertyList& properties, bool overwrite) {
  if (!target) return {};
  auto& k = kit();
  if (overwrite) {
    for (TweenRecord* old : tweensOf(target)) {
      auto& props = old->properties;
      props.erase(std::remove_if(props.begin(), props.end(),
                                 [&](const TweenRecord::Property& p) {
                                   return std::any_of(properties.begin(), properties.end(),
                                                      [&](const auto& n) { return n.first == p.name; });
                                 }),
                  props.end());
      // Also ends a tween that was created with no properties, which otherwise runs just for its
      // callbacks.
      if (props.empty()) detail::endTween(*old);
    }
  }
  auto r = std::make_shared<TweenRecord>(k.defaultEase);
  r->target = target;
  r->startMs = now();
  // Not above 0 (NaN included): the end values are set at once.
  r->immediate = !(duration > 0.0);
  r->durationMs = r->immediate ? 0.0 : duration * 1000.0;
  r->started = true;
  r->properties.reserve(properties.size());
  for (const auto& [name, end] : properties)
    r->properties.push_back({name, target->getTweenProperty(name), end});
  // Listed and indexed before the first write, so a setter called by applyAt can already find and
  // stop this tween.
  k.tweens.push_back(r);
  attach(*r);
  // Completion waits for an update, which gives the caller time to attach a handler to the
  // returned handle.
  if (r->immediate) applyAt(*r, 1.0);
  return TweenHandle(r);
}

// With from 0, to 10 and duration 0, the setter receives 0 and then 10 before this returns.
TweenHandle Actuate::tweenValue(double from, double to, double duration, std::function<void(double)> setter) {
  auto holder = std::make_unique<ValueHolder>(from, std::move(setter));
  holder->setTweenProperty("value", from);
  TweenTarget* target = holder.get();
  TweenHandle handle = tween(target, duration, {{"value", to}});
  // The record owns its holder; a holder whose tween ended at once dies with its record.
  auto& tweens = kit().tweens;
  // Searched from the back because the new record is near the end; a setter may have appended
  // others after it.
  for (auto it = tweens.rbegin(); it != tweens.rend(); ++it) {
    if ((*it)->target == target) {
      (*it)->owned = std::move(holder);
      break;
    }
  }
  if (holder) {
    // The tween has ended already (a setter stopped it): nothing else refers to the holder.
    holder.reset();
  }
  return handle;
}

void Actuate::stop(TweenTarget* target, const std::vector<std::string>& properties, bool complete, bool sendEvent) {
  if (!target) return;
  for (TweenRecord* raw : tweensOf(target)) {
    // A setter or completion call for an earlier entry of the copied list may have ended this one.
    if (!raw->alive()) continue;
    auto& props = raw->properties;
    std::vector<TweenRecord::Property> stopped;
    if (properties.empty()) {
      stopped = props;
      props.clear();
    } else {
      // Moves the properties to keep to the front in their old order, leaving the stopped ones as
      // a tail. They are copied and erased before any setter runs, so the setters see the list
      // already reduced.
      auto keep = std::stable_partition(props.begin(), props.end(), [&](const TweenRecord::Property& p) {
        return std::find(properties.begin(), properties.end(), p.name) == properties.end();
      });
      stopped.assign(keep, props.end());
      props.erase(keep, props.end());
    }
    if (stopped.empty()) continue;
    if (complete)
      for (const auto& p : stopped)
        if (raw->alive()) raw->target->setTweenProperty(p.name, p.end);
    if (props.empty() && raw->alive()) {
      if (complete && sendEvent) {
        if (auto shared = sharedOf(raw)) finish(shared);
      } else {
        detail::endTween(*raw);
      }
    }
  }
}

void Actuate::unload(TweenTarget* target) {
  if (!target) return;
  for (TweenRecord* raw : tweensOf(target)) detail::endTween(*raw);
}

bool Actuate::hasTweens(const TweenTarget* target) {
  return target && kit().byTarget.count(target) > 0;
}

void Actuate::pause(TweenTarget* target) {
  const double t = now();
  for (TweenRecord* r : tweensOf(target)) {
    // Keeps the first pause time; overwriting it would count the time already paused as running.
    if (r->paused) continue;
    r->paused = true;
    r->pausedAtMs = t;
  }
}

void Actuate::resume(TweenTarget* target) {
  const double t = now();
  for (TweenRecord* r : tweensOf(target)) {
    if (!r->paused) continue;
    r->paused = false;
    // Shifts the start by the length of the pause: started at 1000, paused at 1400 and resumed at
    // 2400, it becomes 2000 and 400 ms remain elapsed. A pending delay is held the same way.
    r->startMs += t - r->pausedAtMs;
  }
}

void Actuate::pauseAll() {
  const double t = now();
  for (auto& r : kit().tweens) {
    if (!r->alive() || r->paused) continue;
    r->paused = true;
    r->pausedAtMs = t;
  }
}

void Actuate::resumeAll() {
  const double t = now();
  for (auto& r : kit().tweens) {
    if (!r->alive() || !r->paused) continue;
    r->paused = false;
    r->startMs += t - r->pausedAtMs;
  }
}

void Actuate::reset() {
  auto& k = kit();
  for (auto& r : k.tweens) detail::endTween(*r);
  // During an update the loop still indexes this list, so the ended records stay for its closing
  // sweep.
  if (!k.updating) k.tweens.clear();
}

void Actuate::update() { update(now()); }

void Actuate::update(double nowMs) {
  auto& k = kit();
  if (k.updating) return;
  k.updating = true;
  // Tweens started by callbacks of this update are appended and wait for the next one.
  const std::size_t count = k.tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy of the pointer, because a callback that starts a tween can reallocate the list.
    std::shared_ptr<TweenRecord> r = k.tweens[i];
    if (r->alive() && !r->paused) advanceTween(r, nowMs);
  }
  // Sweeping waits until the loop is done, since erasing earlier would shift the indexes.
  std::erase_if(k.tweens, [](const std::shared_ptr<TweenRecord>& r) { return !r->alive(); });
  k.updating = false;
}

void Actuate::setClock(std::function<double()> clock) { kit().clock = std::move(clock); }

double Actuate::now() {
  auto& k = kit();
  return k.clock ? k.clock() : Clock::nowMs();
}

void Actuate::setDefaultEase(const Easing& easing) { kit().defaultEase = easing; }

std::size_t Actuate::tweenCount() { return kit().tweens.size(); }

}  // namespace platform::tween
