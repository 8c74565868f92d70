#pragma once
// Fuzz support: quiet traces, the game's stand-in data loaded once from the fuzz build's output, and the rule
// that a reader may refuse an input with an exception but never crash, hang or ask for a giant allocation.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace orlinth {
class Data;
}

namespace fuzz {

// Drops every trace (the readers trace what they refuse; printing would dominate the run).
void quiet();
// The assets and manifest built next to the fuzz targets, with the game data loaded from them, once.
orlinth::Data& standInData();
// A fresh folder of this process's own under the temporary folder (fd-fuzz-<what>-XXXXXX), made on the first
// call and removed at exit, so that fuzzers running side by side never share files.
const std::filesystem::path& scratchFolder(const std::string& what);
// Runs the reader; a refusal (any exception but an allocation failure) is a good outcome.
void refusing(const std::function<void()>& reader);
inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
