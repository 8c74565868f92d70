/*
 * Gives each asset query a fixed answer, whatever the id or type, and keeps no state, so calls can
 * come in any order.
 */
#pragma once
// AssetLibraryStub: an asset library that has nothing; a test overrides what its fixture serves.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AssetLibrary.h"

class AssetLibraryStub : public platform::AssetLibrary {
public:
  // No method here consults another: a fixture that overrides only getText() still gets false from
  // exists() and an empty list().
  bool exists(const std::string&, std::optional<platform::AssetType>) const override { return false; }
  std::optional<std::string> getPath(const std::string&) const override { return std::nullopt; }
  platform::ByteArrayPtr getBytes(const std::string&) override { return nullptr; }
  std::optional<std::string> getText(const std::string&) override { return std::nullopt; }
  std::shared_ptr<platform::BitmapData> getBitmapData(const std::string&) override { return nullptr; }
  std::shared_ptr<platform::Sound> getSound(const std::string&) override { return nullptr; }
  std::shared_ptr<platform::Sound> getMusic(const std::string&) override { return nullptr; }
  // True even for ids that exists() denies, so a true here doesn't mean the getters have something
  // to return.
  bool isLocal(const std::string&, std::optional<platform::AssetType>) const override { return true; }
  std::vector<std::string> list(std::optional<platform::AssetType>) const override { return {}; }
  // This and the other loads drop the handler uncalled, not even reporting a miss; code waiting on
  // the callback needs an override.
  void loadBitmapData(const std::string&, Handler) override {}
  void loadBytes(const std::string&, Handler) override {}
  void loadText(const std::string&, Handler) override {}
  void loadSound(const std::string&, Handler) override {}
  void loadMusic(const std::string&, Handler) override {}
};
