/*
 * Keeps one process-wide table of named asset libraries and answers the static requests from the
 * entry called "default"; libraries under other names are reached through getLibrary and poll.
 * Image and sound requests may pass through caches keyed by id, which are emptied when a library
 * is registered, on reset, and when a library reports "change". XML loading builds on the text
 * path and throws AssetError where the plain getters return an empty result. No lock guards the
 * table or the caches, so calls from worker threads must bypass the caches while the set of
 * libraries stays unchanged.
 */
#include "platform/Assets.h"

#include <algorithm>
#include <map>

#include <pugixml.hpp>

#include "runtime/Trace.h"

namespace platform {
namespace {

struct Registry {
  std::map<std::string, std::shared_ptr<AssetLibrary>> libraries;
  std::map<std::string, std::shared_ptr<BitmapData>> images;
  // Shared by getSound and getMusic: whichever caches an id first decides the object both return
  // until the next clear.
  std::map<std::string, std::shared_ptr<Sound>> sounds;
};

// Built on first use, so a caller running during static initialization still finds it constructed.
Registry& registry() {
  static Registry r;
  return r;
}

// The pointer is borrowed and lasts only as long as something owns the library. Null covers both a
// missing entry and one registered as null.
AssetLibrary* defaultLibrary() {
  auto& libs = registry().libraries;
  auto it = libs.find("default");
  return it == libs.end() ? nullptr : it->second.get();
}

// The default library, or null after a trace naming the asset that could not be read.
AssetLibrary* libraryToRead(const std::string& id) {
  AssetLibrary* lib = defaultLibrary();
  if (!lib) rt::trace("Assets: no asset library to read \"" + id + "\" from");
  return lib;
}

// Looks id up in cache when useCache is set, else (or on a miss) loads it and keeps what loaded.
template <class T, class Load>
std::shared_ptr<T> cachedAsset(std::map<std::string, std::shared_ptr<T>>& cache, const std::string& id,
                               bool useCache, Load load) {
  if (useCache) {
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
  }
  std::shared_ptr<T> asset = load();
  // A failed load is not remembered, so the next request for the id tries again.
  if (useCache && asset) cache[id] = asset;
  return asset;
}

// A library may tell the registry that its assets changed; the caches then hold stale entries.
void onLibraryEvent(AssetLibrary&, const std::string& event) {
  if (event == "change") Assets::clearCache();
}

}  // namespace

const char* assetTypeName(AssetType type) {
  switch (type) {
    case AssetType::BINARY: return "BINARY";
    case AssetType::FONT: return "FONT";
    case AssetType::IMAGE: return "IMAGE";
    case AssetType::MOVIE_CLIP: return "MOVIE_CLIP";
    case AssetType::MUSIC: return "MUSIC";
    case AssetType::SOUND: return "SOUND";
    case AssetType::TEMPLATE: return "TEMPLATE";
    case AssetType::TEXT: return "TEXT";
  }
  return "BINARY";
}

// The match is exact and case-sensitive: "IMAGE" is found, "image" is not. A new enumerator must
// be added to this list as well as to assetTypeName.
std::optional<AssetType> assetTypeFromName(std::string_view name) {
  for (AssetType t : {AssetType::BINARY, AssetType::FONT, AssetType::IMAGE, AssetType::MOVIE_CLIP, AssetType::MUSIC,
                      AssetType::SOUND, AssetType::TEMPLATE, AssetType::TEXT})
    if (name == assetTypeName(t)) return t;
  return std::nullopt;
}

void Assets::initialize(std::shared_ptr<AssetLibrary> library) { registerLibrary("default", std::move(library)); }

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
  // Must come before the move below, which leaves `library` null.
  if (library) library->eventCallback = onLibraryEvent;
  registry().libraries[name] = std::move(library);
  // Cached assets may come from the library just replaced, and the ids alone would not show it.
  clearCache();
}

