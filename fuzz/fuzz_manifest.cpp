// The asset manifest: its records, then a read of every asset it lists, in a scratch game folder.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "app/DefaultAssetLibrary.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  static const fs::path dir = [] {
    const fs::path& d = fuzz::scratchFolder("manifest");
    fs::create_directories(d / "assets/data");
    std::ofstream(d / "assets/data/game.xml") << "<game/>";
    return d;
  }();
  std::ofstream(dir / "manifest", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                             static_cast<std::streamsize>(size));
  fuzz::refusing([&] {
    app::DefaultAssetLibrary library(app::DefaultAssetLibrary::Options{dir.string(), {}});
    for (const std::string& id : library.list()) library.getBytes(id);
  });
  return 0;
}
