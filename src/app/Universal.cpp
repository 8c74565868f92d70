/*
 * Creates the program's root sprite, fits the game to the window or screen and starts the Engine.
 * main stores the root and adds it to the framework's sprite; the added-to-stage event then runs
 * init, which sets up the screen before it constructs the engine. screenScale only chooses the
 * scale from sizes and settings, while initScreenWith applies it to the sprite, to Engine's static
 * fields and to the stage size in EngineSettings::current. shutdown destroys the engine first and
 * then lets go of the root.
 */
#include "app/Universal.h"

#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>

#include "app/DataAhead.h"
#include "orlinth/Engine.h"
#include "platform/Assets.h"
#include "platform/Capabilities.h"
#include "platform/Lib.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Function.h"
#include "runtime/Trace.h"
#include "orlinth/EngineSettings.h"
#include "orlinth/record/InputRecorder.h"

namespace app {

using orlinth::Engine;
using orlinth::EngineSettings;
namespace {
// Shared owner of the root, filled by main and emptied by shutdown. A local static is built at
// first use, so it does not depend on the initialization order of other files.
std::shared_ptr<Universal>& theRoot() {
  static std::shared_ptr<Universal> root;
  return root;
}
// Read once, when init constructs the engine, so setEngineOptions has an effect only before that.
orlinth::EngineOptions& engineOptions() {
  static orlinth::EngineOptions options;
  return options;
}
std::string num(double v) { return rt::formatNumber(v); }
}  // namespace

Universal::Universal() {
  // The returned handle is kept because init needs it to remove this listener.
  addedListener_ = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) { onAdded(e); });
}

Universal::~Universal() = default;

void Universal::setEngineOptions(const orlinth::EngineOptions& options) { engineOptions() = options; }

void Universal::main() {
  auto current = platform::Lib::current();
  if (!current) throw std::runtime_error("Universal.main: the framework has no root sprite");
  if (auto* stage = current->stage()) {
    stage->align = "TL";
    stage->scaleMode = "noScale";
  }
  // The root must be owned by a shared_ptr, since init calls shared_from_this. It is stored before
  // addChild so that instance() already finds it if adding it runs init at once.
  auto root = std::make_shared<Universal>();
  theRoot() = root;
  current->addChild(root);
}

std::shared_ptr<Universal> Universal::instance() { return theRoot(); }

void Universal::shutdown() {
  orlinth::InputRecorder::stopFromEnvironment();
  // This copy keeps the root alive while its parent and theRoot() drop their references. A second
  // call finds no root and returns.
  auto root = theRoot();
  if (!root) return;
  root->engine_.reset();
  if (root->parent()) root->parent()->removeChild(root.get());
  theRoot().reset();
}

void Universal::onAdded(platform::Event&) { init(); }

void Universal::init() {
  initServices();
  // Without this, adding the sprite to a stage again would repeat init and replace the running
  // engine.
  removeEventListener(platform::Event::ADDED_TO_STAGE, addedListener_);
  if (EngineSettings::current.startInFullScreen) {
    if (auto* s = stage()) {
      s->displayState = "fullScreenInteractive";
      initScreen(true);
      s->addEventListener(
          platform::KeyboardEvent::KEY_DOWN,
          [this](platform::Event& e) { onKeyDown(static_cast<platform::KeyboardEvent&>(e)); }, false, 2);
    }
  } else {
    initScreen(false);
  }
  // FD_RECORD=<file> records the run from here: the seed, the saves, the inputs.
  orlinth::InputRecorder::startFromEnvironment();
  DataAhead::take();  // the data loaded while the window opened, when it fits the screen
  engine_ = std::make_unique<Engine>(std::static_pointer_cast<platform::Sprite>(shared_from_this()),
                                     engineOptions());
}

