/*
 * Changes or stops a tween through a weak reference. Each call locks the record and also checks
 * that it is alive, because the kit may still hold an ended record until its next sweep.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenRecord.h"

namespace platform::tween {

TweenHandle TweenHandle::ease(const Easing& easing) const {
  if (auto r = record_.lock(); r && r->alive()) r->easing = easing;
  return *this;
}

TweenHandle TweenHandle::onComplete(std::function<void()> handler) const {
  if (auto r = record_.lock(); r && r->alive()) r->complete = std::move(handler);
  return *this;
}

TweenHandle TweenHandle::onUpdate(std::function<void()> handler) const {
  if (auto r = record_.lock(); r && r->alive()) r->update = std::move(handler);
  return *this;
}

TweenHandle TweenHandle::delay(double seconds) const {
  auto r = record_.lock();
  if (!r || !r->alive() || r->immediate) return *this;
  // Counted from the tween's creation, not from this call; a negative or NaN delay becomes 0. A
  // later call replaces the delay.
  r->delayMs = seconds > 0.0 ? seconds * 1000.0 : 0.0;
  // The start values are read again when the delay runs out.
  r->started = r->delayMs <= 0.0;
  return *this;
}

void TweenHandle::stop() const {
  if (auto r = record_.lock(); r && r->alive()) detail::endTween(*r);
}

bool TweenHandle::isActive() const {
  auto r = record_.lock();
  return r && r->alive();
}

}  // namespace platform::tween