// Uses find rather than operator[], so asking for an unknown name adds no entry.
std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
  auto& libs = registry().libraries;
  auto it = libs.find(name);
  return it == libs.end() ? nullptr : it->second;
}

void Assets::reset() {
  registry().libraries.clear();
  clearCache();
}

bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
  AssetLibrary* lib = defaultLibrary();
  return lib && lib->exists(id, type);
}

std::optional<std::string> Assets::getPath(const std::string& id) {
  AssetLibrary* lib = defaultLibrary();
  return lib ? lib->getPath(id) : std::nullopt;
}

ByteArrayPtr Assets::getBytes(const std::string& id) {
  AssetLibrary* lib = libraryToRead(id);
  if (!lib) return nullptr;
  return lib->getBytes(id);
}

std::optional<std::string> Assets::getText(const std::string& id) {
  AssetLibrary* lib = libraryToRead(id);
  if (!lib) return std::nullopt;
  return lib->getText(id);
}

std::shared_ptr<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
  AssetLibrary* lib = libraryToRead(id);
  if (!lib) return nullptr;
  return cachedAsset(registry().images, id, useCache, [&] { return lib->getBitmapData(id); });
}

std::shared_ptr<Sound> Assets::getSound(const std::string& id, bool useCache) {
  AssetLibrary* lib = defaultLibrary();
  if (!lib) return nullptr;
  return cachedAsset(registry().sounds, id, useCache, [&] { return lib->getSound(id); });
}

std::shared_ptr<Sound> Assets::getMusic(const std::string& id, bool useCache) {
  AssetLibrary* lib = defaultLibrary();
  if (!lib) return nullptr;
  return cachedAsset(registry().sounds, id, useCache, [&] { return lib->getMusic(id); });
}

std::vector<std::string> Assets::list(std::optional<AssetType> type) {
  AssetLibrary* lib = defaultLibrary();
  return lib ? lib->list(type) : std::vector<std::string>{};
}

void Assets::clearCache() {
  registry().images.clear();
  registry().sounds.clear();
}

std::shared_ptr<pugi::xml_document> Assets::parseXml(const std::string& text, const std::string& name) {
  auto doc = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size());
  // Kept apart from the parse errors so that a memory shortage is not reported as a damaged file.
  if (result.status == pugi::status_out_of_memory) throw AssetError(name + ": not enough memory to read it");
  if (!result) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(result.offset, 0, static_cast<std::ptrdiff_t>(text.size()));
    const long line = 1 + std::count(text.begin(), end, '\n');
    throw AssetError(name + ": damaged XML at line " + std::to_string(line) + ": " + result.description());
  }
  if (!doc->document_element()) throw AssetError(name + ": holds no XML element");
  return doc;
}

std::shared_ptr<pugi::xml_document> Assets::getXml(const std::string& id) {
  // Asked first so that an unknown id, or a manifest that yielded nothing, gets its own message
  // instead of a read failure.
  if (!exists(id)) {
    const AssetLibrary* lib = defaultLibrary();
    const std::string problem = lib ? lib->manifestProblem() : "";
    if (!problem.empty()) throw AssetError(problem + ": no asset can be found (\"" + id + "\" asked for)");
    throw AssetError(id + ": no such asset in the manifest");
  }
  std::optional<std::string> text = getText(id);
  if (!text) throw AssetError(id + ": the file cannot be read (" + getPath(id).value_or("no path") + ")");
  if (text->empty()) throw AssetError(id + ": the file is empty");
  return parseXml(*text, id);
}

void Assets::poll() {
  // Copy first: a handler may register or drop libraries.
  std::vector<std::shared_ptr<AssetLibrary>> libs;
  for (auto& [name, lib] : registry().libraries)
    if (lib) libs.push_back(lib);
  // The copies share ownership, so a library dropped by a handler lives until the loop ends; one
  // registered meanwhile is first polled on the next call.
  for (auto& lib : libs) lib->poll();
}

}  // namespace platform