// The position of a flag is its meaning: screenScale looks it up by Factor::index, so the second
// scale element switches 1.5x and the fifth 4x. Reordering the elements changes which scales are
// enabled.
std::vector<bool> Universal::readEnabledScales() {
  auto doc = platform::Assets::getXml(GAME_XML);  // names the file when it is missing or damaged
  pugi::xml_node root = doc->document_element();
  auto missing = [&](const pugi::xml_node& parent, const char* what, const char* name) {
    return std::runtime_error(std::string(GAME_XML) + ": " + parent.name() + " is missing " + what + " " + name);
  };
  if (!root) throw std::runtime_error(std::string(GAME_XML) + ": no root element");
  // This element only has to exist; the flags come from desktopScales.
  if (!root.child("projectScales")) throw missing(root, "element", "projectScales");
  pugi::xml_node desktop = root.child("desktopScales");
  if (!desktop) throw missing(root, "element", "desktopScales");
  std::vector<bool> enabled;
  for (pugi::xml_node scale : desktop.children("scale")) {
    pugi::xml_attribute flag = scale.attribute("enabled");
    if (!flag) throw missing(scale, "attribute", "enabled");
    // Only the exact text "true" enables a scale; "True" or "1" disables it.
    enabled.push_back(std::string(flag.value()) == "true");
  }
  return enabled;
}

void Universal::initScreen(bool isFullScreen) { initScreenWith(isFullScreen, readEnabledScales()); }

Universal::ScreenScale Universal::screenScale(bool full, int screenW, int screenH, const std::vector<bool>& enabled) {
  ScreenScale fit;
  fit.full = full;
  if (!full) {
    // Only the width is compared, so a window of the game's width but another height still takes
    // the scale and image folder from the settings.
    if (EngineSettings::current.stageWidth == screenW)
      fit.noScaling = true;
    else
      fit.full = true;  // a window whose size differs from the game's is treated like full screen
  }
  if (fit.noScaling) {
    fit.scale = EngineSettings::current.gameScale;
    fit.imageBase = EngineSettings::current.gameImageBase;
    return fit;
  }
  // A list too short to hold an index counts that scale as disabled.
  auto isEnabled = [&](size_t i) { return i < enabled.size() && enabled[i]; };
  // Long is compared with long and short with short, so turning the screen does not change the
  // result.
  const double longSide = std::max(screenW, screenH);
  const double shortSide = std::min(screenW, screenH);
  // With either dimension at -1 the game has no size to multiply, and the fixed sizes of the table
  // below are used instead.
  const bool sized = EngineSettings::current.stageWidth != -1 && EngineSettings::current.stageHeight != -1;
  const double longSize = EngineSettings::current.landscape ? EngineSettings::current.stageWidth : EngineSettings::current.stageHeight;
  const double shortSize = EngineSettings::current.landscape ? EngineSettings::current.stageHeight : EngineSettings::current.stageWidth;
  struct Factor {
    double k;
    double fixedLong, fixedShort;
    int index;
    const char* folder;
  };
  // Largest first, because both searches below stop at the first match.
  static constexpr Factor factors[] = {
      {4, 1920, 1280, 4, "4x"}, {3, 1440, 960, 3, "3x"}, {2, 960, 640, 2, "2x"}, {1.5, 720, 480, 1, "1.5x"}};
  auto reached = [&](const Factor& f) {
    double l, sh;
    if (!sized) {
      l = f.fixedLong;
      sh = f.fixedShort;
    } else if (f.k == 1.5) {
      l = 0.5 * (3 * longSize);
      sh = 0.5 * (3 * shortSize);
    } else {
      l = f.k * longSize;
      sh = f.k * shortSize;
    }
    return longSide >= l && shortSide >= sh;
  };
  // The largest factor the screen can hold, enabled or not. A 640x480 landscape game on 1920x1080
  // fails 3x, as 1080 is below 1440, and reaches 2x.
  fit.theoretical = 1;
  for (const Factor& f : factors)
    if (reached(f)) {
      fit.theoretical = f.k;
      break;
    }
  // The same search limited to enabled scales: with 2x disabled and 1.5x enabled, that example
  // gives scale 1.5 while theoretical stays 2. With no match it remains 1.
  fit.scale = 1;
  fit.imageBase = "1x";
  for (const Factor& f : factors)
    if (reached(f) && isEnabled(f.index)) {
      fit.scale = f.k;
      fit.imageBase = f.folder;
      break;
    }
  return fit;
}

