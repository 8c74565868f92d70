/*
 * Takes stock of a finished run in two steps, and of the process's memory apart from that.
 * playCounted boots a headless engine, lets a RunPlayer play on it and has the census count the
 * live state while the engine still exists. The census keeps only weak references to the actors
 * and scripts it saw, so once the engine is destroyed and its statics reset it can tell which of
 * them something else still owns. The memory figures come from /proc and from the allocator, by
 * different calls in sanitizer builds and glibc ones.
 */
#include "RunCensus.h"

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "RunPlayer.h"
#include "platform/Timer.h"
#include "platform/tween/Actuate.h"
#include "TestPaths.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator counts (GCC ships the runtime without its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" size_t __sanitizer_get_heap_size();
extern "C" void __sanitizer_purge_allocator();
#endif

namespace support {
namespace {

// Reads the number after "key:", as atol skips the blanks before it and stops at the unit: "VmRSS:
// 5120 kB" gives 5120. A key that is not there gives 0.
long statusKb(const std::string& text, const std::string& key) {
  const auto at = text.find(key + ":");
  return at == std::string::npos ? 0 : std::atol(text.c_str() + at + key.size() + 1);
}

#if !defined(__SANITIZE_ADDRESS__)
// The arenas malloc_info lists, one <heap> each.
int arenaCount() {
  char* text = nullptr;
  size_t length = 0;
  FILE* out = open_memstream(&text, &length);
  if (!out) return 0;
  malloc_info(0, out);
  // Closing the stream flushes it and settles the text pointer, so the search comes after; the
  // buffer is then ours to free.
  std::fclose(out);
  int n = 0;
  // Stepping one character past each match keeps strstr from finding the same one again.
  for (const char* at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at) ++n;
  std::free(text);
  return n;
}
#endif

size_t listSize(const rt::ListPtr& l) { return l ? l->size() : 0; }

// Listener lists kept in a map of lists (by control, type, channel).
size_t mapListSizes(const rt::MapPtr& m) {
  size_t n = 0;
  if (!m) return 0;
  for (const auto& [k, v] : m->entries())
    if (v.isList()) n += listSize(v.asList());
  return n;
}

}  // namespace

Memory Memory::now() {
  Memory m;
  std::ifstream in("/proc/self/status");
  std::stringstream text;
  text << in.rdbuf();
  m.peakKb = statusKb(text.str(), "VmHWM");
  m.residentKb = statusKb(text.str(), "VmRSS");
#if defined(__SANITIZE_ADDRESS__)
  m.heapInUse = __sanitizer_get_current_allocated_bytes();
  m.heapHeld = __sanitizer_get_heap_size();
#else
  // Read before arenaCount, whose stream buffer would otherwise be in the figures. Mapped blocks
  // go into both sums, so held less in use leaves the arenas' free bytes: arena 10 MB, in use 6
  // and mapped 4 give 14 - 10 = 4 MB.
  const struct mallinfo2 info = mallinfo2();  // summed over the arenas
  m.heapInUse = info.uordblks + info.hblkhd;  // the arenas' chunks in use and the mapped blocks
  m.heapHeld = info.arena + info.hblkhd;
  m.arenas = arenaCount();
#endif
  return m;
}

void releaseFreeMemory() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_purge_allocator();
#else
  malloc_trim(0);
#endif
}

