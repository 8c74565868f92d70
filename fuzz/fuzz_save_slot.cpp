// A save slot: the input is the slot's body; it gets an intact header and checksum, so that the fields' own form
// is what gets read. A slot that reads back is saved again and read once more.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/store/SharedObject.h"

namespace fs = std::filesystem;

namespace {
uint64_t fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
  return h;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  static const fs::path home = [] {
    const fs::path& d = fuzz::scratchFolder("save");
    ::setenv("XDG_DATA_HOME", d.c_str(), 1);
    ::setenv("HOME", d.c_str(), 1);
    return d;
  }();
  const std::string_view body = fuzz::text(data, size);
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(fnv1a(body)));
  const std::string slot = platform::SharedObject::slotPath("fuzz");
  fs::create_directories(fs::path(slot).parent_path());
  std::ofstream(slot, std::ios::binary | std::ios::trunc) << "FDSAVE1\n" << sum << "\n" << body;
  fuzz::refusing([&] {
    auto so = platform::SharedObject::getLocal("fuzz");
    if (so && so->data && !so->damaged()) {
      so->flush();
      platform::SharedObject::getLocal("fuzz");
    }
  });
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(slot).parent_path(), ec)) fs::remove(entry.path(), ec);
  return 0;
}
