#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "orlinth/AssetLoader.h"
#include "orlinth/io/AbstractReader.h"
#include "orlinth/models/Resource.h"
#include "platform/display/BitmapData.h"

namespace platform {
class ImagePreload;
}

namespace orlinth {

class ActorType;
class Behavior;

// Data: the game-data singleton. It parses game.xml, resources.xml, scenes.xml and behaviors.xml, has the asset
// manifest preload the images, reads every behaviour template and resource, and then serves them for the whole
// run. It owns the resources, the behaviour templates and the shared asset cache.
class Data {
public:
  static constexpr const char* GAME_XML = "assets/data/game.xml";
  static constexpr const char* RESOURCES_XML = "assets/data/resources.xml";
  static constexpr const char* SCENES_XML = "assets/data/scenes.xml";
  static constexpr const char* BEHAVIORS_XML = "assets/data/behaviors.xml";

  // The singleton, created and loaded on first use. While loading runs, calls return the partly loaded object.
  static Data& get();
  static std::shared_ptr<Data> instance;
  static std::shared_ptr<AssetLoader> theLoader;
  // Registered class that Data::get creates as the asset loader ("scripts.MyAssets"); tests may name another.
  static std::string loaderClassName;
  // Runs one loading phase of that file: bad data in it (DataError) is traced and passed on naming the file.
  static void inFile(const char* file, const std::function<void()>& phase);
  // Drops the singleton, the game model and the shared animation clock (tests).
  static void reset();

  // Reads game.xml through the asset registry; throws when it is empty or unreadable.
  Data();
  virtual ~Data();

  // The loading-progress hook, in percent: calls `onProgress` when one is set, else nothing.
  void updatePreloader(int percent);
  void loadAll();
  void loadReaders();
  void loadBehaviors();
  void loadResources();
  void readResourceXML(const pugi::xml_node& list);
  ResourcePtr readResource(int id, int atlasID, const std::string& type, const std::string& name,
                                   const pugi::xml_node& xml);
  // Every resource of that class (subclasses included), in id order.
  template <class T>
  std::vector<std::shared_ptr<T>> getResourcesOfType() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& [id, r] : resources)
      if (auto t = std::dynamic_pointer_cast<T>(r)) out.push_back(std::move(t));
    return out;
  }
  // The same by registered class (for scripts).
  std::vector<ResourcePtr> getResourcesOfType(const rt::ClassInfo* type) const;
  std::vector<std::shared_ptr<ActorType>> getAllActorTypes() const;
  // The image cached under key, loaded from path (bypassing the framework's cache) when the key holds none.
  platform::BitmapDataPtr getGraphicAsset(const std::string& key, const std::string& path);
  // Keeps a preload whose images are all taken. Once the data is loaded the first one kept stays, its workers
  // waiting to decode the pictures asked for by decodeAhead; the others end. No picture is decoded in the
  // background unless asked for: the rest wait for their first use.
  void keepDecoding(std::unique_ptr<platform::ImagePreload> preload);
  // Queues pictures for those workers to decode in the background, ahead of their first use (those still to
  // decode); nothing before the data is loaded.
  void decodeAhead(std::vector<platform::BitmapDataPtr> pictures);
  // Stops the background decoding, waiting for a decode under way (what is left is decoded on first use).
  void stopDecoding();
  // The same at the program's end, without waiting: a decode under way is left to finish on its own, and the
  // workers to the system, which takes back what they hold.
  void abandonDecoding();
  // Decodes now what was asked for ahead and is not decoded yet (for measurements of the heap at rest).
  void finishDecoding();
  void loadAtlas(int id);
  void unloadAtlas(int id);

  // Lookups: null when absent.
  ResourcePtr getResource(int id) const;
  ResourcePtr getResourceByName(const std::string& key) const;
  // The text cached under key, or null when there is none.
  const std::string* getCachedText(const std::string& key) const;

  std::shared_ptr<AssetLoader> loader;
  std::vector<std::unique_ptr<AbstractReader>> readers;
  // Parsed files; each node is valid while its document is held. Released as loading and the game model finish.
  pugi::xml_node gameXML, resourceListXML, sceneListXML, behaviorListXML;
  std::shared_ptr<pugi::xml_document> gameDocument, resourceDocument, sceneDocument, behaviorDocument;
  std::map<int, std::string> scenesXML;
  // Every resources.xml element by id; an id whose tag no reader accepts maps to null.
  std::map<int, ResourcePtr> resources;
  // Sprites under "Sprite_" + name, everything else under its name.
  std::unordered_map<std::string, ResourcePtr> resourceMap;
  AssetMap resourceAssets;
  std::map<int, std::shared_ptr<Behavior>> behaviors;

  std::function<void(int)> onProgress;

private:
  void parseFile(const char* id, pugi::xml_node& root, std::shared_ptr<pugi::xml_document>& document);
  // The images the readers of resources.xml will load that the loader did not preload, by path.
  std::vector<std::string> imagesReadersLoad(const pugi::xml_node& list) const;
  std::string gameText_;
  // While the readers run: the images they will ask for, decoding on worker threads, and each one's index.
  std::unique_ptr<platform::ImagePreload> prefetch_;
  std::unordered_map<std::string, size_t> prefetchIndex_;
  // The preloads of the images read; once loaded_ is set, only the first, whose workers decode ahead.
  std::vector<std::unique_ptr<platform::ImagePreload>> decoding_;
  void keepOnePool();
  bool loaded_ = false;
};

}  // namespace orlinth
