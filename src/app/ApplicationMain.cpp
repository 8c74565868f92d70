#include "app/ApplicationMain.h"

#include <stdexcept>

#include "app/DataAhead.h"
#include "app/DefaultAssetLibrary.h"
#include "app/Universal.h"
#include "orlinth/Data.h"
#include "orlinth/EngineSettings.h"
#include "orlinth/Input.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/media/SoundMixer.h"
#include "runtime/Registry.h"

namespace app {
namespace {
int pollHandler = 0;

// The game's asset loader class fills the engine's settings through its static "applySettings", when it has one.
void applyGameSettings() {
  const rt::ClassInfo* loader = rt::Registry::instance().find(orlinth::Data::loaderClassName);
  if (!loader) return;
  auto entry = loader->meta().find("applySettings");
  if (entry != loader->meta().end() && entry->second.isFunction()) entry->second.call({});
}
}  // namespace

void ApplicationMain::main() {
  platform::Lib::setPackage("Orlinth", TITLE, "com.orlinth.fardrift", "1.0");
  // The asset library and the settings need no window: the game data loads while the window opens (when the
  // screen's scale can be known before: not for a start in full screen).
  prepareGame("");
  if (!orlinth::EngineSettings::current.startInFullScreen)
    platform::Lib::whileWindowOpens([] { DataAhead::load(WIDTH, HEIGHT); });
  // The window gets no icon of its own: a desktop shows the one its entry names (packaging/fardrift.desktop). The
  // desktop may resize it: the stage keeps its size and is letterboxed in the window.
  platform::Lib::create([] { onWindowCreated(); }, WIDTH, HEIGHT, FRAME_RATE, 0,
                        platform::Lib::HARDWARE | platform::Lib::VSYNC | platform::Lib::RESIZABLE, TITLE);
}

void ApplicationMain::onWindowCreated() { enterGame(); }

void ApplicationMain::startGame(const std::string& assetDir) {
  prepareGame(assetDir);
  enterGame();
}

// Assets resolve against the executable's folder (or the given one), whatever the working directory.
void ApplicationMain::prepareGame(const std::string& assetDir) {
  std::shared_ptr<DefaultAssetLibrary> library;
  if (assetDir.empty()) {
    library = std::make_shared<DefaultAssetLibrary>();
  } else {
    DefaultAssetLibrary::Options options;
    options.baseDir = assetDir;
    library = std::make_shared<DefaultAssetLibrary>(options);
  }
  platform::Assets::initialize(library);
  if (!pollHandler)
    pollHandler = platform::Lib::addPollHandler([] {
      platform::Assets::poll();
      platform::pumpSoundEvents();
    });

  applyGameSettings();
  const orlinth::EngineSettings& settings = orlinth::EngineSettings::current;
  library->boundPicturesByScreen(static_cast<int>(settings.stageWidth * settings.gameScale),
                                 static_cast<int>(settings.stageHeight * settings.gameScale));
}

void ApplicationMain::enterGame() {
  if (auto stage = platform::Lib::stage()) {
    stage->align = "TL";
    stage->scaleMode = "noScale";
  }
  const rt::ClassInfo* universal = rt::Registry::instance().find(Universal::CLASS_NAME);
  auto entry = universal ? universal->meta().find("main") : decltype(universal->meta().find("main")){};
  if (!universal || entry == universal->meta().end() || !entry->second.isFunction())
    throw std::runtime_error("Universal has no static main");
  entry->second.call({});
}

void ApplicationMain::bootHeadless(const HeadlessBoot& boot) {
  Universal::setEngineOptions(boot.engine);
  if (boot.dataAhead) {
    prepareGame(boot.assetDir);
    DataAhead::load(WIDTH, HEIGHT);
    platform::Lib::createHeadless(boot.width, boot.height, FRAME_RATE, [] { enterGame(); });
    return;
  }
  platform::Lib::createHeadless(boot.width, boot.height, FRAME_RATE, [dir = boot.assetDir] { startGame(dir); });
}

void ApplicationMain::shutdown() {
  Universal::shutdown();
  if (pollHandler) {
    platform::Lib::removePollHandler(pollHandler);
    pollHandler = 0;
  }
  platform::Lib::shutdown();
  platform::SoundMixer::shutdown();  // the sound device closes once nothing plays on it
  platform::Assets::reset();
  orlinth::Input::reset();
  orlinth::Engine::stage = nullptr;
  Universal::setEngineOptions({});
}

}  // namespace app
