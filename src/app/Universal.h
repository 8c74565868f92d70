#pragma once
// Universal: the game's root sprite. It waits until it is on the stage, applies full screen, computes the screen
// scale and the asset scale folder from the game's settings, game.xml and the window, and creates the Engine,
// which it owns for the program's lifetime.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class Event;
class KeyboardEvent;
}  // namespace platform

namespace orlinth {
class Engine;
struct EngineOptions;
}  // namespace orlinth

namespace app {

class Universal : public platform::Sprite {
public:
  static constexpr const char* CLASS_NAME = "Universal";
  // Scale modes, the values of the setting scaleMode; any other value counts as NO_SCALING.
  static constexpr int NO_SCALING = 0;
  static constexpr int FULLSCREEN = 1;
  static constexpr int STRETCH_TO_FIT = 2;
  static constexpr int SCALE_TO_FIT_LETTERBOX = 3;
  static constexpr int SCALE_TO_FIT_FILL = 4;
  static constexpr int SCALE_TO_FIT_FULLSCREEN = 5;

  static constexpr const char* GAME_XML = "assets/data/game.xml";

  // Listens for being added to the stage.
  Universal();
  ~Universal() override;

  // The entry called by name from the window-created callback: puts a new Universal under Lib::current().
  static void main();
  // The root sprite made by main(), or null.
  static std::shared_ptr<Universal> instance();
  // Drops the engine and the root sprite made by main() (tests and the end of a headless run).
  static void shutdown();

  virtual void onAdded(platform::Event& event);
  virtual void init();
  virtual void onKeyDown(platform::KeyboardEvent& event) {}
  void initServices() {}
  // Sets Engine::SCALE, Engine::IMG_BASE and this sprite's scale, offset and clipping.
  void initScreen(bool isFullScreen = false);
  // The same with the enabled-scale list given (one flag per "scale" element of "desktopScales").
  void initScreenWith(bool isFullScreen, const std::vector<bool>& enabledScales);

  // What a screen of screenW x screenH pixels gives (the display's size when `full`, else the stage's): the
  // engine's scale and image folder, and the scale the screen would reach. No scaling when the stage is as wide
  // as the game's stage (the settings' scale and folder); else it is fitted as full screen is.
  struct ScreenScale {
    bool full = false;
    bool noScaling = false;
    double theoretical = 0;
    double scale = 1;
    std::string imageBase;
  };
  static ScreenScale screenScale(bool full, int screenW, int screenH, const std::vector<bool>& enabledScales);

  // The "enabled" flags of game.xml's desktopScales, in document order. Throws a non-text error naming the file
  // and what is missing or damaged.
  static std::vector<bool> readEnabledScales();

  orlinth::Engine* engine() const { return engine_.get(); }

  // Start-up choices for the engine this sprite creates (a headless boot without game data, say).
  static void setEngineOptions(const orlinth::EngineOptions& options);

private:
  std::unique_ptr<orlinth::Engine> engine_;
  int addedListener_ = 0;
};

// DocumentClass: a Universal whose stage is the stage of the framework's current root.
class DocumentClass : public Universal {
public:
  static constexpr const char* CLASS_NAME = "DocumentClass";
  platform::Stage* documentStage() const;
};

}  // namespace app
