/*
 * Gives the fuzz targets their process-wide state and their verdict on a reader's exceptions. The
 * game data and the scratch folders are created on first use, kept for later inputs and cleaned up
 * by exit handlers. Refusals are swallowed, while allocation failures abort so that the fuzzer
 * reports them.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <map>
#include <new>
#include <stdexcept>

#include "app/DefaultAssetLibrary.h"
#include "orlinth/Data.h"
#include "platform/Assets.h"
#include "runtime/Trace.h"

namespace fuzz {

void quiet() {
  rt::setTraceSink([](const rt::TraceRecord&) {});
}

orlinth::Data& standInData() {
  static orlinth::Data* data = [] {
    quiet();
    app::DefaultAssetLibrary::Options options;
    options.baseDir = FD_BUILD_DIR;
    platform::Assets::initialize(std::make_shared<app::DefaultAssetLibrary>(options));
    orlinth::Data& loaded = orlinth::Data::get();
    // Ended before static destruction, as the game ends it.
    std::atexit([] {
      orlinth::Data::reset();
      platform::Assets::reset();
    });
    return &loaded;
  }();
  return *data;
}

const std::filesystem::path& scratchFolder(const std::string& what) {
  static std::map<std::string, std::filesystem::path> folders;
  auto found = folders.find(what);
  if (found != folders.end()) return found->second;
  std::string name = (std::filesystem::temp_directory_path() / ("fd-fuzz-" + what + "-XXXXXX")).string();
  if (!::mkdtemp(name.data())) std::abort();
  // Registered once, after the map was constructed, so the handler runs before the map is
  // destroyed.
  if (folders.empty())
    std::atexit([] {
      std::error_code ec;
      for (const auto& [_, folder] : folders) std::filesystem::remove_all(folder, ec);
    });
  return folders.emplace(what, name).first->second;
}

void refusing(const std::function<void()>& reader) {
  // Both allocation errors derive from std::exception, so their handlers must come before the
  // general one.
  try {
    reader();
  } catch (const std::bad_alloc&) {
    std::abort();  // a size taken from the input reached the allocator
  } catch (const std::length_error&) {
    std::abort();
  } catch (const std::exception&) {
  }
}

}  // namespace fuzz
