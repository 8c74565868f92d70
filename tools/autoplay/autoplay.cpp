// autoplay: plays seeded whole runs of the game headless, from the logo to an ending, through the real input path,
// and prints per run its seed, ending, jumps, turns, stations, combats, choices and game time, and the hash of the
// game attributes at each station landing (the same seed gives the same hashes).
//
//   autoplay [--frames N] SEED...      (each run starts on a fresh save in a scratch folder)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tests/support/RunPlayer.h"

int main(int argc, char** argv) {
  std::vector<uint64_t> seeds;
  long maxFrames = 2'000'000;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) maxFrames = std::atol(argv[++i]);
    else if (a == "-h" || a == "--help") {
      std::printf("usage: autoplay [--frames N] SEED...\n");
      return 0;
    } else seeds.push_back(std::strtoull(a.c_str(), nullptr, 10));
  }
  if (seeds.empty()) seeds = {1, 2, 3};
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto scratch = std::filesystem::temp_directory_path() / ("fd-autoplay-" + std::to_string(getpid()));
  int failures = 0;
  for (uint64_t seed : seeds) {
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    const RunPlayer::Result r = RunPlayer::playFromLogo(seed, maxFrames);
    std::printf("seed %llu: %s (%s), %s, jumps %d, turns %d, stations %d, combats %d, ship %s, mode %s, difficulty %s, "
                "pilot \"%s\", shots %d, purchases %d, rescues called %d, game time %.1f s\n",
                static_cast<unsigned long long>(seed), r.ending.c_str(), r.kind.c_str(), r.personality.c_str(), r.jumps, r.turns, r.stations, r.combats,
                r.ship.c_str(), r.mode.c_str(), r.difficulty.c_str(), r.pilot.c_str(), r.shots, r.purchases, r.ejections, r.frames / 100.0);
    if (!r.killer.empty() && r.killer != "null") std::printf("  killed by %s\n", r.killer.c_str());
    std::printf("  station hashes:");
    for (uint64_t h : r.stationHashes) std::printf(" %016llx", static_cast<unsigned long long>(h));
    std::printf("\n");
    if (r.ending == "soft-lock" || r.ending == "none") {
      std::printf("  stopped at: %s\n", r.where.c_str());
      ++failures;
    }
    std::fflush(stdout);
  }
  std::filesystem::remove_all(scratch);
  return failures ? 1 : 0;
}
