#pragma once
// AssetLibrary: the interface through which the asset registry (Assets) finds and loads assets by id.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class BitmapData;
class Font;
class Sound;

enum class AssetType { BINARY, FONT, IMAGE, MOVIE_CLIP, MUSIC, SOUND, TEMPLATE, TEXT };

// "BINARY", "IMAGE", ...; the eight names exactly.
const char* assetTypeName(AssetType type);
std::optional<AssetType> assetTypeFromName(std::string_view name);

using ByteArray = std::vector<uint8_t>;
using ByteArrayPtr = std::shared_ptr<ByteArray>;

// The base of asset libraries: the registry asks `exists` and the getters; a library tells the
// registry of changes through `eventCallback` (for example "change" after its manifest was re-read).
class AssetLibrary {
public:
  virtual ~AssetLibrary() = default;

  // Whether the library can supply the id as that kind (no kind: as anything).
  virtual bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt) const = 0;
  // The id's file path as the library resolves it; nothing for an unknown id.
  virtual std::optional<std::string> getPath(const std::string& id) const = 0;
  // The whole file; null when it cannot be read.
  virtual ByteArrayPtr getBytes(const std::string& id) = 0;
  // The file as UTF-8 text; nothing when there are no bytes.
  virtual std::optional<std::string> getText(const std::string& id) = 0;
  // The decoded image; null when it cannot be read or decoded. Called from worker threads too (the start-up
  // preload decodes on several at once), so it must be safe to run alongside the other getters.
  virtual std::shared_ptr<BitmapData> getBitmapData(const std::string& id) = 0;
  // A sound loading the id's file; null for an unknown id.
  virtual std::shared_ptr<Sound> getSound(const std::string& id) = 0;
  virtual std::shared_ptr<Sound> getMusic(const std::string& id) = 0;
  // The font made from the id's file; null for an unknown id.
  virtual std::shared_ptr<Font> getFont(const std::string&) { return nullptr; }
  virtual bool isLocal(const std::string& id, std::optional<AssetType> type = std::nullopt) const = 0;
  // Known ids for which `exists` holds with the kind; every known id without one. Sorted.
  virtual std::vector<std::string> list(std::optional<AssetType> type = std::nullopt) const = 0;

  // Asynchronous forms: the handler runs on the main thread, from a later poll of the library.
  using Handler = std::function<void(const std::any&)>;
  virtual void loadBitmapData(const std::string& id, Handler handler) = 0;
  virtual void loadBytes(const std::string& id, Handler handler) = 0;
  virtual void loadText(const std::string& id, Handler handler) = 0;
  virtual void loadSound(const std::string& id, Handler handler) = 0;
  virtual void loadMusic(const std::string& id, Handler handler) = 0;
  virtual void loadFont(const std::string&, Handler handler) {
    if (handler) handler(std::any());
  }

  // Why the library knows no asset at all (its manifest is missing, empty or damaged); empty when it knows some.
  virtual std::string manifestProblem() const { return ""; }

  // Main-thread upkeep, called by the frame loop once per frame (delivers asynchronous results).
  virtual void poll() {}

  // Installed by the registry; called with the library and an event name.
  std::function<void(AssetLibrary&, const std::string&)> eventCallback;
};

}  // namespace platform