// Needs a fresh census: actors, scripts, listeners and nanAttributes add to what is already there,
// while the other counts are overwritten.
void RunCensus::takeAtEnd(const orlinth::Engine& e) {
  watchedActors_.clear();
  watchedScripts_.clear();
  auto watchScripts = [this](const std::shared_ptr<orlinth::BehaviorManager>& b) {
    if (!b) return;
    for (const auto& behavior : b->behaviors())
      if (behavior && behavior->script) {
        ++scripts;
        watchedScripts_.push_back(behavior->script);
      }
  };
  if (e.tables.allActors)
    for (const auto& a : e.tables.allActors->values()) {
      if (!a) continue;
      // Watched before the alive test, so a dead actor still in the table is checked for outliving
      // the engine though it is not counted in actors.
      watchedActors_.push_back(a);
      if (!a->isAlive()) continue;
      ++actors;
      watchScripts(a->behaviors);
    }
  watchScripts(e.tables.behaviors);
  for (const rt::ListPtr& l :
       {e.tables.whenAnyKeyPressedListeners, e.tables.whenAnyKeyReleasedListeners, e.tables.whenAnyGamepadPressedListeners,
        e.tables.whenAnyGamepadReleasedListeners, e.tables.whenUpdatedListeners, e.tables.whenDrawingListeners, e.tables.whenMousePressedListeners,
        e.tables.whenMouseReleasedListeners, e.tables.whenMouseMovedListeners, e.tables.whenMouseDraggedListeners, e.tables.whenPausedListeners,
        e.tables.whenSwipedListeners, e.tables.whenMTStartListeners, e.tables.whenMTDragListeners, e.tables.whenMTEndListeners,
        e.tables.whenFocusChangedListeners, e.tables.nativeListeners})
    listeners += listSize(l);
  if (e.tables.whenKeyPressedListeners)
    for (const auto& [k, l] : *e.tables.whenKeyPressedListeners) listeners += listSize(l);
  listeners += mapListSizes(e.tables.whenTypeGroupCreatedListeners) + mapListSizes(e.tables.whenTypeGroupDiesListeners) +
               mapListSizes(e.tables.typeGroupPositionListeners) + mapListSizes(e.tables.soundListeners);
  tasks = e.tables.tasks.size();
  tweens = platform::tween::Actuate::tweenCount();
  timers = static_cast<size_t>(platform::Timer::runningCount());
  if (e.gameAttributes()) {
    attributes = e.gameAttributes()->size();
    // Catches infinities as well as NaN; values that are not numbers are passed over.
    for (const auto& [k, v] : e.gameAttributes()->entries())
      if (v.isNumber() && !std::isfinite(v.toFloat())) nanAttributes.push_back(k.toString());
    menuType = e.gameAttributes()->get(rt::Value("MenuType")).toString();
  }
}

void RunCensus::takeAfterTeardown() {
  actorsLeft = scriptsLeft = 0;
  // A weak reference expires when its last owner lets go, so each one not expired adds 1.
  for (const auto& w : watchedActors_) actorsLeft += !w.expired();
  for (const auto& w : watchedScripts_) scriptsLeft += !w.expired();
}

std::string RunCensus::describe() const {
  std::ostringstream out;
  out << "actors " << actors << ", scripts " << scripts << ", listeners " << listeners << ", tasks " << tasks
      << ", attributes " << attributes << ", tweens " << tweens << ", timers " << timers << ", left behind: actors "
      << actorsLeft << ", scripts " << scriptsLeft << ", panel " << menuType;
  if (!nanAttributes.empty()) {
    out << ", not finite:";
    for (const auto& n : nanAttributes) out << " \"" << n << '"';
  }
  return out.str();
}

CountedRun playCounted(uint64_t seed, long maxFrames) {
  auto root = startHeadless(1088, 672, 2, "2x");
  platform::Assets::initialize(
      std::make_shared<app::DefaultAssetLibrary>(app::DefaultAssetLibrary::Options{FD_BUILD_DIR, {}}));
  orlinth::Script::seedRandom(seed);
  CountedRun out;
  {
    // The block's end destroys the player and the input before the engine they work on, as they
    // are declared after it. The census has to be taken inside the block.
    auto engine = std::make_unique<orlinth::Engine>(root, orlinth::EngineOptions{true, true});
    InputDriver input;
    RunPlayer player(input, seed);
    const RunPlayer::Result r = player.play(maxFrames);
    out.ending = r.ending;
    out.where = r.where;
    out.turns = r.turns;
    out.jumps = r.jumps;
    out.frames = r.frames;
    out.census.takeAtEnd(*engine);
  }
  resetEngineStatics();
  out.census.takeAfterTeardown();
  return out;
}

}  // namespace support
