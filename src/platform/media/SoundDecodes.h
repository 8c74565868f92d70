#pragma once
// SoundDecodes: a few worker threads that decode sound files into mixer samples off the game thread, so that
// loading the game's sounds costs start-up nothing and a sound is ready by the time it is first played. It owns
// the workers and the queue of files not decoded yet. When a worker cannot start, those there are decode the
// queue; with none, a sound is decoded when it is first asked for (runIfQueued). Only src/platform/media uses this.
#include <cstdint>
#include <functional>

namespace platform::detail {

class SoundDecodes {
public:
  // Queues a decode; it runs on a worker, in the order queued, unless it is cancelled first (then `cancel` runs
  // instead, on the cancelling thread) or asked for first (runIfQueued). Returns its ticket.
  static std::uint64_t add(std::function<void()> decode, std::function<void()> cancel);
  // The decode of that ticket, on this thread, when no worker has started it yet; false when none was queued.
  static bool runIfQueued(std::uint64_t ticket);
  // While held, the workers start no decode (one under way finishes); SoundMixer::holdDecodes.
  static void hold(bool held);
  // Cancels the decodes not started and waits for those under way (before the mixer closes: a decode reads its
  // format).
  static void cancelAll();
  // At the program's end: cancels the decodes not started and lets the workers go once theirs is done, without
  // waiting for it.
  static void abandonAll();
};

}  // namespace platform::detail
