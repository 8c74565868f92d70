#pragma once
// Test support: an asset library over a folder, a copy of a fixture data set in a temporary folder, and a test
// asset loader registered by name.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "../support/AssetLibraryStub.h"
#include "orlinth/AssetLoader.h"
#include "orlinth/Data.h"
#include "orlinth/Engine.h"
#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "runtime/Object.h"

namespace fixture {

namespace fs = std::filesystem;

// Answers every id as the file root/id.
class DirectoryLibrary : public AssetLibraryStub {
public:
  explicit DirectoryLibrary(fs::path root) : root_(std::move(root)) {}
  std::map<std::string, int> imageLoads;  // id to number of decodes (images may decode on worker threads)

  bool exists(const std::string& id, std::optional<platform::AssetType> = std::nullopt) const override {
    return fs::exists(root_ / id);
  }
  std::optional<std::string> getPath(const std::string& id) const override { return (root_ / id).string(); }
  platform::ByteArrayPtr getBytes(const std::string& id) override {
    std::ifstream in(root_ / id, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    return std::make_shared<platform::ByteArray>(s.begin(), s.end());
  }
  std::optional<std::string> getText(const std::string& id) override {
    auto bytes = getBytes(id);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  }
  std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& id) override {
    if (!fs::exists(root_ / id)) return nullptr;
    {
      std::lock_guard<std::mutex> lock(loadsMutex_);
      ++imageLoads[id];
    }
    // As the game's library does: the header now, the pixels when used.
    return platform::BitmapData::fromBytesDeferred(getBytes(id), (root_ / id).string());
  }
  std::shared_ptr<platform::Sound> getSound(const std::string& id) override {
    return platform::Sound::load((root_ / id).string());
  }
  std::shared_ptr<platform::Sound> getMusic(const std::string& id) override { return getSound(id); }

private:
  fs::path root_;
  std::mutex loadsMutex_;
};

// The asset loader of the fixture data sets: preloads nothing but the scene names.
class FixtureAssets : public rt::Object, public orlinth::AssetLoader {
public:
  void loadResources(orlinth::AssetMap&) override {}
  void loadScenes(std::map<int, std::string>& names) override { names[0] = "First"; }
};

// A copy of tests/fixtures/data_loader/<name> in a fresh temporary folder, with sprite images written into
// assets/graphics/1x as the data set's sprites need them.
class DataDir {
public:
  explicit DataDir(const std::string& name);
  ~DataDir();
  const fs::path& root() const { return root_; }
  void write(const std::string& relative, const std::string& text);
  void writeImage(const std::string& relative, int width, int height);

private:
  fs::path root_;
};

// Points the asset registry at the folder, resets the loader and loads the data with FixtureAssets.
std::shared_ptr<DirectoryLibrary> useFolder(const fs::path& root);
orlinth::Data& boot(const fs::path& root);

}  // namespace fixture
