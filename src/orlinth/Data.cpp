/*
 * Loads the game's XML data and then answers lookups by id, name or cache key. Data::get publishes
 * the object before loadAll runs, so code called during loading gets the partly filled object
 * instead of starting a second load. loadAll parses the four files and builds the behaviours, the
 * game model, the resources and the scene names in that order; the search for images to read ahead
 * needs the model's atlases. Those images pass from a preload through getGraphicAsset into the
 * shared cache, and the preload is then kept to decode pictures on request.
 */
#include "orlinth/Data.h"

#include <algorithm>

#include "orlinth/Engine.h"
#include "orlinth/behavior/Attribute.h"
#include "orlinth/io/ActorTypeReader.h"
#include "orlinth/io/BackgroundReader.h"
#include "orlinth/io/BehaviorReader.h"
#include "orlinth/io/FontReader.h"
#include "orlinth/io/SoundReader.h"
#include "orlinth/io/SpriteReader.h"
#include "orlinth/io/TilesetReader.h"
#include "orlinth/io/Xml.h"
#include "orlinth/models/Font.h"
#include "orlinth/models/GameModel.h"
#include "orlinth/models/Sound.h"
#include "orlinth/models/actor/ActorType.h"
#include "orlinth/models/actor/Animation.h"
#include "orlinth/models/actor/Sprite.h"
#include "platform/Assets.h"
#include "platform/ImagePreload.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"

