#pragma once
// Assets: the program's asset registry. It holds the asset libraries by name ("default" answers
// plain ids) and forwards every request of the program to them.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AssetLibrary.h"

namespace pugi {
class xml_document;
}

namespace platform {

// A data file that is missing or damaged; the text names the file and what is wrong.
class AssetError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class Assets {
public:
  // Registers the library under "default", replacing any earlier one.
  static void initialize(std::shared_ptr<AssetLibrary> library);
  static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
  static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name = "default");
  // Drops every library (tests).
  static void reset();

  static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
  static std::optional<std::string> getPath(const std::string& id);
  static ByteArrayPtr getBytes(const std::string& id);
  static std::optional<std::string> getText(const std::string& id);
  // useCache false bypasses the registry's image cache (the engine keeps its own).
  static std::shared_ptr<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
  static std::shared_ptr<Sound> getSound(const std::string& id, bool useCache = true);
  static std::shared_ptr<Sound> getMusic(const std::string& id, bool useCache = true);
  static std::vector<std::string> list(std::optional<AssetType> type = std::nullopt);
  // Empties the image and sound caches.
  static void clearCache();

  // The asset's text parsed as XML. Throws AssetError naming the id and what is wrong (missing,
  // empty, or the line and the parser's message for a damaged file).
  static std::shared_ptr<pugi::xml_document> getXml(const std::string& id);
  // Parses text as XML, naming `name` in the error of a damaged text.
  static std::shared_ptr<pugi::xml_document> parseXml(const std::string& text, const std::string& name);

  // Main-thread upkeep of every library; the frame loop calls it once per frame.
  static void poll();
};

}  // namespace platform
