// autoplay: plays seeded whole runs of the game headless, from the logo to an ending, through the real input path,
// and prints per run its seed, ending, jumps, turns, stations, combats, choices and game time, and the hash of the
// game attributes at each station landing (the same seed gives the same hashes), and holds every save the runs
// write against the data's declarations (a refused value fails the run). It also records runs as input
// records, replays records (the automated players' or a person's, made with FD_RECORD=<file>) and soaks: many runs
// back to back in one process, watching memory and the engine's counts.
//
//   autoplay [--frames N] [--record DIR] [--campaign] SEED...
//                                                  (each run starts on a fresh save in a scratch folder; with
//                                                  --campaign the runs follow one another on one save, as a
//                                                  person's missions do: a won mission brings the next mothership)
//   autoplay --replay FILE...                      (exit 1 when a replay parts from its record or a file is bad)
//   autoplay --soak TURNS [--every N]              (exit 1 on a growth, a soft-lock or a bad attribute)
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "../../tests/support/RunCensus.h"
#include "orlinth/models/GameModel.h"
#include "platform/store/SharedObject.h"
#include "../../tests/support/RunPlayer.h"
#include "../../tests/support/RunRecord.h"

namespace {

std::filesystem::path scratchFolder() {
  return std::filesystem::temp_directory_path() / ("fd-autoplay-" + std::to_string(getpid()));
}

// Every save of "mySave" that the game writes is held against the game data's declarations: a value they refuse
// would be refused by the next start's load.
struct SaveCheck {
  int saves = 0;
  std::vector<std::string> refused;

  void watch() {
    platform::SharedObject::flushed = [this](const platform::SharedObject& slot) {
      const auto& model = orlinth::GameModel::instance;
      if (slot.name() != "mySave" || !model || !slot.data) return;
      ++saves;
      for (const auto& [name, value] : slot.data->entries()) {
        const orlinth::GameAttributeDeclaration* d =
            name.isText() ? model->attributeDeclarations.find(name.text()) : nullptr;
        if (!d || !d->saved) continue;
        const std::string fault = d->fault(value);
        if (!fault.empty()) refused.push_back("save " + std::to_string(saves) + ": \"" + d->name + "\" " + fault);
      }
    };
  }
  // Prints and clears what the saves of the run held; the count of refused values.
  size_t report() {
    std::printf("  saves: %d written, %zu values their declarations refuse\n", saves, refused.size());
    for (const std::string& r : refused) std::printf("  FAULT: %s\n", r.c_str());
    const size_t n = refused.size();
    saves = 0;
    refused.clear();
    return n;
  }
};

// A fresh, empty save folder for the next run.
void freshSaves(const std::filesystem::path& scratch) {
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch);
  setenv("XDG_DATA_HOME", scratch.c_str(), 1);
}

int replay(const std::vector<std::string>& files, const std::filesystem::path& scratch) {
  int failures = 0;
  for (const std::string& file : files) {
    orlinth::InputRecord record;
    try {
      record = orlinth::InputRecord::read(file);
    } catch (const orlinth::InputRecordError& e) {
      std::fprintf(stderr, "error: %s\n", e.what());
      ++failures;
      continue;
    }
    freshSaves(scratch);
    const support::Replay r = support::replayFromLogo(record, file);
    std::printf("%s\n", r.message.c_str());
    failures += r.diverged;
    std::fflush(stdout);
  }
  return failures;
}

