#pragma once
// RunCensus: what a run leaves in the process: the engine's live actors, scripts, listeners, timed tasks and game
// attributes at the run's end (and the attributes that are not numbers where numbers were), the tweens and timers
// still held, the actors and scripts that outlive the engine, and the memory in use. It owns only the counts and
// the weak references it takes to find what outlives the engine.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "orlinth/Engine.h"

namespace support {

// Over all of the allocator's arenas (glibc gives each thread that allocates one, the decode workers' included).
struct Memory {
  long peakKb = 0, residentKb = 0;  // VmHWM and VmRSS
  size_t heapInUse = 0;             // bytes the allocator has handed out and not had back
  size_t heapHeld = 0;              // bytes the allocator holds from the system (in use and free)
  int arenas = 0;                   // glibc's arenas (0 under the sanitizer)
  static Memory now();
  // The resident size less the allocator's free memory: what is mapped outside the heap (code, stacks, what
  // libraries map themselves) and the heap in use. Taken while the free memory is still resident.
  long beyondFreeHeapKb() const { return residentKb - static_cast<long>((heapHeld - heapInUse) / 1024); }
};

// Gives the allocator's free memory back to the system: glibc's free pages in every arena, the sanitizer's
// quarantine and caches. Freed memory otherwise stays resident, and the next run fills it again.
void releaseFreeMemory();

struct RunCensus {
  size_t actors = 0, scripts = 0, listeners = 0, tasks = 0, attributes = 0, tweens = 0, timers = 0;
  std::vector<std::string> nanAttributes;  // game attributes whose value is a number that is not finite
  std::string menuType;                    // "MenuType" (the radar's value stays on through the combat to a new run)
  size_t actorsLeft = 0, scriptsLeft = 0;  // alive after the engine is gone

  // Counts the engine's state and takes weak references to its actors and scripts.
  void takeAtEnd(const orlinth::Engine& engine);
  // Once the engine is gone: how many of those are still held.
  void takeAfterTeardown();
  std::string describe() const;

private:
  std::vector<std::weak_ptr<void>> watchedActors_, watchedScripts_;
};

// One automated whole run on a fresh engine, as RunPlayer::playFromLogo plays it, with the census of its end.
struct CountedRun {
  std::string ending, where;
  int turns = 0, jumps = 0;
  long frames = 0;
  RunCensus census;
};
CountedRun playCounted(uint64_t seed, long maxFrames);

}  // namespace support