namespace orlinth {

std::shared_ptr<Data> Data::instance;
std::shared_ptr<AssetLoader> Data::theLoader;
std::string Data::loaderClassName = "scripts.MyAssets";

namespace {

// Declared here because loadResources calls it ahead of its definition further down; both unnamed
// namespace blocks are the same namespace.
void checkActorTypes(const Data& data);

// The stored function looks at Data::instance on each call and captures nothing, so it gives null
// while there is no data object and follows a new one after a reset.
void installAttributeLookups() {
  auto& lookups = Attribute::lookups();
  lookups.resource = [](int32_t id, std::string_view kind) -> rt::Value {
    if (!Data::instance) return {};
    ResourcePtr r = Data::instance->getResource(id);
    if (!r) return {};
    // The id alone is not enough: the stored object must be of the class the kind stands for. With
    // kind "sound" and the id of a Font the result is null, and so it is for a kind other than
    // these three.
    bool fits = (kind == "sound" && std::dynamic_pointer_cast<Sound>(r)) ||
                (kind == "font" && std::dynamic_pointer_cast<Font>(r)) ||
                (kind == "actortype" && std::dynamic_pointer_cast<ActorType>(r));
    return fits ? rt::Value(rt::ObjectPtr(r)) : rt::Value();
  };
}

}  // namespace

void Data::inFile(const char* file, const std::function<void()>& phase) {
  try {
    Xml::FileScope scope(file);
    phase();
  } catch (const DataError& e) {
    if (!e.file().empty()) throw;  // a phase nested in this one named its file
    rt::trace(std::string("Data - bad data in ") + file + ": " + e.what());
    // The new error carries the file name, so an enclosing inFile passes it on unchanged and the
    // message is traced once. Exceptions that are not a DataError go through untouched.
    throw DataError(file, e.what());
  }
}

Data& Data::get() {
  if (instance) return *instance;
  auto data = std::make_shared<Data>();
  instance = data;
  rt::ObjectPtr object = rt::Registry::instance().create(loaderClassName, {});
  auto assetLoader = std::dynamic_pointer_cast<AssetLoader>(object);
  if (!assetLoader) throw DataError("Data - the asset loader " + loaderClassName + " is not registered");
  theLoader = assetLoader;
  data->loader = assetLoader;
  data->loadAll();
  return *data;
}

// The game model, its collision map and the animation list live outside this object, so they are
// cleared here as well; otherwise the next get() would load fresh data beside the old model.
void Data::reset() {
  instance.reset();
  theLoader.reset();
  GameModel::instance.reset();
  GameModel::collisionMap.clear();
  Animation::allAnimations.clear();
}

// The text read for this check is kept in gameText_, so that parseFile need not read game.xml a
// second time.
Data::Data() {
  std::optional<std::string> text = platform::Assets::getText(GAME_XML);
  if (!text || text->empty())
    throw DataError("Data - Could not load game. Check your logs for a possible cause (likely a bad MP3 file).");
  gameText_ = std::move(*text);
  installAttributeLookups();
}

Data::~Data() { stopDecoding(); }

void Data::updatePreloader(int percent) {
  if (onProgress) onProgress(percent);
}

void Data::parseFile(const char* id, pugi::xml_node& root, std::shared_ptr<pugi::xml_document>& document) {
  std::optional<std::string> text;
  // Only the first parse of game.xml uses the constructor's text. A moved-from string has
  // unspecified content, so it is cleared explicitly; a later call then finds it empty and reads
  // the file again.
  if (std::string_view(id) == GAME_XML && !gameText_.empty()) {
    text = std::move(gameText_);
    gameText_.clear();
  } else {
    text = platform::Assets::getText(id);
  }
  if (!text || text->empty()) throw DataError(std::string(id) + " could not be read");
  // The node is only a handle into the document, so both are handed back together and the caller
  // must hold the document for as long as it uses the node.
  document = platform::Assets::parseXml(*text, id);
  root = document->document_element();
  if (!root) throw DataError(std::string(id) + " holds no element");
}

void Data::loadAll() {
  parseFile(GAME_XML, gameXML, gameDocument);
  parseFile(RESOURCES_XML, resourceListXML, resourceDocument);
  parseFile(SCENES_XML, sceneListXML, sceneDocument);
  parseFile(BEHAVIORS_XML, behaviorListXML, behaviorDocument);
  updatePreloader(5);
  loadReaders();
  inFile(BEHAVIORS_XML, [&] { loadBehaviors(); });
  updatePreloader(15);
  // The game model reads game.xml; resources need it, so it is built first.
  if (instance.get() == this) GameModel::get();
  inFile(RESOURCES_XML, [&] { loadResources(); });
  updatePreloader(90);
  scenesXML.clear();
  if (loader) inFile(SCENES_XML, [&] { loader->loadScenes(scenesXML); });
  updatePreloader(100);
  // From here on decodeAhead accepts pictures and keepDecoding trims at once. Preloads gathered
  // during loading were left alone until now, which is why keepOnePool is called here explicitly.
  loaded_ = true;
  keepOnePool();
  // The nodes are cleared before the documents they point into are released. The game and scene
  // documents stay held at this point.
  resourceListXML = pugi::xml_node();
  resourceDocument.reset();
  behaviorListXML = pugi::xml_node();
  behaviorDocument.reset();
}

// readResource asks the readers in this order and takes the first that accepts the tag, so the
// order would decide between two readers accepting the same one.
void Data::loadReaders() {
  readers.clear();
  readers.push_back(std::make_unique<BackgroundReader>());
  readers.push_back(std::make_unique<SoundReader>());
  readers.push_back(std::make_unique<TilesetReader>());
  readers.push_back(std::make_unique<ActorTypeReader>());
  readers.push_back(std::make_unique<SpriteReader>());
  readers.push_back(std::make_unique<FontReader>());
}

void Data::loadBehaviors() {
  behaviors.clear();
  for (const pugi::xml_node& child : Xml::elements(behaviorListXML)) {
    int id = Xml::intAttr(child, "id");
    if (behaviors.count(id))
      Xml::repaired("behavior id " + std::to_string(id) + " is used twice: the later one replaces the earlier");
    behaviors[id] = BehaviorReader::readBehavior(child);
  }
}

void Data::loadResources() {
  resourceAssets.clear();
  if (loader) loader->loadResources(resourceAssets);
  updatePreloader(65);
  {
    // Sprite sheets and backgrounds outside the loader's list are read on worker threads too, ahead of the
    // readers that take them; their pixels are decoded later.
    std::vector<std::string> paths = imagesReadersLoad(resourceListXML);
    // The index is built before the paths are moved into the preload, since the vector is given
    // away there. Each position is the number takeAt expects; for a path listed twice, emplace
    // keeps the first position.
    prefetchIndex_.clear();
    for (size_t i = 0; i < paths.size(); ++i) prefetchIndex_.emplace(paths[i], i);
    if (!paths.empty()) prefetch_ = std::make_unique<platform::ImagePreload>(std::move(paths));
    // Its destructor runs at the end of the block, also when a reader throws, so no index outlives
    // the preload it refers to. The preload itself moves on to decoding_.
    struct Done {
      Data& d;
      ~Done() {
        if (d.prefetch_) d.keepDecoding(std::move(d.prefetch_));
        d.prefetchIndex_.clear();
      }
    } done{*this};
    readResourceXML(resourceListXML);
  }
  // Checked only after the whole list is read, because an actor type may stand before its sprite
  // in the file.
  checkActorTypes(*this);
  // Filled in ascending id order, so of two resources with the same key the one with the higher id
  // stays. The prefix keeps an actor type and a sprite both named Hero apart, as "Hero" and
  // "Sprite_Hero".
  resourceMap.clear();
  for (const auto& [id, r] : resources) {
    if (!r) continue;
    if (dynamic_cast<Sprite*>(r.get()))
      resourceMap["Sprite_" + r->name] = r;
    else
      resourceMap[r->name] = r;
  }
}

// A path helps only if it equals the one a reader later passes to getGraphicAsset, which finds the
// preloaded image by that string. Change the naming here and in the readers together; a path that
// does not match is loaded directly instead. Without a game model no atlas can be judged active,
// and the list is empty.
std::vector<std::string> Data::imagesReadersLoad(const pugi::xml_node& list) const {
  std::vector<std::string> paths;
  if (!GameModel::instance) return paths;
  const auto& atlases = GameModel::instance->atlases;
  const auto active = [&](int atlasID) {
    auto it = atlases.find(atlasID);
    return it != atlases.end() && it->second && it->second->active;
  };
  // This must agree with the test in getGraphicAsset: a null image, or one of 0 by 0, counts as
  // missing, while an image with just one side at 0 counts as present.
  const auto missing = [&](const std::string& key) {
    auto it = resourceAssets.find(key);
    if (it == resourceAssets.end()) return true;
    auto* image = std::get_if<platform::BitmapDataPtr>(&it->second);
    return !image || !*image || ((*image)->width() == 0 && (*image)->height() == 0);
  };
  const std::string folder = "assets/graphics/" + Engine::IMG_BASE;
  for (const pugi::xml_node& child : Xml::elements(list)) {
    const std::string_view tag = child.name();
    if (tag != "sprite" && tag != "background") continue;
    // An element without atlasID belongs to atlas 0. Images of an inactive or unknown atlas are
    // not read ahead.
    if (!active(Xml::has(child, "atlasID") ? Xml::intAttr(child, "atlasID") : 0)) continue;
    const std::string id = child.attribute("id").value();
    if (tag == "sprite") {
      for (const pugi::xml_node& anim : Xml::elements(child)) {
        const std::string animID = anim.attribute("id").value();
        if (missing(id + "-" + animID + ".png")) paths.push_back(folder + "/sprite-" + id + "-" + animID + ".png");
      }
    } else {
      // As the background reader counts them: the durations when numframes is 1 or more, else one frame.
      size_t frames = 1;
      // The length of the durations list decides, not numframes: numframes 5 with durations
      // "100,100,50" gives 3 frames, numbered 0 to 2. For id 42 their keys are "42-0.png" to
      // "42-2.png".
      if (Xml::intAttr(child, "numframes") >= 1) frames = std::max<size_t>(1, Xml::split(Xml::attr(child, "durations"), ',').size());
      for (size_t i = 0; i < frames; ++i) {
        const std::string frame = std::to_string(i);
        if (missing(id + "-" + frame + ".png")) paths.push_back(folder + "/background-" + id + "-" + frame + ".png");
      }
    }
  }
  return paths;
}

void Data::readResourceXML(const pugi::xml_node& list) {
  resources.clear();
  for (const pugi::xml_node& child : Xml::elements(list)) {
    int atlasID = Xml::has(child, "atlasID") ? Xml::intAttr(child, "atlasID") : 0;
    int id = Xml::intAttr(child, "id");
    std::string name = Xml::attr(child, "name");
    if (resources.count(id))
      Xml::repaired(std::string(child.name()) + " " + name + " has the id " + std::to_string(id) + ", which " +
                    (resources[id] ? resources[id]->name : std::string("another resource")) +
                    " has already: the later one replaces it");
    // The right side is evaluated before the map entry is made, so while the reader runs the id is
    // absent or still holds the earlier resource. A lookup made by a reader finds just the
    // elements read so far.
    resources[id] = readResource(id, atlasID, child.name(), name, child);
  }
}

namespace {

// Traces each actor type whose sprite or group the data lacks.
void checkActorTypes(const Data& data) {
  // This only reports; the actor types themselves are left as they are. A model that defines no
  // groups at all skips the group check, which would otherwise report each type.
  for (const auto& [id, r] : data.resources) {
    auto type = std::dynamic_pointer_cast<ActorType>(r);
    if (!type) continue;
    if (!std::dynamic_pointer_cast<Sprite>(data.getResource(type->spriteID)))
      Xml::repaired("actor type " + std::to_string(id) + " " + type->name + " is drawn with sprite " +
                    std::to_string(type->spriteID) + ", which is no sprite of the data: it shows nothing");
    if (GameModel::instance && GameModel::instance->groups.size() &&
        std::none_of(GameModel::instance->groups.begin(), GameModel::instance->groups.end(),
                     [&](const GroupDef& g) { return g.ID == type->groupID; }))
      Xml::repaired("actor type " + std::to_string(id) + " " + type->name + " is in group " +
                    std::to_string(type->groupID) + ", which game.xml does not define");
  }
}

}  // namespace

// A tag that no reader accepts gives null, and the caller stores that null under the id. Loops
// over resources therefore test each pointer before using it.
ResourcePtr Data::readResource(int id, int atlasID, const std::string& type, const std::string& name,
                               const pugi::xml_node& xml) {
  for (auto& reader : readers)
    if (reader->accepts(type)) return reader->read(id, atlasID, type, name, xml);
  return nullptr;
}

// Entries that are null or have no class information are skipped, and a null type gives an empty
// list.
std::vector<ResourcePtr> Data::getResourcesOfType(const rt::ClassInfo* type) const {
  std::vector<ResourcePtr> out;
  if (!type) return out;
  for (const auto& [id, r] : resources)
    if (r && r->classInfo() && r->classInfo()->isA(type)) out.push_back(r);
  return out;
}

std::vector<std::shared_ptr<ActorType>> Data::getAllActorTypes() const { return getResourcesOfType<ActorType>(); }

platform::BitmapDataPtr Data::getGraphicAsset(const std::string& key, const std::string& path) {
  auto it = resourceAssets.find(key);
  if (it != resourceAssets.end()) {
    if (auto* image = std::get_if<platform::BitmapDataPtr>(&it->second)) {
      // An entry left empty by a failed load counts as none: try the file again.
      if (*image && ((*image)->width() > 0 || (*image)->height() > 0)) return *image;
    }
  }
  platform::BitmapDataPtr image;
  // The preload exists only while resources.xml is being read; at other times each miss goes to
  // the file. An image can be taken once, so its index entry is erased with it.
  auto pending = prefetchIndex_.find(path);
  if (prefetch_ && pending != prefetchIndex_.end()) {
    image = prefetch_->takeAt(pending->second);
    prefetchIndex_.erase(pending);
  } else {
    image = platform::Assets::getBitmapData(path, false);
  }
  // Stored even when the load failed: the size check above treats such an entry as none, so the
  // next request tries again. A text under the same key would be replaced.
  resourceAssets[key] = image;
  return image;
}

void Data::keepDecoding(std::unique_ptr<platform::ImagePreload> preload) {
  if (!preload) return;
  decoding_.push_back(std::move(preload));
  if (loaded_) keepOnePool();
}

void Data::keepOnePool() {
  // The early return is needed because begin() + 1 on an empty vector is undefined.
  if (decoding_.empty()) return;
  // The pictures are decoded when first used, or ahead of it when asked for: the first preload's workers wait for
  // that; the others, with nothing left to read, end.
  decoding_.erase(decoding_.begin() + 1, decoding_.end());
  decoding_.front()->decodeSoon({});
}

// Requests that come too early, or when no preload is kept, are dropped without notice.
void Data::decodeAhead(std::vector<platform::BitmapDataPtr> pictures) {
  if (loaded_ && !decoding_.empty()) decoding_.front()->decodeSoon(std::move(pictures));
}

void Data::stopDecoding() { decoding_.clear(); }

void Data::abandonDecoding() {
  // Ownership goes to abandon, so the clear below only removes null pointers and does not wait for
  // workers as stopDecoding does.
  for (auto& preload : decoding_) platform::ImagePreload::abandon(std::move(preload));
  decoding_.clear();
}

void Data::finishDecoding() {
  for (auto& preload : decoding_) preload->finishDecoding();
}

void Data::loadAtlas(int id) {
  rt::trace("Load Atlas: " + std::to_string(id));
  auto& atlases = GameModel::get().atlases;
  auto it = atlases.find(id);
  if (it == atlases.end() || !it->second) return;
  Atlas& atlas = *it->second;
  // An atlas already active is left alone, so repeated calls do not load its members' graphics
  // again. Member ids without a resource are skipped.
  if (atlas.active) return;
  atlas.active = true;
  for (int member : atlas.members)
    if (ResourcePtr r = getResource(member)) r->loadGraphics();
}

void Data::unloadAtlas(int id) {
  rt::trace("Unload Atlas: " + std::to_string(id));
  auto& atlases = GameModel::get().atlases;
  auto it = atlases.find(id);
  if (it == atlases.end() || !it->second) return;
  Atlas& atlas = *it->second;
  // The counterpart of the check in loadAtlas: unloading an inactive atlas does nothing beyond the
  // trace.
  if (!atlas.active) return;
  atlas.active = false;
  for (int member : atlas.members)
    if (ResourcePtr r = getResource(member)) r->unloadGraphics();
}

// An unknown id and an id stored with a null resource look the same to the caller.
ResourcePtr Data::getResource(int id) const {
  auto it = resources.find(id);
  return it == resources.end() ? nullptr : it->second;
}

ResourcePtr Data::getResourceByName(const std::string& key) const {
  auto it = resourceMap.find(key);
  return it == resourceMap.end() ? nullptr : it->second;
}

// An image under the key also gives null. The pointer leads into the cache, so it holds only until
// that entry is replaced or removed.
const std::string* Data::getCachedText(const std::string& key) const {
  auto it = resourceAssets.find(key);
  if (it == resourceAssets.end()) return nullptr;
  return std::get_if<std::string>(&it->second);
}

}  // namespace orlinth
