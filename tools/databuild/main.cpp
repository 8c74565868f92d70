// databuild: builds the game's assets/ and manifest from data/, writes the headers of its resource ids and of its
// game attributes' handles, or seeds a first resources.xml.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "AssetBuilder.h"
#include "GameAttributeIds.h"
#include "ResourceIds.h"
#include "SeedResources.h"

namespace {

// Returns 2 so that main can return the call directly; a run that fails with an exception ends
// with 1 instead.
int usage() {
  std::fprintf(stderr,
               "usage: databuild --data DIR --out DIR [--fonts DIR] [--threads N]\n"
               "       databuild --data DIR [--ids-header FILE] [--attributes-header FILE]\n"
               "       databuild --seed-resources FILE\n");
  return 2;
}

}  // namespace

// Runs one mode per call, tested in a fixed order: seeding, then the headers, then the full build.
// Options of a later mode are accepted but have no effect once an earlier one applies.
int main(int argc, char** argv) {
  databuild::BuildOptions options;
  options.fontsDir = "/usr/share/fonts/truetype/dejavu";
  std::string seedPath;
  std::string idsHeader, attributesHeader;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last, without its value, matches no branch below and ends in the usage text,
    // just like an unknown one.
    const bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue) options.dataDir = argv[++i];
    else if (arg == "--out" && hasValue) options.outDir = argv[++i];
    else if (arg == "--fonts" && hasValue) options.fontsDir = argv[++i];
    else if (arg == "--threads" && hasValue) options.threads = std::atoi(argv[++i]);
    else if (arg == "--seed-resources" && hasValue) seedPath = argv[++i];
    else if (arg == "--ids-header" && hasValue) idsHeader = argv[++i];
    else if (arg == "--attributes-header" && hasValue) attributesHeader = argv[++i];
    else return usage();
  }
  try {
    if (!seedPath.empty()) {
      std::ofstream out(seedPath, std::ios::binary | std::ios::trunc);
      out << databuild::seedResourcesXml();
      // A stream that failed to open is still in its failed state here, so this one test covers
      // opening and writing.
      if (!out) throw databuild::DataError(seedPath + ": cannot be written");
      return 0;
    }
    // Both headers can be written in one run. They need the data directory but no --out.
    if (!idsHeader.empty() || !attributesHeader.empty()) {
      if (options.dataDir.empty()) return usage();
      if (!idsHeader.empty()) databuild::writeResourceIdsHeader(options.dataDir, idsHeader);
      if (!attributesHeader.empty()) databuild::writeGameAttributeIdsHeader(options.dataDir, attributesHeader);
      return 0;
    }
    if (options.dataDir.empty() || options.outDir.empty()) return usage();
    // The steady clock does not jump when the system time is set, so the duration cannot come out
    // negative.
    const auto start = std::chrono::steady_clock::now();
    databuild::BuildReport report = databuild::buildAssets(options);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("databuild: %zu assets, %d files written, %d unchanged, %lld ms\n", report.manifest.size(),
                report.filesWritten, report.filesUnchanged, static_cast<long long>(ms));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "databuild: error: %s\n", e.what());
    return 1;
  }
}
