#pragma once
// MyAssets: the game's configuration of the engine (stage size, screen scale, image folder, first scene, physics
// mode and the other settings, as statics), its scene table and control table, and the asset loader through which
// the data loader preloads the images. The program holds one instance, made by the data loader by class name.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orlinth/AssetLoader.h"
#include "runtime/Registry.h"

namespace scripts {

class MyAssets : public rt::Registered<MyAssets>, public orlinth::AssetLoader {
public:
  static constexpr const char* CLASS_NAME = "scripts.MyAssets";

  // ---- settings, in declaration order; start-up's screen scaling rewrites stageWidth and stageHeight and
  // restores them before it ends ----
  static inline bool landscape = true;
  static inline bool autorotate = false;
  static inline int scaleMode = 3;
  static inline int stageWidth = 544;   // game pixels
  static inline int stageHeight = 336;
  static inline int initSceneID = 5;
  static inline int physicsMode = 0;
  static inline double gameScale = 2.0;
  static inline std::string gameImageBase = "2x";
  static inline bool antialias = false;
  static inline bool pixelsnap = true;
  static inline bool startInFullScreen = false;
  static inline bool adPositionBottom = true;
  static inline bool testAds = false;
  static inline std::string whirlID, whirlID1, ioswhirlID, ioswhirlID1, cpmstarID;
  static inline std::string newgroundsID, newgroundsKey;
  static inline bool releaseMode = false;
  static inline bool showConsole = false;
  static inline bool debugDraw = false;
  static inline bool always1x = false;
  static inline double maxScale = 1.0;
  static inline bool disableBackButton = false;

  // Puts every setting back to its start value (tests that change them), then applies them to the engine.
  static void resetSettings();
  // Copies the settings the engine reads into its record (orlinth::EngineSettings::current). Start-up calls it by
  // name, as the static "applySettings" of this class, before the screen is set up.
  static void applySettings();
  // Developer setting: FD_START_SCENE=<id> starts the game in that scene of the table, with the game attributes
  // of a new run (the save is loaded only by the logo scene). An id outside the table is traced and ignored.
  // FD_START_BOSS=boss or final_boss, with ":a", ":b" or ":c" for the boss kind, lands on that boss board
  // (scene 0 unless FD_START_SCENE names another); any other value is traced and ignored. A developer start (these,
  // or the station's developer jump FD_STATION_JUMP) keeps its saves in the folder DEVELOPER_SAVES of the save
  // folder, never in the player's slots.
  static void applyDeveloperStart();
  static constexpr const char* DEVELOPER_SAVES = "developer";

  // The 15 scenes by id and name, in table order (there is no id 2).
  static const std::vector<std::pair<int, std::string>>& sceneTable();
  // True when FD_START_BOSS names a boss board, which the start then lands on.
  static bool applyDeveloperBoss();
  // The 20 named controls and their key codes, in definition order.
  static const std::vector<std::pair<std::string, std::vector<int>>>& controlTable();

  // Enables input and defines the game's controls.
  MyAssets();
  ~MyAssets() override;

  // Preloads the images and font descriptions into the shared cache (with the preload table).
  void loadResources(orlinth::AssetMap& assets) override;
  // Enters the scene table, reporting progress 90 + floor(2i / 3) after row i.
  void loadScenes(std::map<int, std::string>& names) override;
};

// Holds one script and one MyAssets reference; nothing creates it.
class MyScripts : public rt::Registered<MyScripts> {
public:
  static constexpr const char* CLASS_NAME = "scripts.MyScripts";
  rt::Value s;
  rt::Value a;
};

}  // namespace scripts
