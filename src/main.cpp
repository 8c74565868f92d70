// Program entry: starts the application and turns an error that escapes it into its call stack, "Error : <text>"
// and exit code -1.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "ThrowStacks.h"
#include "app/ApplicationMain.h"
#include "orlinth/Data.h"
#include "platform/app/LaunchPhases.h"
#include "platform/app/SdlSubsystems.h"
#include "platform/media/SoundMixer.h"
#include "scripts/MyAssets.h"

namespace {

// Stops the background image decoding (without waiting for a decode under way), then ends the engine (with its
// scene's clean-up), the window, the sound (its device left for the system to close) and the asset worker, in that
// order. A step that raises (no memory left) is passed over: the program is ending.
void endApplication() {
  const auto step = [](void (*f)()) {
    try {
      f();
    } catch (...) {
    }
  };
  step([] {
    if (orlinth::Data::instance) orlinth::Data::instance->abandonDecoding();
  });
  step(platform::SoundMixer::programEnding);
  step(app::ApplicationMain::shutdown);
}

// `thrown`: the error object (null when unknown: the last error thrown on this thread). Nothing here may raise: with
// no memory left the stack is shown without names.
int fail(const void* thrown, const char* what) {
  throwstacks::print(thrown, stderr);
  std::fprintf(stderr, "Error : %s\n", what);
  std::fflush(stderr);
  endApplication();
  try {
    orlinth::Data::reset();  // before static destruction begins
  } catch (...) {
  }
  return -1;
}

}  // namespace

int main(int, char**) {
  platform::noteLaunchPhase("main");
  throwstacks::prepare();
  platform::keepOffAutolaunchedBus();  // while no other thread reads the environment
  // Every class's registration and static start values ran during static initialisation.
  try {
    scripts::MyAssets::applyDeveloperStart();
    app::ApplicationMain::main();
  } catch (const std::bad_alloc& e) {
    return fail(dynamic_cast<const void*>(&e), "not enough memory (std::bad_alloc)");
  } catch (const std::exception& e) {
    return fail(dynamic_cast<const void*>(&e), e.what());
  } catch (...) {
    return fail(nullptr, "unknown error");
  }
  endApplication();
  // What is left (the game data, every library's statics) is memory only: the system takes it back at once, where
  // freeing it piece by piece held the exit for up to a second or more. Saves are written when they are made.
  std::fflush(nullptr);
  std::_Exit(0);
}
