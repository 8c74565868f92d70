/*
 * Holds the run's start-up choices and hands them to the engine. resetSettings and the developer
 * starts write the static settings, and applySettings passes part of them on to
 * EngineSettings::current, so a changed setting reaches the engine with the next applySettings.
 * The constructor feeds the control table to Input, and loadScenes feeds the scene table to the
 * caller's map; the same scene table decides which ids FD_START_SCENE accepts. The registration at
 * the end makes the settings readable by name and wraps the two loaders so that they can fill a
 * dynamic map.
 */
#include "scripts/MyAssets.h"

#include <cstdlib>
#include <memory>

#include "runtime/Trace.h"

#include "orlinth/Data.h"
#include "orlinth/EngineSettings.h"
#include "orlinth/Input.h"
#include "platform/store/SharedObject.h"
#include "runtime/Function.h"
#include "scripts/station/Design_354_354_JumpGateandStore.h"
#include "scripts/GameAttributes.h"

namespace scripts {

// The values repeat the initialisers in the class, so a changed default has to be changed in both
// places. The engine's startAttributes are not touched here, so a boss start already chosen stays
// in them.
void MyAssets::resetSettings() {
  landscape = true;
  autorotate = false;
  scaleMode = 3;
  stageWidth = 544;
  stageHeight = 336;
  initSceneID = 5;
  physicsMode = 0;
  gameScale = 2.0;
  gameImageBase = "2x";
  antialias = false;
  pixelsnap = true;
  startInFullScreen = false;
  adPositionBottom = true;
  testAds = false;
  whirlID = whirlID1 = ioswhirlID = ioswhirlID1 = cpmstarID = "";
  newgroundsID = newgroundsKey = "";
  releaseMode = false;
  showConsole = false;
  debugDraw = false;
  always1x = false;
  maxScale = 1.0;
  disableBackButton = false;
  applySettings();
}

// Settings without a line here, such as autorotate, showConsole and always1x, stay statics of this
// class and do not go into the record.
void MyAssets::applySettings() {
  orlinth::EngineSettings& e = orlinth::EngineSettings::current;
  e.landscape = landscape;
  e.scaleMode = scaleMode;
  e.stageWidth = stageWidth;
  e.stageHeight = stageHeight;
  e.initSceneID = initSceneID;
  e.physicsMode = physicsMode;
  e.gameScale = gameScale;
  e.gameImageBase = gameImageBase;
  e.antialias = antialias;
  e.pixelsnap = pixelsnap;
  e.startInFullScreen = startInFullScreen;
  e.debugDraw = debugDraw;
  e.maxScale = maxScale;
}

// The boss setting is taken first because it selects scene 0, which a valid FD_START_SCENE then
// overrides: with both set and scene 4 named, the run starts in scene 4 and still carries the boss
// attributes. Only the static initSceneID changes, so applySettings has to run afterwards to pass
// it on.
void MyAssets::applyDeveloperStart() {
  bool developer = applyDeveloperBoss();
  if (Design_354_354_JumpGateandStore::developerJumpEnabled()) developer = true;
  const char* text = std::getenv("FD_START_SCENE");
  if (text && *text) {
    char* end = nullptr;
    const long id = std::strtol(text, &end, 10);
    bool known = false;
    // The whole text has to be a number: "12" leaves end on the terminator and matches the
    // Tutorial row, "12x" stops at the x and matches nothing, and "2" parses but has no row.
    for (const auto& [sceneID, name] : sceneTable())
      if (end && *end == '\0' && sceneID == id) {
        initSceneID = sceneID;
        rt::trace("Developer start in scene " + std::to_string(sceneID) + " (" + name + ")");
        known = developer = true;
        break;
      }
    if (!known) rt::trace(std::string("FD_START_SCENE: no scene ") + text + "; starting as usual");
  }
  // A rejected value alone leaves developer false, so the save folder stays the usual one.
  if (!developer) return;
  // A developer start plays from a fixture, not from the player's save: what it saves must never take its place.
  platform::SharedObject::useSubfolder(DEVELOPER_SAVES);
  rt::trace("Developer start: saves go to " + platform::SharedObject::storageDirectory() +
            ", the player's saves are left alone");
}

bool MyAssets::applyDeveloperBoss() {
  const char* text = std::getenv("FD_START_BOSS");
  if (!text || !*text) return false;
  const std::string value = text;
  const size_t colon = value.find(':');
  // "final_boss:b" splits at index 10 into "final_boss" and "b". Without a colon substr takes the
  // whole text and the kind is empty; "boss:" is accepted too and counts as no kind.
  const std::string ambience = value.substr(0, colon), kind = colon == std::string::npos ? "" : value.substr(colon + 1);
  const bool knownAmbience = ambience == "boss" || ambience == "final_boss";
  const bool knownKind = kind.empty() || kind == "a" || kind == "b" || kind == "c";
  if (!knownAmbience || !knownKind) {
    rt::trace("FD_START_BOSS: " + value + " is not boss or final_boss (with :a, :b or :c); starting as usual");
    return false;
  }
  // Both parts have been checked by here, so a rejected value leaves the attributes and
  // initSceneID as they were.
  auto& start = orlinth::EngineSettings::current.startAttributes;
  start.emplace_back(std::string(ga::BossAmbient.name()), ambience);
  if (!kind.empty()) start.emplace_back(std::string(ga::BossType.name()), kind);
  initSceneID = 0;
  rt::trace("Developer start on the " + ambience + " board" + (kind.empty() ? "" : " of boss " + kind));
  return true;
}

// Built on the first call and returned by reference for the rest of the program. An id is not an
// index: row 2 holds scene 3.
const std::vector<std::pair<int, std::string>>& MyAssets::sceneTable() {
  static const std::vector<std::pair<int, std::string>> table = {
      {0, "Combat Scene"}, {1, "JumpGate Store Scene"}, {3, "Died"},         {4, "Start Menu"},
      {5, "Logo"},         {6, "WON_end"},              {7, "ship select screen"}, {8, "Enter BOSS"},
      {9, "Intro Lore"},   {10, "Intro lore 2"},        {11, "ManualScene"},  {12, "Tutorial"},
      {13, "Tutorial END"}, {14, "Credits_Thanks"},     {15, "Vuza di Ridevova"},
  };
  return table;
}

// The names go to Input::define as written, so a spelling such as "ACESS 1" is part of the
// control's name. A row may bind several codes to one control.
const std::vector<std::pair<std::string, std::vector<int>>>& MyAssets::controlTable() {
  static const std::vector<std::pair<std::string, std::vector<int>>> table = {
      {"up", {38}},
      {"down", {40}},
      {"left", {37}},
      {"right", {39}},
      {"JUMP", {74}},
      {"COM", {75}},
      {"enter", {13}},
      {"ESC QUIT", {27}},
      {"R", {82}},
      {"ACESS 1", {49, 65, 97}},
      {"ACESS 2", {50, 83, 98}},
      {"ACESS 3", {51, 68, 99}},
      {"weapon 1", {52, 90, 100}},
      {"weapon 2", {53, 88, 101}},
      {"weapon 3", {54, 67, 102}},
      {"EJECT", {55, 69, 103}},
      {"WAIT", {56, 87, 104}},
      {"Options menu", {57, 105, 81}},
      {"F", {70}},
      {"B", {66}},
  };
  return table;
}

MyAssets::MyAssets() {
  orlinth::Input::enable();
  for (const auto& [name, keys] : controlTable()) orlinth::Input::define(name, keys);  // a new list each time
}

MyAssets::~MyAssets() = default;

void MyAssets::loadScenes(std::map<int, std::string>& names) {
  const auto& table = sceneTable();
  for (size_t i = 0; i < table.size(); ++i) {
    names[table[i].first] = table[i].second;
    // The product is taken before the division, so the rows climb from 90 to 99: row 4 gives 90 +
    // 8 / 3 = 92 and row 14 gives 90 + 28 / 3 = 99.
    if (orlinth::Data::instance) orlinth::Data::instance->updatePreloader(90 + static_cast<int>(i) * 2 / 3);
  }
}

namespace {
// Settings are read by name; the registry gives no write access to them.
template <class T>
void setting(rt::ClassBuilder<MyAssets>& b, const char* name, const T* value) {
  rt::FieldInfo f;
  f.name = rt::Name(name);
  // Every type other than the three tested is labelled "String", so a setting of a new type needs
  // its own case.
  f.type = std::is_same_v<T, bool> ? "Bool" : std::is_same_v<T, int> ? "Int" : std::is_same_v<T, double> ? "Float"
                                                                                                        : "String";
  // The getter keeps the address of the static, not its value, so a read by name sees later
  // changes such as those of resetSettings.
  f.get = [value](const rt::Object&) { return rt::Value(*value); };
  // Only the pointer to the name is captured, so the name must outlive the registry entry; the
  // string literals passed below do.
  f.set = [name](rt::Object&, const rt::Value&) {
    throw rt::ScriptError(std::string("MyAssets.") + name + " cannot be set");
  };
  b.info().addField(std::move(f));
}
}  // namespace

RT_REGISTER {
  auto b = rt::ClassBuilder<MyAssets>(MyAssets::CLASS_NAME).constructor<>();
  setting(b, "landscape", &MyAssets::landscape);
  setting(b, "autorotate", &MyAssets::autorotate);
  setting(b, "scaleMode", &MyAssets::scaleMode);
  setting(b, "stageWidth", &MyAssets::stageWidth);
  setting(b, "stageHeight", &MyAssets::stageHeight);
  setting(b, "initSceneID", &MyAssets::initSceneID);
  setting(b, "physicsMode", &MyAssets::physicsMode);
  setting(b, "gameScale", &MyAssets::gameScale);
  setting(b, "gameImageBase", &MyAssets::gameImageBase);
  setting(b, "antialias", &MyAssets::antialias);
  setting(b, "pixelsnap", &MyAssets::pixelsnap);
  setting(b, "startInFullScreen", &MyAssets::startInFullScreen);
  setting(b, "adPositionBottom", &MyAssets::adPositionBottom);
  setting(b, "testAds", &MyAssets::testAds);
  setting(b, "whirlID", &MyAssets::whirlID);
  setting(b, "whirlID1", &MyAssets::whirlID1);
  setting(b, "ioswhirlID", &MyAssets::ioswhirlID);
  setting(b, "ioswhirlID1", &MyAssets::ioswhirlID1);
  setting(b, "cpmstarID", &MyAssets::cpmstarID);
  setting(b, "newgroundsID", &MyAssets::newgroundsID);
  setting(b, "newgroundsKey", &MyAssets::newgroundsKey);
  setting(b, "releaseMode", &MyAssets::releaseMode);
  setting(b, "showConsole", &MyAssets::showConsole);
  setting(b, "debugDraw", &MyAssets::debugDraw);
  setting(b, "always1x", &MyAssets::always1x);
  setting(b, "maxScale", &MyAssets::maxScale);
  setting(b, "disableBackButton", &MyAssets::disableBackButton);
  b.info().meta()["applySettings"] = rt::Value(rt::fn([] { MyAssets::applySettings(); }));
  b.rawMethod("loadScenes", [](MyAssets& self, rt::Args args) -> rt::Value {
    // By name the map is a dynamic map from scene id to name.
    std::map<int, std::string> names;
    self.loadScenes(names);
    // Without a map as first argument the names are dropped, though the progress has already been
    // reported.
    if (!args.empty())
      if (auto m = args[0].asMap())
        for (const auto& [id, name] : names) m->set(id, name);
    return {};
  });
  // By name the map is a dynamic map from key to an image (a boxed bitmap) or a text.
  b.rawMethod("loadResources", [](MyAssets& self, rt::Args args) -> rt::Value {
    orlinth::AssetMap assets;
    self.loadResources(assets);
    if (auto m = args.empty() ? nullptr : args[0].asMap())
      for (const auto& [key, asset] : assets) {
        // An asset that is neither image nor text, such as a file that could not be read, still
        // gets its key, with an empty value.
        if (const auto* image = std::get_if<platform::BitmapDataPtr>(&asset))
          m->set(rt::Value(key), rt::Conv<platform::BitmapDataPtr>::to(*image));
        else if (const auto* text = std::get_if<std::string>(&asset))
          m->set(rt::Value(key), rt::Value(*text));
        else
          m->set(rt::Value(key), rt::Value());
      }
    return {};
  });

  rt::ClassBuilder<MyScripts>(MyScripts::CLASS_NAME).constructor<>().field("s", &MyScripts::s).field("a",
                                                                                                     &MyScripts::a);
}

}  // namespace scripts