// `kept`: the same, taken before the allocator gave its free memory back.
void printMemory(const char* when, int runs, long turns, const support::Memory& m, const support::Memory* kept = nullptr) {
  std::printf("soak %s: runs %d, turns %ld, peak %ld kB, resident %ld kB", when, runs, turns, m.peakKb, m.residentKb);
  if (kept)
    std::printf(" (before the free memory went back %ld kB, of which %ld kB beyond the free heap)", kept->residentKb,
                kept->beyondFreeHeapKb());
  std::printf(", heap in use %zu kB (held %zu kB", m.heapInUse / 1024, m.heapHeld / 1024);
  if (m.arenas) std::printf(", %d arenas", m.arenas);
  std::printf(")\n");
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the resident size follows its quarantine and its allocator's caches, which fill over many
// runs and are not given back: there the heap in use is what is watched, the resident size only printed.
constexpr bool kWatchResident = false;
#else
constexpr bool kWatchResident = true;
#endif

// Runs seeded runs back to back until `turns` combat turns, printing each run's resident size; fails when the heap
// in use, the resident size or the engine's counts at a run's end grow beyond a margin over those after the first
// runs, or a run leaves something behind. The allocator gives its free memory back after each run; the resident
// size is watched then, and beyond the allocator's free memory (which the next run fills again) before it.
int soak(long turns, int every, long maxFrames, const std::filesystem::path& scratch) {
  int failures = 0, runs = 0;
  long played = 0;
  printMemory("start", 0, 0, support::Memory::now());
  support::Memory base, baseKept;
  std::map<std::string, support::RunCensus> firstOf;  // the counts of the first run after the warm-up, by ending
  bool aboveBefore = false, residentAboveBefore = false;
  constexpr int kWarmUp = 3;  // runs before the baseline: caches, fonts and pictures fill on first use
  for (uint64_t seed = 1; played < turns; ++seed) {
    freshSaves(scratch);
    const support::CountedRun r = support::playCounted(seed, maxFrames);
    ++runs;
    played += r.turns;
    const support::Memory kept = support::Memory::now();
    support::releaseFreeMemory();
    const support::Memory m = support::Memory::now();
    const support::RunCensus& c = r.census;
    std::vector<std::string> faults;
    if (r.ending != "death" && r.ending != "won") faults.push_back(r.ending + " at " + r.where);
    if (!c.nanAttributes.empty()) faults.push_back("attributes not finite");
    if (c.actorsLeft || c.scriptsLeft) faults.push_back("actors or scripts outlive the engine");
    if (runs == kWarmUp) {
      base = m;
      baseKept = kept;
    } else if (runs > kWarmUp) {
      // Margins: a tenth of the heap plus 8 MB, a quarter of the resident size beyond the free heap plus 32 MB;
      // the counts of the same end scene may vary by a few per run.
      if (m.heapInUse > base.heapInUse + base.heapInUse / 10 + (8u << 20)) faults.push_back("the heap in use grows");
      const long beyond = baseKept.beyondFreeHeapKb();
      // The resident size swings from run to run under AddressSanitizer (its quarantine): it counts as growth when
      // it stays above the margin for two runs in a row.
      const bool above = kept.beyondFreeHeapKb() > beyond + beyond / 4 + (32 << 10);
      if (kWatchResident && above && aboveBefore) faults.push_back("resident memory beyond the free heap grows");
      aboveBefore = above;
      // What stays resident once the free memory went back (free space the allocator cannot give back, in arenas
      // or between blocks in use), with the same margin and the same two runs in a row.
      const bool residentAbove = m.residentKb > base.residentKb + base.residentKb / 4 + (32 << 10);
      if (kWatchResident && residentAbove && residentAboveBefore) faults.push_back("the resident size grows");
      residentAboveBefore = residentAbove;
    }
    // A run that ends otherwise ends in another scene (the credits after a win, the start menu after a death): its
    // counts are compared with those of the first run after the warm-up that ended as it did.
    if (runs >= kWarmUp) {
      const auto [it, firstOfItsEnding] = firstOf.try_emplace(r.ending, c);
      const support::RunCensus& first = it->second;
      auto grows = [](size_t now, size_t then) { return now > then + then / 4 + 8; };
      if (!firstOfItsEnding &&
          (grows(c.actors, first.actors) || grows(c.scripts, first.scripts) || grows(c.listeners, first.listeners) ||
           grows(c.tasks, first.tasks) || grows(c.tweens, first.tweens) || grows(c.timers, first.timers) ||
           grows(c.attributes, first.attributes)))
        faults.push_back("the engine's counts grow");
    }
    if (!faults.empty() || runs % every == 0 || runs <= 1) {
      std::printf("run %d (seed %llu): %s, turns %d, jumps %d; %s\n", runs, static_cast<unsigned long long>(seed),
                  r.ending.c_str(), r.turns, r.jumps, c.describe().c_str());
      printMemory("now", runs, played, m, &kept);
    } else {
      std::printf("run %d (seed %llu): %s; resident %ld kB (%ld kB before the free memory went back), peak %ld kB\n",
                  runs, static_cast<unsigned long long>(seed), r.ending.c_str(), m.residentKb, kept.residentKb,
                  m.peakKb);
    }
    for (const auto& f : faults) std::printf("  FAULT: %s\n", f.c_str());
    failures += !faults.empty();
    std::fflush(stdout);
  }
  printMemory("end", runs, played, support::Memory::now());
  std::printf("soak: %d runs, %ld turns, %d with faults\n", runs, played, failures);
  return failures;
}

int play(int argc, char** argv) {
  std::vector<uint64_t> seeds;
  std::vector<std::string> replays;
  std::string recordDir;
  long maxFrames = 2'000'000, soakTurns = 0;
  int every = 10;
  bool replaying = false, campaign = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) maxFrames = std::atol(argv[++i]);
    else if (a == "--record" && i + 1 < argc) recordDir = argv[++i];
    else if (a == "--replay") replaying = true;
    else if (a == "--campaign") campaign = true;
    else if (a == "--soak" && i + 1 < argc) soakTurns = std::atol(argv[++i]);
    else if (a == "--every" && i + 1 < argc) every = std::max(1, std::atoi(argv[++i]));
    else if (a == "-h" || a == "--help") {
      std::printf("usage: autoplay [--frames N] [--record DIR] [--campaign] SEED...\n"
                  "       autoplay --replay FILE...\n"
                  "       autoplay --soak TURNS [--every N] [--frames N]\n");
      return 0;
    } else if (replaying) replays.push_back(a);
    else seeds.push_back(std::strtoull(a.c_str(), nullptr, 10));
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto scratch = scratchFolder();
  int failures = 0;
  if (replaying) {
    failures = replay(replays, scratch);
  } else if (soakTurns > 0) {
    failures = soak(soakTurns, every, maxFrames, scratch);
  } else {
    if (seeds.empty()) seeds = {1, 2, 3};
    SaveCheck saves;
    saves.watch();
    if (!recordDir.empty()) std::filesystem::create_directories(recordDir);
    if (campaign) freshSaves(scratch);
    for (uint64_t seed : seeds) {
      if (!campaign) freshSaves(scratch);
      const std::string record =
          recordDir.empty() ? "" : (std::filesystem::path(recordDir) / ("seed-" + std::to_string(seed) + ".rec")).string();
      const RunPlayer::Result r = RunPlayer::playFromLogo(seed, maxFrames, record);
      std::printf("seed %llu: %s (%s), %s, jumps %d, turns %d, stations %d, combats %d, ship %s, mode %s, "
                  "difficulty %s, pilot \"%s\", shots %d, purchases %d, rescues called %d, game time %.1f s\n",
                  static_cast<unsigned long long>(seed), r.ending.c_str(), r.kind.c_str(), r.personality.c_str(),
                  r.jumps, r.turns, r.stations, r.combats, r.ship.c_str(), r.mode.c_str(), r.difficulty.c_str(),
                  r.pilot.c_str(), r.shots, r.purchases, r.ejections, r.frames / 100.0);
      if (!r.killer.empty() && r.killer != "null") std::printf("  killed by %s\n", r.killer.c_str());
      std::printf("  station hashes:");
      for (uint64_t h : r.stationHashes) std::printf(" %016llx", static_cast<unsigned long long>(h));
      std::printf("\n");
      const support::Memory m = support::Memory::now();
      std::printf("  memory: peak %ld kB, resident %ld kB\n", m.peakKb, m.residentKb);
      if (!record.empty()) std::printf("  recorded to %s\n", record.c_str());
      if (saves.report()) ++failures;
      if (r.ending == "soft-lock" || r.ending == "none") {
        std::printf("  stopped at: %s\n", r.where.c_str());
        ++failures;
      }
      std::fflush(stdout);
    }
  }
  std::filesystem::remove_all(scratch);
  return failures ? 1 : 0;
}

// An error that ends the player ends it as it ends the game: "Error : <text>" and exit code -1. The process ends
// at once: the run's engine and its workers are left for the system to take back, as no clean-up of them could be
// trusted with no memory left.
[[noreturn]] void fail(const char* what) {
  std::fflush(stdout);
  std::fprintf(stderr, "Error : %s\n", what);
  std::fflush(stderr);
  try {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
  } catch (...) {
  }
  std::_Exit(-1);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return play(argc, argv);
  } catch (const std::bad_alloc&) {
    fail("not enough memory (std::bad_alloc)");
  } catch (const std::exception& e) {
    fail(e.what());
  } catch (...) {
    fail("unknown error");
  }
}
