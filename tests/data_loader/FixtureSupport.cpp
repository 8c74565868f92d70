/*
 * Gives the loader tests a private copy of a fixture data set and points the process-wide loader
 * state at it. A DataDir copies the set and adds generated images; tests may then change its files
 * before loading. useFolder() selects the loader class, image folder and asset library, and boot()
 * also loads through Data::get().
 */
#include "FixtureSupport.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#include "runtime/Registry.h"
#include "../support/TestPaths.h"

namespace fixture {

RT_REGISTER { rt::ClassBuilder<FixtureAssets>("test.FixtureAssets").constructor<>(); }

// Sound tests run on SDL's dummy audio driver also when started outside ctest.
const bool dummyAudio = (setenv("SDL_AUDIODRIVER", "dummy", 0), true);

DataDir::DataDir(const std::string& name) {
  // The process id separates parallel test processes, the counter several copies within one
  // process.
  static std::atomic<int> counter{0};
  root_ = fs::temp_directory_path() /
          ("fd-dataloader-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(root_);
  fs::create_directories(root_);
  fs::copy(fs::path(FD_TEST_FIXTURES) / "data_loader" / name, root_, fs::copy_options::recursive);
  writeImage("assets/graphics/1x/sprite-3-0.png", 32, 16);
  writeImage("assets/graphics/1x/sprite-20-0.png", 8, 8);
  writeImage("assets/graphics/default-font.png", 16, 8);
}

DataDir::~DataDir() {
  std::error_code ec;
  // With the error code, a failed removal is ignored instead of throwing from the destructor.
  fs::remove_all(root_, ec);
}

void DataDir::write(const std::string& relative, const std::string& text) {
  fs::create_directories((root_ / relative).parent_path());
  std::ofstream(root_ / relative, std::ios::binary) << text;
}

void DataDir::writeImage(const std::string& relative, int width, int height) {
  fs::create_directories((root_ / relative).parent_path());
  platform::BitmapData(width, height, true, 0xFF336699).savePNG((root_ / relative).string());
}

std::shared_ptr<DirectoryLibrary> useFolder(const fs::path& root) {
  // Dropping the old instance makes the next Data::get() load from the new root.
  orlinth::Data::reset();
  orlinth::Engine::IMG_BASE = "1x";
  orlinth::Data::loaderClassName = "test.FixtureAssets";
  auto library = std::make_shared<DirectoryLibrary>(root);
  platform::Assets::initialize(library);
  return library;
}

orlinth::Data& boot(const fs::path& root) {
  useFolder(root);
  return orlinth::Data::get();
}

}  // namespace fixture
