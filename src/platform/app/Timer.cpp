/*
 * Runs timers by polling: each Timer enters itself in a shared list, and checkTimers, called with
 * the current time, fires those that are due. That time must come from the same clock as
 * Clock::nowMs, which sets the due times. There is no lock.
 */
#include "platform/Timer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/app/Clock.h"

namespace platform {
namespace {

// Every live timer with its serial, so that a tick can tell whether an earlier tick destroyed it.
std::vector<std::pair<Timer*, uint64_t>>& liveTimers() {
  static std::vector<std::pair<Timer*, uint64_t>> timers;
  return timers;
}

// Serials are not reused, so a new timer at a destroyed one's address is not mistaken for it.
uint64_t nextSerial = 1;

bool isLive(Timer* timer, uint64_t serial) {
  const auto& live = liveTimers();
  return std::find(live.begin(), live.end(), std::make_pair(timer, serial)) != live.end();
}

// NaN, infinity and anything below 1 ms become 1.
double sanitizedDelay(double delay) { return (std::isfinite(delay) && delay >= 1) ? delay : 1; }

}  // namespace

Timer::Timer(double delay, int repeatCount) : repeatCount(repeatCount), delay_(sanitizedDelay(delay)) {
  serial_ = nextSerial++;
  liveTimers().emplace_back(this, serial_);
}

Timer::~Timer() {
  auto& live = liveTimers();
  live.erase(std::remove(live.begin(), live.end(), std::make_pair(this, serial_)), live.end());
}

void Timer::start() {
  if (running_) return;
  running_ = true;
  due_ = Clock::nowMs() + delay_;
}

void Timer::stop() { running_ = false; }

void Timer::reset() {
  running_ = false;
  currentCount_ = 0;
}

// A running timer starts its wait again from now.
void Timer::setDelay(double delay) {
  delay_ = sanitizedDelay(delay);
  if (running_) due_ = Clock::nowMs() + delay_;
}

void Timer::checkTimers(double nowMs) {
  // Collected first, since handlers may create or destroy timers and so change the list.
  std::vector<std::pair<Timer*, uint64_t>> due;
  for (const auto& entry : liveTimers()) {
    if (entry.first->running_ && nowMs >= entry.first->due_) due.push_back(entry);
  }
  for (const auto& [timer, serial] : due) {
    // Checked again because an earlier handler may have destroyed, stopped or delayed this timer.
    if (!isLive(timer, serial) || !timer->running_ || nowMs < timer->due_) continue;
    timer->due_ += timer->delay_;
    // With delay 100 and due 1000, a check at 1030 sets 1100, so lateness does not add up; a check
    // at 1250 sets 1350, and missed ticks are dropped.
    if (timer->due_ <= nowMs) timer->due_ = nowMs + timer->delay_;
    ++timer->currentCount_;
    const bool last = timer->repeatCount > 0 && timer->currentCount_ >= timer->repeatCount;
    // Stopped before the handlers run, so that one of them can start it again.
    if (last) timer->running_ = false;
    if (timer->run) {
      auto action = timer->run;  // the action may replace itself or destroy the timer
      action();
      if (!isLive(timer, serial)) continue;
    }
    TimerEvent tick(TimerEvent::TIMER);
    timer->dispatchEvent(tick);
    if (last && isLive(timer, serial)) {
      TimerEvent complete(TimerEvent::TIMER_COMPLETE);
      timer->dispatchEvent(complete);
    }
  }
}

int Timer::runningCount() {
  int count = 0;
  for (const auto& entry : liveTimers()) count += entry.first->running_ ? 1 : 0;
  return count;
}

}  // namespace platform