// The stage size in EngineSettings::current serves as working storage here: it is turned into
// pixels, adjusted by the scale mode, read for the scroll rectangle and finally replaced by keptW
// and keptH. Several modes multiply the sprite's present scale, and centring adds to its present
// position, so the fit comes out right for a sprite at scale 1 and position 0.
void Universal::initScreenWith(bool full, const std::vector<bool>& enabled) {
  if (auto current = platform::Lib::current()) {
    current->setX(0);
    current->setY(0);
    current->setScaleX(1);
    current->setScaleY(1);
  }
  platform::Stage* s = stage();
  Engine::stage = s;

  int screenW = s ? s->stageWidth() : 0;
  int screenH = s ? s->stageHeight() : 0;
  if (full) {
    screenW = static_cast<int>(platform::Capabilities::screenResolutionX());
    screenH = static_cast<int>(platform::Capabilities::screenResolutionY());
  }
  const ScreenScale fit = screenScale(full, screenW, screenH, enabled);
  const bool noScaling = fit.noScaling;
  const double theoretical = fit.theoretical;

  rt::trace("Stage Width: " + std::to_string(EngineSettings::current.stageWidth));
  rt::trace("Stage Height: " + std::to_string(EngineSettings::current.stageHeight));
  rt::trace("Screen Width: " + std::to_string(screenW));
  rt::trace("Screen Height: " + std::to_string(screenH));
  rt::trace("Screen DPI: " + num(platform::Capabilities::screenDPI()));
  if (!noScaling) rt::trace("Theoretical Scale: " + num(theoretical));
  Engine::SCALE = fit.scale;
  Engine::IMG_BASE = fit.imageBase;
  rt::trace("Max Scale: " + num(EngineSettings::current.maxScale));
  rt::trace("Engine Scale: " + Engine::IMG_BASE);

  int keptW = EngineSettings::current.stageWidth;
  int keptH = EngineSettings::current.stageHeight;
  // A 640x480 game at game scale 1 and engine scale 2 becomes 1280x960. The examples below use
  // these figures on a 1920x1080 screen.
  EngineSettings::current.stageWidth = static_cast<int>(EngineSettings::current.stageWidth * EngineSettings::current.gameScale * Engine::SCALE);
  EngineSettings::current.stageHeight = static_cast<int>(EngineSettings::current.stageHeight * EngineSettings::current.gameScale * Engine::SCALE);
  const double W = EngineSettings::current.stageWidth;
  const double H = EngineSettings::current.stageHeight;
  const double gs = EngineSettings::current.gameScale;

  if (!noScaling) {
    const int mode = EngineSettings::current.scaleMode;
    if (mode == STRETCH_TO_FIT) {
      // Each axis gets its own factor, here 1.5 and 1.125, so proportions are not kept.
      setScaleX(scaleX() * (screenW / W));
      setScaleY(scaleY() * (screenH / H));
      rt::trace("Algorithm: Stretch to Fit");
    } else if (mode == FULLSCREEN) {
      // The sprite is enlarged and the visible area shrinks by the same factor: at theoretical 2
      // the screen counts as 960x540, drawn twice as large.
      if (EngineSettings::current.maxScale < theoretical) {
        setScaleX(theoretical);
        setScaleY(theoretical);
        screenW = static_cast<int>(screenW / theoretical);
        screenH = static_cast<int>(screenH / theoretical);
      }
      EngineSettings::current.stageWidth = screenW;
      EngineSettings::current.stageHeight = screenH;
      keptW = static_cast<int>(screenW / Engine::SCALE);
      keptH = static_cast<int>(screenH / Engine::SCALE);
      rt::trace("Algorithm: Full Screen");
    } else {
      int resX = static_cast<int>(platform::Capabilities::screenResolutionX());
      int resY = static_cast<int>(platform::Capabilities::screenResolutionY());
      // resX and resY are only traced; the scales below come from screenW and screenH.
      if (resX < resY && EngineSettings::current.landscape) std::swap(resX, resY);
      rt::trace(std::to_string(resX));
      rt::trace(std::to_string(resY));
      rt::trace(resX > resY ? "true" : "false");
      if (mode == SCALE_TO_FIT_LETTERBOX) {
        // The smaller ratio keeps the whole game visible: min(1.5, 1.125) is 1.125. W already
        // contains gs, so multiplying by gs cancels it.
        const double sc = std::min(screenW * gs / W, gs * screenH / H);
        setScaleX(sc);
        setScaleY(scaleX());
        EngineSettings::current.stageWidth = static_cast<int>(W / gs);
        EngineSettings::current.stageHeight = static_cast<int>(H / gs);
        rt::trace("Algorithm: Scale to Fit (Letterbox)");
      } else if (mode == SCALE_TO_FIT_FILL) {
        // The larger ratio, 1.5, leaves no bars, but the height becomes 1440 and runs past the
        // screen.
        const double sc = std::max(screenW / W, screenH / H);
        setScaleX(scaleX() * sc);
        setScaleY(scaleX());
        EngineSettings::current.stageWidth = static_cast<int>(W / gs);
        EngineSettings::current.stageHeight = static_cast<int>(H / gs);
        rt::trace("Algorithm: Scale to Fit (Fill)");
      } else if (mode == SCALE_TO_FIT_FULLSCREEN) {
        const double sc = std::min(screenW / W, screenH / H);
        setScaleX(scaleX() * sc);
        setScaleY(scaleX());
        rt::trace("Algorithm: Scale to Fit (Full Screen)");
        // The visible area grows in place of bars: at scale 1.125 the kept size is 853x480 and the
        // scroll rectangle 1706x960.
        keptW = static_cast<int>(screenW / (scaleY() * Engine::SCALE));
        keptH = static_cast<int>(screenH / (scaleX() * Engine::SCALE));
        EngineSettings::current.stageWidth = static_cast<int>(screenW / scaleX());
        EngineSettings::current.stageHeight = static_cast<int>(screenH / scaleY());
      } else {
        const double sc = std::min(screenW * gs / W, gs * screenH / H);
        // Truncated to a whole factor, so 1.125 becomes 1. The floor of 1 means that a game larger
        // than the screen is not shrunk.
        setScaleX(std::max(1, static_cast<int>(sc)));
        setScaleY(scaleX());
        EngineSettings::current.stageWidth = static_cast<int>(W / gs);
        EngineSettings::current.stageHeight = static_cast<int>(H / gs);
        rt::trace("Algorithm: No Scaling (Integer Scaling)");
      }
      if (mode != SCALE_TO_FIT_FULLSCREEN) {
        // Centres the picture: letterboxing leaves (1920 - 1440) / 2 = 240 on each side, and
        // filling gives y = -180, an equal cut at top and bottom. The excepted mode already covers
        // the screen.
        setX(x() + (screenW - scaleX() * EngineSettings::current.stageWidth) * 0.5);
        setY(y() + (screenH - scaleY() * EngineSettings::current.stageHeight) * 0.5);
      }
    }
  }

  // Must come before the stage size is put back, because the rectangle needs the adjusted size and
  // not the kept one.
  setScrollRect(platform::Rectangle(0, 0, EngineSettings::current.stageWidth, EngineSettings::current.stageHeight));
  EngineSettings::current.stageWidth = keptW;
  EngineSettings::current.stageHeight = keptH;
  rt::trace("Scale X: " + num(scaleX()));
  rt::trace("Scale Y: " + num(scaleY()));
}

// Goes through the framework's root sprite instead of this object's own parent, so it also works
// before this object is on the stage; null without a root sprite.
platform::Stage* DocumentClass::documentStage() const {
  auto current = platform::Lib::current();
  return current ? current->stage() : nullptr;
}

// Each class is entered with the name of its base, so DocumentClass is registered as derived from
// Universal; main becomes callable by name.
RT_REGISTER {
  auto& info = rt::Registry::instance().add(Universal::CLASS_NAME, "openfl.display.Sprite");
  info.meta()["main"] = rt::Value(rt::fn([] { Universal::main(); }));
  rt::Registry::instance().add(DocumentClass::CLASS_NAME, Universal::CLASS_NAME);
}

}  // namespace app
