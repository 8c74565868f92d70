#include "FuzzSupport.h"

#include <cstdlib>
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

void refusing(const std::function<void()>& reader) {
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
